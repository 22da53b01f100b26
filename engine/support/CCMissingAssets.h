#ifndef ENGINE_SUPPORT_CCMISSINGASSETS_H
#define ENGINE_SUPPORT_CCMISSINGASSETS_H

#include <string>

namespace engine {

// A run that asks for content the content folder does not hold (a text, a sprite frame, a
// layout, an armature, a sound) shows a blank where it belongs; one log line per name says what
// was missing and who asked, so a run shows every hole without flooding the log.

// Logs `missing KIND "NAME", asked by ASKER` on the log channel the first time this kind and
// name are reported in the run; a null or empty name is nothing asked for.
void ccReportMissingAsset(const char* kind, const char* name, const std::string& asker);

// The place in the source a request came from, "File.cpp:42", for callers that pass their own
// place through default arguments (__builtin_FILE(), __builtin_LINE()).
std::string ccSourcePlace(const char* file, int line);

// Forgets what was reported, so that the next report of each name logs again (a new run of the
// game in the same process, as tests make).
void ccForgetReportedMissingAssets();

}  // namespace engine

#endif  // ENGINE_SUPPORT_CCMISSINGASSETS_H
