#ifndef CLASSES_UI_UI_COPYSCENEINFO_H
#define CLASSES_UI_UI_COPYSCENEINFO_H

#include <string>
#include <vector>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UIBase.h"
#include "Classes/UI/UIMsgBox.h"
#include "Classes/data/DataSubject.h"
#include "extensions/editor/GUI/Widget.h"

union FIELD;

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
class Layout;
class ScrollView;
}  // namespace ui
}  // namespace engine

// The details of one stage, an item of the stage list under the stage's row: the boss with its
// skills, the possible drops, the energy cost, the entries left today, the sweeps possible and
// the sweep tickets held. Its buttons fight (through the stage list's entry checks), sweep once
// or many times (a request whose results the sweep result screen shows) or buy a reset of the
// day's entries. A full hero bag blocks fight and sweeps alike.
class UI_CopySceneInfo : public UIBase, public EventHandler, public DataObserver {
public:
    // The item that pays for one sweep.
    static constexpr int kSweepTicket = 90004;

    UI_CopySceneInfo();
    ~UI_CopySceneInfo() override;

    bool init() override;
    void initData(int stage);
    void onEnter() override;
    void onExit() override;
    int HandlerEvent(EventDefine const& event) override;
    void DataUpdate(DATA_SUBJECT_TYPE type, int kind) override;

    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void onGetVip(engine::CCObject* sender, int tag);
    void onSaoDangOne(engine::CCObject* sender, int tag);
    void onSaoDangSame(engine::CCObject* sender, int tag);
    void msgBoxEvent(engine::CCObject* sender, int tag);

    // A full hero bag: puts the box offering the three ways out (enhance, buy places, break heroes
    // down) over the parent, its enhance button answered by the listener, which hands the tag to
    // openEnhanceFromFullBag. False, and no box, while the bag has room for the heroes arriving.
    // The box says the prompt of the key and stands at the z-order over the parent.
    static bool offerWaysOutOfFullBag(engine::ui::Widget* parent, engine::CCObject* target,
                                      SEL_MsgBoxButton listener, int arriving = 1,
                                      const char* promptKey = "IDS_2014_0623_prompt1",
                                      int zOrder = 10000);
    static void openEnhanceFromFullBag(int tag);

    int getSweepCount() const { return m_nSweepCount; }
    int getRemaining() const { return m_nRemaining; }
    bool sweepWaiting() const { return m_bSweepWaiting; }

private:
    // What the stage's enemies may drop, each without repeats and by id.
    struct Drops {
        std::vector<int> heroes;
        std::vector<int> parts;
        std::vector<int> items;
    };

    Drops collectDrops(int stage);
    void showSweepArea(int stage);
    void showBoss();
    void showDrops(const Drops& drops);
    void updateMaxNum();
    void refreshCounts();
    int ticketsHeld();
    int kind() const;
    bool checkFullHero();
    void fight();
    void sweepOnce();
    void sweepMany();
    void askSweep(int times);
    UIMsgBox* showBox(const char* layout, const std::string& prompt, engine::CCObject* target,
                      SEL_MsgBoxButton listener);
    static UIMsgBox* showBoxOn(engine::ui::Widget* parent, const char* layout,
                               const std::string& prompt, engine::CCObject* target,
                               SEL_MsgBoxButton listener, int zOrder);
    void showGuideStep();

    const FIELD* m_pStageRow;
    const FIELD* m_pBossRow;
    engine::ui::Label* m_pSurplusLabel;
    engine::ui::Label* m_pSurplusNumber;
    engine::ui::Button* m_pBuyButton;
    engine::ui::ImageView* m_pBoss;
    engine::ui::Layout* m_pSkillLayer;
    engine::ui::Button* m_pSweepOnceButton;
    engine::ui::Button* m_pSweepManyButton;
    engine::ui::LabelAtlas* m_pSweepCountAtlas;
    engine::ui::LabelAtlas* m_pTicketAtlas;
    engine::ui::Button* m_pFightButton;
    engine::ui::ScrollView* m_pDrops;
    engine::ui::Layout* m_pSweepArea;
    engine::ui::Label* m_pPowerLabel;
    engine::ui::Label* m_pPowerNumber;
    engine::ui::Label* m_pSweepLockedNote;
    engine::ui::Label* m_pSweepLevelNote;
    int m_nSweepCount;
    int m_nRemaining;
    // A sweep request is out: no other goes until its results open or the waiting ends.
    bool m_bSweepWaiting;
};

#endif
