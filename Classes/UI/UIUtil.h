#ifndef CLASSES_UI_UIUTIL_H
#define CLASSES_UI_UIUTIL_H

#include <string>

#include "Classes/table/UnlockType.h"
#include "base/DataTable.h"
#include "engine/ccTypes.h"
#include "engine/cocoa/CCGeometry.h"

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

// The name of the red point a widget carries; screens find it by this name.
constexpr const char* kRedPointName = "__red_point__";
// Above every ordinary child of the widget that carries it.
const int kRedPointZOrder = 20141030;

// Small marks that screens of every feature put on their buttons and texts.
class UIUtil {
public:
    // Shows or hides the widget's red point. The first showing places it in the widget's
    // top-right corner moved by the offset; later showings keep that place, so a caller that
    // refreshes the badge never makes it wander.
    static void setRedPointVisible(engine::ui::Widget* widget, bool visible,
                                   const engine::CCPoint& offset);
    // The colour of a skill's name by the skill's quality; white for a quality it does not know.
    static engine::ccColor3B getSkillNameColorByQuality(int quality);
};

// Whether the feature of that unlock row is still closed: the player's level is below the row's
// level. A feature without a row is open (and logged), so a short table never hides a button
// for good.
bool gIsLock(UNLOCK_TYPE type);

// Whether the feature of that unlock row is closed to the player now: the unlock checks are on
// and the player's level is below the row's. A feature without a row is open. Every button that
// leads to a gated feature asks this, wherever the button is.
bool gIsClosedNow(UNLOCK_TYPE type);
// gIsClosedNow; when the feature is closed the player is told at what level it opens.
bool gTipIfClosed(UNLOCK_TYPE type);

union FIELD;
// The tip of a closed feature ("IDS_2014_0901_UnlockAction"): its name and the level it opens at,
// from its row of the unlock table.
std::string UnlockActionText(const FIELD* unlockRow);

// A bar's share in whole percent, 0 to 100, of a value the server may send anywhere in 32 bits
// (experience, energy): the product is taken in 64 bits and clamped, and a whole of 0 or less (a
// level without its row) gives 0.
int BarPercent(int value, int whole);

// What is left to reach whole from value, 0 to whole: a value beyond either end of the range the
// server may send reads as the nearer end.
int ShareLeft(int value, int whole);

// Today on the server's clock, read in local time, as the player's daily counters store it:
// month x 100 + day.
int TodayKey();

#endif
