#ifndef EXTENSIONS_EDITOR_GUI_LAYOUT_H
#define EXTENSIONS_EDITOR_GUI_LAYOUT_H

#include "extensions/editor/GUI/Widget.h"

namespace engine {
namespace ui {

// The container widget. Its node content size is its effective size, so its node space starts
// at its lower-left corner whatever its anchor. With clipping on, its rectangle bounds where
// its descendants can be touched.
class Layout : public Widget {
public:
    Layout();

    static Layout* create();
    bool init() override;

    virtual void setClippingEnabled(bool enabled);
    virtual bool isClippingEnabled() { return m_bClippingEnabled; }

    // Hit inside (0, 0, width, height) in node space, edges included.
    bool hitTest(const CCPoint& worldPoint) override;
    const char* getDescription() const override;

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    bool m_bClippingEnabled = false;
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_LAYOUT_H
