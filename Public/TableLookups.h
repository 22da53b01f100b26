#ifndef PUBLIC_TABLELOOKUPS_H
#define PUBLIC_TABLELOOKUPS_H

// Small lookups over the static tables and the constants that go with them.

#include <string>

#include "base/DataTable.h"

struct HeroDynamicData;
struct _DBC_T_HERO;

// The notice row, or none.
const FIELD* GetNotices(int noticeId);
// The random-name row, or none.
const FIELD* GetRandomName(int id);

// The hero's display name in UTF-8, followed by " +N" when the hero has awakening level N >= 1.
// "" without a hero row. The text lives until the end of the current frame.
const char* gGetHeroName(const HeroDynamicData* hero, const _DBC_T_HERO* row);

// Scale of a hero's ball, and of its effects, by hero quality.
float gGetBallScaleForQuality(int quality);
float gGetBallEffectScaleForQuality(int quality);

// The base address of the log endpoint, from the client configuration.
void gSetSendUrl(const std::string& url);
const std::string& gGetSendUrl();

#endif
