#ifndef CLASSES_UI_HERO_UIHEROCARDBASE_H
#define CLASSES_UI_HERO_UIHEROCARDBASE_H

// The base of the hero cards. The item cards and the home page need only its picture names,
// which stand here until the hero cards themselves arrive.
class UIHeroCardBase {
public:
    // The sprite frame of the "ui_all" sheet framing an item of the quality (0 to 6); any other
    // quality gets the frame of quality 0.
    static const char* getTreasurePathOfQualityProperty(int quality)
    {
        static const char* const s_aQualityImgPaths[] = {
            "ui_all/ui_head_back_select.png", "ui_all/ui_item_empty.png", "ui_all/ui_item_2.png",
            "ui_all/ui_item_3.png",           "ui_all/ui_item_4.png",     "ui_all/ui_item_5.png",
            "ui_all/ui_item_6.png",
        };
        return s_aQualityImgPaths[quality >= 0 && quality <= 6 ? quality : 0];
    }
    // The sprite frame of the element (0 none to 5 dark); any other value gets that of none.
    static const char* getImgPathOfNatureProperty(int nature)
    {
        static const char* const s_aNatureImgPaths[] = {
            "ui_all/ui_element_no.png",    "ui_all/ui_element_fire.png",
            "ui_all/ui_element_water.png", "ui_all/ui_element_earth.png",
            "ui_all/ui_element_light.png", "ui_all/ui_element_dark.png",
        };
        return s_aNatureImgPaths[nature >= 0 && nature <= 5 ? nature : 0];
    }
};

#endif
