#include "extensions/editor/GUI/Layout.h"

namespace engine {
namespace ui {

Layout::Layout()
{
    m_nWidgetType = WIDGET_TYPE_CONTAINER;
}

Layout* Layout::create()
{
    auto* layout = new Layout();
    return autoreleasedIf(layout, layout->init());
}

bool Layout::init()
{
    if (!Widget::init()) {
        return false;
    }
    ignoreContentAdaptWithSize(false);
    setSize(CCSizeZero);
    setAnchorPoint(CCPointZero);
    return true;
}

void Layout::setClippingEnabled(bool enabled)
{
    m_bClippingEnabled = enabled;
}

bool Layout::hitTest(const CCPoint& worldPoint)
{
    const CCPoint local = convertToNodeSpace(worldPoint);
    return CCRect(0, 0, m_size.width, m_size.height).containsPoint(local);
}

const char* Layout::getDescription() const
{
    return "Layout";
}

void Layout::onSizeChanged()
{
    Widget::onSizeChanged();
    setContentSize(m_size);
}

Widget* Layout::createCloneInstance()
{
    return create();
}

void Layout::copySpecialProperties(Widget* model)
{
    if (auto* layout = dynamic_cast<Layout*>(model)) {
        setClippingEnabled(layout->isClippingEnabled());
    }
}

}  // namespace ui
}  // namespace engine
