#ifndef CLASSES_UI_UI_TOWNTREEARTIFACT_H
#define CLASSES_UI_UI_TOWNTREEARTIFACT_H

#include <map>

#include "Classes/UI/UIBase.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/data/DataSubject.h"
#include "Public/Packets/PersonalBaseInfo.h"
#include "base/DataTable.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
}  // namespace ui
}  // namespace engine

// One of an artifact's five cells: its material's icon, level, element and bonus, the material
// held against the material needed, and the glow of a cell that can act now.
class UI_TownTreeArtifactItem : public UIBase {
public:
    static UI_TownTreeArtifactItem* create();
    UI_TownTreeArtifactItem();

    bool init() override;
    void setTag(int tag) override;
    // Hides the widget's own: the material's icon listens in its place.
    void addTouchEventListener(engine::CCObject* target, engine::ui::SEL_TouchEvent selector);

    void initData(const FIELD* levelRow, const FIELD* itemRow, int level);
    void unlock();
    void setAddValue(int bonus);
    void setNum(int have, int need);
    // A cell at its top level: "max" in place of the counts, nothing to glow for.
    void setMax();
    void showUpEffect();
    void setRedPointVisibility(int artifact, int cell);

private:
    engine::ui::ImageView* m_pLvup;
    engine::ui::ImageView* m_pLock;
    engine::ui::ImageView* m_pBright;
    engine::ui::ImageView* m_pItem;
    engine::ui::ImageView* m_pElement;
    engine::ui::LabelAtlas* m_pNum;
    engine::ui::LabelAtlas* m_pHave;
    engine::ui::LabelAtlas* m_pNeed;
    engine::ui::LabelAtlas* m_pLevel;
    engine::ui::LabelAtlas* m_pBonus;
    engine::ui::Label* m_pMax;
};

// The artifact behind an opened door of the war tree: its picture, name, level and description,
// its five cells with what each needs and gives, the totals per element and the team's battle
// score. A cell whose material the player holds is unlocked or levelled up by the server; the
// war tree keeps this popup as its child with tag 1000.
class UI_TownTreeArtifact : public UI_MainCCSLayer, public DataObserver {
public:
    static const int kCells = SuperItemBag::CELLS;

    static UI_TownTreeArtifact* create();
    UI_TownTreeArtifact();
    ~UI_TownTreeArtifact() override;

    bool init() override;
    void setVisible(bool visible) override;
    void onEnter() override;
    void onExit() override;
    void DataUpdate(DATA_SUBJECT_TYPE subject, int code) override;

    void iniData(int artifact);
    void buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    int artifact() const { return m_nArtifact; }
    bool isHidden() const { return m_bHidden; }
    UI_TownTreeArtifactItem* cell(int tag) const;

private:
    bool bindWidgets();
    void replacePlaceholders();
    void fillCells(int totals[6]);
    bool awaitingReply() const;

    int m_nArtifact;
    int m_nPreviousLevel;
    int m_nTappedCell;
    SuperItemBag m_bag;
    std::map<int, UI_TownTreeArtifactItem*> m_cells;
    bool m_abCanAct[kCells];
    bool m_bHidden;
    // Whether a cell request is out, and the server seconds when it went out: any time the
    // server's clock gives, so no time of it can stand for none.
    bool m_bAsking;
    int m_nAskedAt;
    engine::ui::ImageView* m_pBack;
    engine::ui::ImageView* m_pSkill;
    engine::ui::Label* m_pName;
    engine::ui::Label* m_pDescription;
    engine::ui::LabelAtlas* m_pScore;
    engine::ui::Button* m_pBackButton;
};

#endif
