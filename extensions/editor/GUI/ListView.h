#ifndef EXTENSIONS_EDITOR_GUI_LISTVIEW_H
#define EXTENSIONS_EDITOR_GUI_LISTVIEW_H

#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/Reader/ObjectFactory.h"

namespace engine {
namespace ui {

enum ListViewEventType {
    // A touch began on an item.
    LISTVIEW_ONSELECTEDITEM_START = 0,
    // That touch ended or was cancelled.
    LISTVIEW_ONSELECTEDITEM_END = 1,
    // That touch moved.
    LISTVIEW_ONSELECTEDITEM_MOVED = 2,
};

enum ListViewGravity {
    // For vertical lists.
    LISTVIEW_GRAVITY_LEFT = 0,
    LISTVIEW_GRAVITY_RIGHT = 1,
    LISTVIEW_GRAVITY_CENTER_HORIZONTAL = 2,
    // For horizontal lists.
    LISTVIEW_GRAVITY_TOP = 3,
    LISTVIEW_GRAVITY_BOTTOM = 4,
    LISTVIEW_GRAVITY_CENTER_VERTICAL = 5,
};

typedef void (CCObject::*SEL_ListViewEvent)(CCObject* sender, ListViewEventType type);
#define listvieweventselector(_SELECTOR) static_cast<engine::ui::SEL_ListViewEvent>(&_SELECTOR)

// A scroll view whose children are items stacked in one direction with a fixed gap. Items are
// clones of a model widget or ready-made widgets; the list gives each the linear parameter that
// places it and sizes the content to fit them all. Changes only mark the list: it refreshes when
// it is next drawn, or at once through refreshView.
//
// Touches on an item report START, a MOVED for every move, then END; screens that act on END
// tell a tap from a drag of the list by the MOVED in between.
class ListView : public ScrollView {
public:
    ListView();
    ~ListView() override;

    static ListView* create();
    static CCObject* createInstance();
    static extension::ObjectFactory::TInfo Type;
    bool init() override;

    // Retains the model; null is ignored.
    void setItemModel(Widget* model);
    Widget* getItemModel() { return m_pModel; }

    // False without a model.
    bool pushBackDefaultItem();
    bool insertDefaultItem(int index);
    void pushBackCustomItem(Widget* item);
    // An index beyond the end appends; a negative one inserts first.
    void insertCustomItem(Widget* item, int index);
    // Out of range does nothing.
    void removeItem(int index);
    void removeAllItems();
    // Null when out of range.
    Widget* getItem(unsigned int index);
    CCArray* getItems() { return m_pItems; }
    // The item's place in the list, or -1 when it is not an item.
    int getIndex(Widget* item) const;

    void setGravity(ListViewGravity gravity);
    ListViewGravity getGravity() const { return m_eGravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return m_fItemsMargin; }
    // Vertical or horizontal; any other direction changes nothing.
    void setDirection(SCROLLVIEW_DIR direction) override;

    void refreshView();
    bool isRefreshNeeded() const { return m_bRefreshViewDirty; }

    int getCurSelectedIndex() const { return m_nCurSelectedIndex; }
    void setCurSelectedIndex(int index) { m_nCurSelectedIndex = index; }
    void addEventListenerListView(CCObject* target, SEL_ListViewEvent selector);

    void sortAllChildren() override;
    void interceptTouchEvent(int handleState, Widget* sender, const CCPoint& touchPoint) override;
    const char* getDescription() const override;

protected:
    void onSizeChanged() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;
    void copyClonedWidgetChildren(Widget* model) override;

private:
    void remedyLayoutParameter(Widget* item);
    void selectedItemEvent(ListViewEventType type);

    Widget* m_pModel = nullptr;
    ListViewGravity m_eGravity = LISTVIEW_GRAVITY_CENTER_HORIZONTAL;
    float m_fItemsMargin = 0;
    CCObject* m_pListViewEventListener = nullptr;
    SEL_ListViewEvent m_pfnListViewEventSelector = nullptr;
    int m_nCurSelectedIndex = 0;
    bool m_bRefreshViewDirty = true;
    CCArray* m_pItems = nullptr;
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_LISTVIEW_H
