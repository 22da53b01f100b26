#ifndef CLASSES_UI_UI_TOWNTREE_H
#define CLASSES_UI_UI_TOWNTREE_H

#include <map>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/data/DataSubject.h"
#include "Public/Packets/PersonalBaseInfo.h"
#include "extensions/editor/GUI/ScrollView.h"

class BuildingObj;
struct Building;
class UI_TownTreeDoor;
class UI_TownTreeLight;
class UI_TownTreePoint;

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
}  // namespace ui
}  // namespace engine

// The war tree: a tall scrolling picture of segments of ten levels, a light or a point per level
// (lit once reached, with the HP it grants) and five doors that open at their levels onto the
// artifacts. It shows the tree's level, HP and costs, the team's battle score and the level-up
// cooldown, sends the level-up and, when the new level arrives, scrolls to its mark and animates
// it. Its buttons act as the finger touches them.
class UI_TownTree : public UI_MainCCSLayer, public DataObserver, public EventHandler {
public:
    enum Tag {
        kBackTag = 0,
        kFirstDoorTag = 10,
        kFirstLightTag = 100,
        kFirstPointTag = 201,
        kLevelUpTag = 301,
        kArtifactTag = 1000,
    };

    static UI_TownTree* create();

    UI_TownTree();
    ~UI_TownTree() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void DataUpdate(DATA_SUBJECT_TYPE subject, int code) override;
    int HandlerEvent(EventDefine const& event) override;

    void initForTime(float elapsed);
    void initDataInfo();
    void runTime(float elapsed);
    void buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void scrollViewUpdate(engine::CCObject* sender, engine::ui::ScrollviewEventType type);
    void updateOtherLocal();
    void showArtifact(int artifact);
    void showNowChangeItemAction(float elapsed);

    int segmentCount() const { return m_nSegments; }
    int segmentHeight() const { return m_nSegmentHeight; }
    int highlightTag() const { return m_nHighlightTag; }
    UI_TownTreeLight* lightOf(int level) const;
    UI_TownTreePoint* pointOf(int level) const;
    UI_TownTreeDoor* doorOf(int artifact) const;

private:
    bool attachTree();
    bool bindWidgets();
    void addLevelMarks();
    void addDoors();
    void addTreeParticles();
    void showCooldown();
    void askLevelUp();
    int treeLevel() const;
    int levelCount() const;

    std::map<int, UI_TownTreeLight*> m_lights;
    std::map<int, UI_TownTreeDoor*> m_doors;
    std::map<int, UI_TownTreePoint*> m_points;
    std::map<int, int> m_doorByLevel;
    BuildingObj* m_pTree;
    Building* m_pRecord;
    SuperItemBag m_aBags[PersonalBaseInfo::SUPER_ITEMS];
    engine::ui::ImageView* m_pBack;
    engine::ui::ImageView* m_pBackBlack;
    engine::ui::Widget* m_pTreeLayer;
    engine::ui::ScrollView* m_pScrollView;
    engine::ui::Button* m_pBackButton;
    engine::ui::LabelAtlas* m_pScore;
    engine::ui::LabelAtlas* m_pTreeLevel;
    engine::ui::LabelAtlas* m_pHP;
    engine::ui::LabelAtlas* m_pGold;
    engine::ui::LabelAtlas* m_pMoon;
    engine::ui::LabelAtlas* m_pRequirement;
    engine::ui::Button* m_pLevelUp;
    engine::ui::ImageView* m_pUp;
    engine::ui::Label* m_pTime;
    engine::ui::ImageView* m_pSegment;
    float m_fParallax;
    int m_nSegments;
    int m_nSegmentHeight;
    int m_nHighlightTag;
};

#endif
