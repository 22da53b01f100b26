#ifndef CLASSES_UI_UI_SCREENSTANDIN_H
#define CLASSES_UI_UI_SCREENSTANDIN_H

#include <string>

#include "Classes/UI/UI_MainCCSLayer.h"

// Holds the place of a hub screen whose own class has not arrived: a full-size layout made here,
// showing the screen's title, so that navigation reaches it, shows it and closes it like any
// other screen. A line under the title may say what the screen would show.
class UI_ScreenStandIn : public UI_MainCCSLayer {
public:
    static UI_ScreenStandIn* create(const std::string& title, const std::string& detail = "");

    bool initWithTitle(const std::string& title, const std::string& detail = "");
    const std::string& getTitle() const { return m_strTitle; }
    std::string getDetail() const;
    void setDetail(const std::string& detail);

private:
    std::string m_strTitle;
};

#endif
