/*
 * Checks the fixed image-name lookups of UIHeroCardBase for element, frame grade, common skill and
 * treasure quality, including values outside each known set. Every lookup returns a C string that
 * is compared to the expected path by contents, and values the lookup does not know fall back to a
 * default path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/UI/hero/UIHeroCardBase.h"

TEST(HeroImageNamesTest, EachValueNamesItsFrameAndValuesOutsideTheTableFallBack)
{
    struct Case {
        const char* name;
        const char* (*lookup)(int);
        int value;
        std::string expected;
    };
    // Elements 0 to 5 and grades 1 to 5 have their own images. Element 6 or -1 falls back to the
    // no-element image, and grade 0, 6 or -2 to the head back frame. Any skill kind other than 1
    // gives the reflex icon, and qualities from 2 up have numbered item frames.
    const std::vector<Case> cases = {
        {"no element", UIHeroCardBase::getImgPathOfNatureProperty, 0, "ui_all/ui_element_no.png"},
        {"fire", UIHeroCardBase::getImgPathOfNatureProperty, 1, "ui_all/ui_element_fire.png"},
        {"water", UIHeroCardBase::getImgPathOfNatureProperty, 2, "ui_all/ui_element_water.png"},
        {"earth", UIHeroCardBase::getImgPathOfNatureProperty, 3, "ui_all/ui_element_earth.png"},
        {"light", UIHeroCardBase::getImgPathOfNatureProperty, 4, "ui_all/ui_element_light.png"},
        {"dark", UIHeroCardBase::getImgPathOfNatureProperty, 5, "ui_all/ui_element_dark.png"},
        {"element 6", UIHeroCardBase::getImgPathOfNatureProperty, 6, "ui_all/ui_element_no.png"},
        {"element -1", UIHeroCardBase::getImgPathOfNatureProperty, -1, "ui_all/ui_element_no.png"},
        {"grade 0", UIHeroCardBase::getFramePathOfNatureProperty, 0,
         "ui_all/ui_head_back_select.png"},
        {"grade 1", UIHeroCardBase::getFramePathOfNatureProperty, 1, "ui_all/ui_tou_1.png"},
        {"grade 5", UIHeroCardBase::getFramePathOfNatureProperty, 5, "ui_all/ui_tou_5.png"},
        {"grade 6", UIHeroCardBase::getFramePathOfNatureProperty, 6,
         "ui_all/ui_head_back_select.png"},
        {"grade -2", UIHeroCardBase::getFramePathOfNatureProperty, -2,
         "ui_all/ui_head_back_select.png"},
        {"rebound skill", UIHeroCardBase::getImgPathOfCommonSkill, 0, "ui_all/ui_skill_reflex.png"},
        {"cross skill", UIHeroCardBase::getImgPathOfCommonSkill, 1, "ui_all/ui_skill_cross.png"},
        {"skill kind 2", UIHeroCardBase::getImgPathOfCommonSkill, 2, "ui_all/ui_skill_reflex.png"},
        {"skill kind -1", UIHeroCardBase::getImgPathOfCommonSkill, -1,
         "ui_all/ui_skill_reflex.png"},
        {"quality 1", UIHeroCardBase::getTreasurePathOfQualityProperty, 1,
         "ui_all/ui_item_empty.png"},
        {"quality 2", UIHeroCardBase::getTreasurePathOfQualityProperty, 2, "ui_all/ui_item_2.png"},
        {"quality 6", UIHeroCardBase::getTreasurePathOfQualityProperty, 6, "ui_all/ui_item_6.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The returned char pointer is compared to a std::string, so the path's contents are
        // checked, not its address.
        EXPECT_EQ(c.lookup(c.value), c.expected);
    }
    // Quality 0 shares its frame with a grade that has none.
    EXPECT_STREQ(UIHeroCardBase::getTreasurePathOfQualityProperty(0),
                 UIHeroCardBase::getFramePathOfNatureProperty(0));
}
