#ifndef CLASSES_UI_LOGIN_ZONETITLE_H
#define CLASSES_UI_LOGIN_ZONETITLE_H

#include <string>

#include "Classes/gamestate/ServerInfo.h"

// How the login screen and the server list name a zone: its number, "区", a blank and its name,
// in UTF-8.
std::string ZoneTitle(const ServerInfo& server);

#endif
