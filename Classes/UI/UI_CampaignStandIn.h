#ifndef CLASSES_UI_UI_CAMPAIGNSTANDIN_H
#define CLASSES_UI_UI_CAMPAIGNSTANDIN_H

#include <string>
#include <vector>

#include "Classes/UI/UI_ScreenStandIn.h"

// Holds the campaign map's place until the map arrives: the stand-in's title over one button per
// stage of the first chapter of the chapter table, each doing what the map's stage list does:
// the stage becomes the one to play and the team choice opens, whose fight button starts it.
class UI_CampaignStandIn : public UI_ScreenStandIn {
public:
    static UI_CampaignStandIn* create();

    bool initWithStages();
    // The stages offered, in the stage table's order, and the button of each.
    const std::vector<int>& getStages() const { return m_vStages; }
    engine::ui::Widget* getStageButton(int stage) const;

private:
    void addStageButton(int stage, const std::string& name);
    void onStageTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    std::vector<int> m_vStages;
};

#endif
