/*
 * The zone id, then "区" and a blank, then the name converted by the word dictionary. For example,
 * id 5 gives "5区 " followed by the name.
 */
#include "Classes/UI/login/ZoneTitle.h"

#include "Classes/table/WordDictory.h"

std::string ZoneTitle(const ServerInfo& server)
{
    return std::to_string(server.id) + "区 " +
           WordDictory::sharedWordDictory()->ToUTF8(server.name.c_str());
}
