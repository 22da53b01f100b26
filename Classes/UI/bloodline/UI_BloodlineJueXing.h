#ifndef CLASSES_UI_BLOODLINE_UI_BLOODLINEJUEXING_H
#define CLASSES_UI_BLOODLINE_UI_BLOODLINEJUEXING_H

#include <string>
#include <vector>

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/ReplyWait.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/UI/bloodline/BloodlineSupport.h"
#include "Public/Packets/HeroDynamicData.h"
#include "Public/Packets/HeroGuid.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
class Layout;
}  // namespace ui
}  // namespace engine

// Bloodline awakening: the hero before and after his next awakening level, the material hero and
// the gold it takes; the awaken button checks what it can here and asks the server. A success
// opens the result over the screen, which then shows the level after.
class UI_BloodlineJueXing : public UI_MainCCSLayer, public EventHandler {
public:
    // The hero to awaken, chosen on the bloodline list.
    inline static HeroGuid s_SelectHero = InvalidHeroGuid;

    static UI_BloodlineJueXing* create();

    UI_BloodlineJueXing();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    void updatePanel();
    void initData();
    void addArmatureInfo(const char* path);
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    void onGetGold(engine::CCObject* sender, int tag);
    int HandlerEvent(const EventDefine& event) override;

    const std::vector<std::string>& getArmatureFiles() const { return m_vArmatureFiles; }

private:
    void showBefore();
    void showAfter();
    void showMaterial();
    // The material heroes the next level takes, or a refusal shown; false when refused.
    bool pickMaterials(std::vector<HeroGuid>& materials);
    void awaken();

    engine::ui::Layout* m_pStarsBefore;
    engine::ui::Layout* m_pStarsAfter;
    engine::ui::Layout* m_pMaterial;
    engine::ui::Layout* m_pWingBefore;
    engine::ui::Layout* m_pWingAfter;
    engine::ui::Layout* m_pAfter;
    engine::ui::ImageView* m_pPictureBefore;
    engine::ui::ImageView* m_pPictureAfter;
    engine::ui::Label* m_pNameBefore;
    engine::ui::Label* m_pNameAfter;
    engine::ui::Label* m_apStatsBefore[3];
    engine::ui::Label* m_apStatsAfter[3];
    engine::ui::Label* m_pGold;
    engine::ui::Label* m_pTopReached;
    engine::ui::LabelAtlas* m_pScoreBefore;
    engine::ui::LabelAtlas* m_pScoreAfter;
    engine::ui::LabelAtlas* m_pLevel;

    HeroDynamicData* m_pHero;
    const FIELD* m_pHeroRow;
    bloodline::AwakeLevel m_next;
    std::string m_sWingNow;
    std::string m_sWingNext;
    std::vector<std::string> m_vArmatureFiles;
    ReplyWait m_request;
};

#endif
