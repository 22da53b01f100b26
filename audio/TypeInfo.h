#ifndef AUDIO_TYPEINFO_H
#define AUDIO_TYPEINFO_H

#include "engine/TypeInfo.h"

namespace audio {

// The audio facade names itself through the engine's class identifiers.
using engine::classTypeId;
using engine::TypeInfo;
using engine::typeNameHash;

}  // namespace audio

#endif  // AUDIO_TYPEINFO_H
