/*
 * Fills the parts that friend-list rows and request rows share, turns the seconds since a friend
 * was last online into a coarse text, and lets at most one request per row be out at a time.
 * ShowPlayerRow looks up each widget by name inside the row and skips any the layout lacks.
 * RowRequests keeps one ReplyWait per row index until clear() drops all of them.
 */
#include "Classes/UI/friend/FriendRows.h"

#include <cstdio>

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Public/PublicFunc.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"

namespace {

const float kCardScale = 0.8f;
const long long kHour = 3600;
const long long kDay = 86400;
const long long kWeek = 7 * kDay;

// Writes to whichever widget kind the row uses under this name, trying a Label first and then a
// LabelAtlas; when neither exists, nothing is written.
void SetText(engine::ui::Widget* row, const char* name, const std::string& text)
{
    if (auto* label = FindWidget<engine::ui::Label>(row, name)) {
        label->setText(text);
    } else if (auto* atlas = FindWidget<engine::ui::LabelAtlas>(row, name)) {
        atlas->setStringValue(text);
    }
}

}  // namespace

void ShowPlayerRow(engine::ui::Widget* row, const char* levelWidget, const std::string& name,
                   int level, int vipLevel, const HeroDynamicData& hero)
{
    auto* nameLabel = FindWidget<engine::ui::Label>(row, "name");
    if (nameLabel != nullptr) {
        nameLabel->setText(name);
        if (vipLevel > 0) {
            UpdatePlayerVipMark(nameLabel, vipLevel);
        }
    }
    // The caller names the level widget because the two kinds of row place it under different
    // names.
    SetText(row, levelWidget, std::to_string(level));
    SetText(row, "fightpiont_num", std::to_string(gGetHeroBattleScore(hero)));
    // A card is added only when the row has a "hero" holder and the card could be created; each
    // call adds a new card to the holder.
    engine::ui::Widget* holder = FindWidget<engine::ui::Widget>(row, "hero");
    if (holder == nullptr) {
        return;
    }
    UIHeroListCard* card = UIHeroListCard::create();
    if (card == nullptr) {
        return;
    }
    card->setHideNature(true);
    card->setScale(kCardScale);
    card->initWithHeroData(hero);
    card->changeBottomShow(PROPERTY_LEVEL);
    holder->addChild(card);
}

// Seconds below 3600, negatives included, give the just-now text. For example, 7200 gives 7200 /
// 3600 = 2 hours, 90000 gives 1 day, and 604800 or more gives the week text.
std::string LastOnlineText(long long seconds)
{
    char text[64];
    if (seconds < kHour) {
        return "刚刚";
    }
    if (seconds < kDay) {
        std::snprintf(text, sizeof text, "%lld小时前", seconds / kHour);
        return text;
    }
    if (seconds < kWeek) {
        std::snprintf(text, sizeof text, "%lld天前", seconds / kDay);
        return text;
    }
    return "一周前";
}

// operator[] makes a fresh, idle ReplyWait the first time a row is asked about. begin(1) then
// keeps the row waiting, so further taps are refused until clear().
bool RowRequests::start(int row)
{
    ReplyWait& wait = m_waits[row];
    if (wait.waiting()) {
        return false;
    }
    wait.begin(1);
    return true;
}
