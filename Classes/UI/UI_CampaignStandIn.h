#ifndef CLASSES_UI_UI_CAMPAIGNSTANDIN_H
#define CLASSES_UI_UI_CAMPAIGNSTANDIN_H

#include <string>
#include <vector>

#include "Classes/UI/UI_ScreenStandIn.h"

// Holds the campaign map's place until the map arrives: the stand-in's title over one button per
// normal chapter the player has reached, each doing what the map's chapter buttons do: the
// chapter's stage to open on is remembered and the chapter list opens on that chapter.
class UI_CampaignStandIn : public UI_ScreenStandIn {
public:
    static UI_CampaignStandIn* create();

    bool initWithChapters();
    // The chapters offered, oldest first, and the button of each.
    const std::vector<int>& getChapters() const { return m_vChapters; }
    engine::ui::Widget* getChapterButton(int chapter) const;

private:
    void addChapterButton(int chapter, const std::string& name);
    void onChapterTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    std::vector<int> m_vChapters;
    int m_nNewestChapter = 0;
};

#endif
