#pragma once

// The font file text tests draw with, from the font package the bootstrap installs. Naming the
// file rather than a family keeps what they measure the same whatever other fonts the machine
// has: fontconfig would rank another face first for a family once more fonts are installed.
constexpr const char* kTestFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
