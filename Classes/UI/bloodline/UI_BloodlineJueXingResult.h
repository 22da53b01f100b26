#ifndef CLASSES_UI_BLOODLINE_UI_BLOODLINEJUEXINGRESULT_H
#define CLASSES_UI_BLOODLINE_UI_BLOODLINEJUEXINGRESULT_H

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Public/Packets/HeroDynamicData.h"
#include "base/DataTable.h"

namespace engine {
namespace ui {
class ImageView;
class Label;
class LabelAtlas;
class Layout;
}  // namespace ui
}  // namespace engine

// The outcome of an awakening, over the awakening screen: the hero at the level before and at
// the level just reached, with what that level added and the caps it set. A tap closes it.
class UI_BloodlineJueXingResult : public UI_MainCCSLayer {
public:
    static UI_BloodlineJueXingResult* create();

    UI_BloodlineJueXingResult();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onEnterAnimationCompleted() override;

    void initData();
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);

private:
    engine::ui::ImageView* m_pPicture;
    engine::ui::Layout* m_pStars;
    engine::ui::Layout* m_pWing;
    engine::ui::Label* m_pNameBefore;
    engine::ui::Label* m_pNameAfter;
    engine::ui::Label* m_apStatsBefore[3];
    engine::ui::Label* m_apStatsAfter[3];
    engine::ui::LabelAtlas* m_pScoreBefore;
    engine::ui::LabelAtlas* m_pScoreAfter;
    HeroDynamicData* m_pHero;
    const FIELD* m_pHeroRow;
};

#endif
