#include "Classes/UI/UI_ScreenStandIn.h"

#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

const engine::CCSize kScreenSize(640, 960);
const engine::ccColor3B kBackground = {40, 44, 52};
const int kTitleFontSize = 32;
const int kDetailFontSize = 24;
const float kDetailBelowTitle = 60;

}  // namespace

UI_ScreenStandIn* UI_ScreenStandIn::create(const std::string& title, const std::string& detail)
{
    auto* screen = new UI_ScreenStandIn();
    return engine::autoreleasedIf(screen, screen->initWithTitle(title, detail));
}

bool UI_ScreenStandIn::initWithTitle(const std::string& title, const std::string& detail)
{
    if (!Widget::init()) {
        return false;
    }
    // Only the title is kept as a member; the detail lives only in its label.
    m_strTitle = title;
    engine::ui::Layout* root = engine::ui::Layout::create();
    root->setSize(kScreenSize);
    root->setBackGroundColorType(engine::ui::BG_COLOR_SOLID);
    root->setBackGroundColor(kBackground);
    engine::ui::Label* label = engine::ui::Label::create();
    label->setName("title");
    label->setFontSize(kTitleFontSize);
    label->setText(title);
    // With the 640 by 960 size the title is centred at (320, 480) and the detail at (320, 420).
    label->setPosition(engine::CCPoint(kScreenSize.width / 2, kScreenSize.height / 2));
    root->addChild(label);
    engine::ui::Label* line = engine::ui::Label::create();
    line->setName("detail");
    line->setFontSize(kDetailFontSize);
    line->setText(detail);
    line->setPosition(
        engine::CCPoint(kScreenSize.width / 2, kScreenSize.height / 2 - kDetailBelowTitle));
    root->addChild(line);
    // Shown after the first frames like a loaded layout, which has no "enter" timeline here.
    m_pRootWidget = root;
    addChild(root);
    root->setVisible(false);
    return true;
}

std::string UI_ScreenStandIn::getDetail() const
{
    // The cast yields null when no child is named "detail" or when it is not a Label, and then an
    // empty string is returned.
    auto* line = dynamic_cast<engine::ui::Label*>(m_pRootWidget->getChildByName("detail"));
    return line != nullptr ? line->getStringValue() : std::string();
}

void UI_ScreenStandIn::setDetail(const std::string& detail)
{
    // When the label cannot be found, the new detail is dropped without effect.
    if (auto* line = dynamic_cast<engine::ui::Label*>(m_pRootWidget->getChildByName("detail"))) {
        line->setText(detail);
    }
}
