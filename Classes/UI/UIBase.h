#ifndef CLASSES_UI_UIBASE_H
#define CLASSES_UI_UIBASE_H

#include <string>

#include "extensions/editor/GUI/Widget.h"

// The base of embedded panels, list rows and cards: one layout file under "ui/", visible at
// once, without timelines or touch blocking.
class UIBase : public engine::ui::Widget {
public:
    UIBase();
    ~UIBase() override;

    // Loads "ui/" + the file name and adds its tree. False, with a log line and no tree, when
    // the file cannot be read.
    bool loadLayout(const std::string& fileName);

    void onEnter() override;
    void onExit() override;

    // FindWidget on the layout, for those outside the panel (tests); the panel itself binds its
    // widgets with WidgetBinding.h.
    engine::ui::Widget* getWidgetByName(const char* name);
    engine::ui::Widget* getRootWidget() const { return m_pRootWidget; }

protected:
    engine::ui::Widget* m_pRootWidget;
    std::string m_strLayoutFolder;
    std::string m_strLayoutName;
};

#endif
