#ifndef CLASSES_UI_HERO_UIHEROCARDBASE_H
#define CLASSES_UI_HERO_UIHEROCARDBASE_H

#include <map>
#include <string>

#include "Public/Packets/HeroDynamicData.h"
#include "extensions/editor/GUI/Widget.h"

// The base of the hero cards: a copy of the card's layout, the hero it shows, the owner's tap
// listener and the long-press switch. Cards come by the dozen in hero lists, so each layout is
// read from its file once per run and every card is a copy of that tree.
//
// Its image names of elements, grade frames, common-skill kinds and item qualities serve every
// screen and the battle without a card object. Every name is a sprite frame of the "ui_all"
// sheet; the texts are static and never null.
class UIHeroCardBase : public engine::ui::Widget {
public:
    // The owner's tap listener, called with (the card, a value of the card's kind: 0, or the
    // team card's position) once per tap.
    typedef void (engine::CCObject::*SEL_HeroCardTouch)(engine::CCObject*, int);

    UIHeroCardBase();
    ~UIHeroCardBase() override;

    // Builds the card from its layout; false when the layout cannot be read or lacks a widget
    // the card binds.
    bool init() override;
    // Replaces any earlier listener. Hides the widget's own listener of the same name, which the
    // cards use for their own touches.
    void addTouchEventListener(engine::CCObject* target, SEL_HeroCardTouch selector);
    void setLongtouchEnabled(bool enabled) { m_bLongtouchEnabled = enabled; }
    const HeroDynamicData& getHeroData() const { return m_heroData; }
    engine::ui::Widget* getRootWidget() const { return m_pRootWidget; }

    // Lets go of the kept layouts; the next card of each kind reads its file again.
    static void purgeCachedModels();

    // The element icon of a nature (0 none, 1 fire, 2 water, 3 earth, 4 light, 5 dark); any
    // other value gets the icon of none.
    static const char* getImgPathOfNatureProperty(int nature)
    {
        static const char* const s_aNaturePropertyImgPaths[] = {
            "ui_all/ui_element_no.png",    "ui_all/ui_element_fire.png",
            "ui_all/ui_element_water.png", "ui_all/ui_element_earth.png",
            "ui_all/ui_element_light.png", "ui_all/ui_element_dark.png",
        };
        return s_aNaturePropertyImgPaths[nature >= 0 && nature <= 5 ? nature : 0];
    }

    // The head frame of a grade (1 to 5); any other grade gets the plain selection frame.
    static const char* getFramePathOfNatureProperty(int grade)
    {
        static const char* const s_aNaturePropertyImgPaths[] = {
            "ui_all/ui_head_back_select.png",
            "ui_all/ui_tou_1.png",
            "ui_all/ui_tou_2.png",
            "ui_all/ui_tou_3.png",
            "ui_all/ui_tou_4.png",
            "ui_all/ui_tou_5.png",
        };
        return s_aNaturePropertyImgPaths[grade >= 1 && grade <= 5 ? grade : 0];
    }

    // The icon of a common-skill kind (0 rebound, 1 cross); any other kind gets the first.
    static const char* getImgPathOfCommonSkill(int kind)
    {
        static const char* const s_aCommonSkillImgPaths[] = {
            "ui_all/ui_skill_reflex.png",
            "ui_all/ui_skill_cross.png",
        };
        return s_aCommonSkillImgPaths[kind == 1 ? 1 : 0];
    }

    // The frame of an item of the quality (0 to 6); any other quality gets the frame of 0.
    static const char* getTreasurePathOfQualityProperty(int quality)
    {
        static const char* const s_aNaturePropertyImgPaths[] = {
            "ui_all/ui_head_back_select.png", "ui_all/ui_item_empty.png", "ui_all/ui_item_2.png",
            "ui_all/ui_item_3.png",           "ui_all/ui_item_4.png",     "ui_all/ui_item_5.png",
            "ui_all/ui_item_6.png",
        };
        return s_aNaturePropertyImgPaths[quality >= 0 && quality <= 6 ? quality : 0];
    }

protected:
    virtual const char* getCcsFilePath() const = 0;
    // Binds the card's widgets in m_pRootWidget; false when the layout lacks one.
    virtual bool assignCcsMemberVariable() = 0;
    bool hasTapListener() const
    {
        return m_pTouchTarget != nullptr && m_pfnTouchSelector != nullptr;
    }
    // Calls the owner's listener, when there is one.
    void notifyTap(int value = 0);

    HeroDynamicData m_heroData;
    engine::ui::Widget* m_pRootWidget;
    bool m_bLongtouchEnabled;

private:
    engine::CCObject* m_pTouchTarget;
    SEL_HeroCardTouch m_pfnTouchSelector;
    // Each layout as read from its file, kept for the rest of the run.
    static std::map<std::string, engine::ui::Widget*> s_cachedModels;
};

#endif
