#ifndef CLASSES_UI_SAODANG_UI_SAODANG_H
#define CLASSES_UI_SAODANG_UI_SAODANG_H

#include <list>
#include <vector>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/DropCards.h"
#include "Classes/UI/UIBase.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Public/Packets/CampaignRecords.h"

namespace engine {
namespace ui {
class Button;
class Label;
class LabelAtlas;
class Layout;
class ScrollView;
}  // namespace ui
}  // namespace engine

// One run of a sweep as a row: its number, the experience and gold it gave and the cards of the
// heroes, hero parts and items it brought, laid out one after another when the row is shown.
// The row works on its own copy of the run, so the sweep's results stay as the server sent them.
class UI_SaoDangItem : public UIBase, public EventHandler {
public:
    static constexpr int kCardsPerLine = 5;
    static constexpr float kCardSpacing = 110;

    static UI_SaoDangItem* create();

    UI_SaoDangItem();
    ~UI_SaoDangItem() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    int HandlerEvent(EventDefine const& event) override;

    // Fills the row from the run; its tag, the run's number, is set first.
    void initData(const CopyScene_Result_By_Server& run);
    // Lays the cards out, one every 0.05 s, and then says so with EVENT_SWEEP_ITEM_SHOWN.
    void startAction();

    const std::vector<DropItemData>& getCards() const { return m_vCards; }
    int getGoldTotal() const { return m_nGoldTotal; }
    // The heading the card with that index lies under, and the card itself once laid out.
    engine::ui::Widget* getCardHeading(int index) const;
    engine::ui::Widget* getCard(int index) const;

private:
    void mergeExtras();
    void buildCards();
    void onTimerAddDrop(float elapsed);
    void placeCard(int index);

    engine::ui::Label* m_pTitle;
    engine::ui::LabelAtlas* m_pExpNumber;
    engine::ui::LabelAtlas* m_pGoldNumber;
    engine::ui::Label* m_pHeroHeading;
    engine::ui::Label* m_pItemHeading;
    engine::ui::Layout* m_pContent;
    int m_nCardIndex;
    int m_nCardCount;
    CopyScene_Result_By_Server m_run;
    std::vector<DropItemData> m_vCards;
    int m_nHeroCards;
    int m_nItemCards;
    int m_nGoldTotal;
};

// The sweep results: one row per run of the last sweep, shown one after another while the view
// scrolls down to each, then the sweep-complete layer with its lights. The back button closes
// the popup; closing asks for the level-up popup, for a level the sweep raised.
class UI_SaoDang : public UI_MainCCSLayer, public EventHandler {
public:
    // The runs of the last sweep reply, in the server's order; the reply handler writes them.
    inline static std::vector<CopyScene_Result_By_Server> saoDangData;

    static constexpr float kBlankBelow = 485;

    static UI_SaoDang* create();

    UI_SaoDang();
    ~UI_SaoDang() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;
    int HandlerEvent(EventDefine const& event) override;

    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

    const std::list<UI_SaoDangItem*>& getRows() const { return m_rows; }
    engine::ui::Layout* getCompleteLayer() const { return m_pCompleteLayer; }
    int getRowsToShow() const { return m_nRowsToShow; }

private:
    void initList();
    void startShowOver(float elapsed);
    void startShow(float elapsed);
    void playSecondLight();

    engine::ui::Button* m_pBackButton;
    engine::ui::Layout* m_pCompleteLayer;
    engine::ui::ScrollView* m_pScrollView;
    std::list<UI_SaoDangItem*> m_rows;
    float m_fCursor;
    float m_fContentHeight;
    int m_nRowsToShow;
};

#endif
