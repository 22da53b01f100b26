#ifndef CLASSES_UI_DESTINY_UI_DESTINYINFO_H
#define CLASSES_UI_DESTINY_UI_DESTINYINFO_H

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Public/Packets/HeroDynamicData.h"
#include "extensions/editor/GUI/PageView.h"

class UI_DestinyHeroUnit;
class UI_DestinyItem;
struct _DBC_T_HERO;

namespace engine {
namespace ui {
class Button;
class Label;
class LabelAtlas;
class Layout;
}  // namespace ui
}  // namespace engine

// The destiny details of one hero: his card, name, score and stats with his additions, his
// fate lines as percentages, and the partners of those fates on two pages of five cells: first
// those the player owns, then the missing ones greyed.
class UI_DestinyInfo : public UI_MainCCSLayer {
public:
    static const int kLines = 5;
    static const int kChainPages = 2;
    static const int kCells = 10;

    // The hero shown, copied in by the destiny screen; the empty record once the screen leaves.
    inline static HeroDynamicData o_selectHero;

    static UI_DestinyInfo* create();

    UI_DestinyInfo();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    void onQuitAnimationStart() override;

    void updateUI();
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void destinyPageChange(engine::CCObject* sender, engine::ui::PageViewEventType type);

    UI_DestinyHeroUnit* getChainPage(int page) const;
    UI_DestinyItem* getLine(int line) const;

private:
    void showHero();
    void buildPages();

    engine::ui::Button* m_pLeft;
    engine::ui::Button* m_pRight;
    engine::ui::Layout* m_pHeroHolder;
    engine::ui::Label* m_pName;
    engine::ui::Label* m_pSay;
    engine::ui::Label* m_apStats[3];
    engine::ui::Label* m_apAdded[3];
    engine::ui::LabelAtlas* m_pScore;
    engine::ui::Layout* m_pLines;
    engine::ui::PageView* m_pPages;
    const _DBC_T_HERO* m_pHeroRow;
    UI_DestinyItem* m_apLines[kLines];
    UI_DestinyHeroUnit* m_apChains[kChainPages];
};

#endif
