#ifndef CLASSES_UI_HERO_UIHEROCARDBASE_H
#define CLASSES_UI_HERO_UIHEROCARDBASE_H

// The base of the hero cards. Its image names of elements, grade frames, common-skill kinds and
// item qualities serve every screen and the battle without a card object. Every name is a sprite
// frame of the "ui_all" sheet; the texts are static and never null.
class UIHeroCardBase {
public:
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
};

#endif
