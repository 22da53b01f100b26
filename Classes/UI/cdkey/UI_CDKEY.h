#ifndef CLASSES_UI_CDKEY_UI_CDKEY_H
#define CLASSES_UI_CDKEY_UI_CDKEY_H

#include "Public/Packets/TownPackets.h"

// The gift-code screen. The gift-code reply keeps its last successful result here for the
// reward box; null until the first success, then reused for the rest of the run.
class UI_CDKEY {
public:
    inline static SCPayCDKeyRet* result = nullptr;
};

#endif
