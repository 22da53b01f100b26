/*
 * Gives a widget one layout, read by the GUI reader from the layout folder plus a file name.
 * loadLayout sets the root that getWidgetByName and subclasses search.
 */
#include "Classes/UI/UIBase.h"

#include "Classes/UI/WidgetBinding.h"
#include "base/Utility.h"
#include "extensions/editor/Reader/GUIReader.h"

UIBase::UIBase() : m_pRootWidget(nullptr), m_strLayoutFolder("ui/") {}

UIBase::~UIBase() = default;

bool UIBase::loadLayout(const std::string& fileName)
{
    // The name is stored before reading, so later log lines can name the layout even after a
    // failed load.
    m_strLayoutName = fileName;
    const std::string path = m_strLayoutFolder + fileName;
    engine::ui::Widget* root =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile(path.c_str());
    if (root == nullptr) {
        SDK_Log("panel layout %s cannot be read: no panel", path.c_str());
        return false;
    }
    // A second successful load repoints the root and adds another tree. The earlier tree stays a
    // child.
    m_pRootWidget = root;
    addChild(root);
    root->setVisible(true);
    return true;
}

void UIBase::onEnter()
{
    engine::ui::Widget::onEnter();
}

void UIBase::onExit()
{
    engine::ui::Widget::onExit();
}

engine::ui::Widget* UIBase::getWidgetByName(const char* name)
{
    return FindWidget<engine::ui::Widget>(m_pRootWidget, name);
}
