#ifndef CLASSES_UI_UI_COPYSCENEMAP_H
#define CLASSES_UI_UI_COPYSCENEMAP_H

#include <map>
#include <random>
#include <string>

#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_MainCCSLayer.h"

union FIELD;

namespace engine {
namespace ui {
class Button;
class ImageView;
class ScrollView;
}  // namespace ui
}  // namespace engine

// The campaign map: a tall picture on which every chapter reached is a button, for the normal
// or the elite stages. A chapter opens the chapter list of the same kind on that chapter; two
// switch buttons change the kind or go to the activities. Whoever opens it says first which kind
// it shows.
class UI_CopySceneMap : public UI_MainCCSLayer {
public:
    inline static UI_CopySceneCategoryList::CopySceneType s_eCopySceneTypeSelected =
        UI_CopySceneCategoryList::COPYSCENE_TYPE_NORMAL;

    static constexpr float kInnerHeight = 2940;
    // Where the clouds' looks come from; seeded, so that a map can be drawn again the same.
    inline static std::minstd_rand s_cloudSource{1};

    static UI_CopySceneMap* create();

    UI_CopySceneMap();

    bool init() override;
    void onEnter() override;
    void onEnterAnimationCompleted() override;

    void buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void msgBoxEvent(engine::CCObject* sender, int tag);

    engine::ui::ScrollView* getScrollView() const { return m_pScrollView; }
    int getNewestChapter() const { return m_nNewestChapter; }
    // The chapter node placed for the chapter, or null.
    engine::ui::Widget* getChapterNode(int chapter) const;
    // The boss picture of each elite chapter, by chapter id.
    const std::map<int, std::string>& getBossPictures() const { return m_pCopySceneItem; }

private:
    bool elite() const;
    void lockSwitch(engine::ui::Button* button, const FIELD* unlockRow, int unlockType);
    void findBossPictures();
    // False when the elite map has no boss picture at all and placing stops.
    bool placeChapter(const FIELD* chapter, engine::ui::Widget* layer, bool& newestPlaced);
    void showEliteStars(engine::ui::Widget* node, int stage);
    void addClouds();
    void paintMapPictures();
    void openChapter(int chapter);

    engine::ui::ScrollView* m_pScrollView;
    engine::ui::ImageView* m_pTitle;
    engine::ui::Button* m_pEliteSwitch;
    engine::ui::Button* m_pActivitySwitch;
    int m_nNewestChapter;
    int m_nNewestNormalStage;
    int m_nNewestEliteStage;
    const FIELD* m_pEliteUnlockRow;
    const FIELD* m_pActivityUnlockRow;
    std::map<int, std::string> m_pCopySceneItem;
    std::map<int, engine::ui::Widget*> m_nodes;
};

#endif
