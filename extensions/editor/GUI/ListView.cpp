/*
 * Keeps an ordered array of item widgets beside the scroll view's children and lays them out as a
 * linear stack. Each add or insert puts the item in the array first and then gives it its linear
 * parameter, because the margin depends on its index. Changes only set the dirty flag;
 * sortAllChildren then calls refreshView, which redoes every parameter, sets z orders by index and
 * sizes the inner container. Touches passed up from items are traced to the item under the inner
 * container and reported to one target-selector listener.
 */
#include "extensions/editor/GUI/ListView.h"

namespace engine {
namespace ui {

ListView::ListView() = default;

ListView::~ListView()
{
    m_pListViewEventListener = nullptr;
    m_pfnListViewEventSelector = nullptr;
    if (m_pItems) {
        m_pItems->removeAllObjects();
    }
    releaseIfSet(m_pItems);
    releaseIfSet(m_pModel);
}

ListView* ListView::create()
{
    auto* view = new ListView();
    return autoreleasedIf(view, view->init());
}

CCObject* ListView::createInstance()
{
    return create();
}

// Registers the name "ListView" so the class registry can build a list through createInstance.
extension::ObjectFactory::TInfo ListView::Type("ListView", &ListView::createInstance);

bool ListView::init()
{
    if (!ScrollView::init()) {
        return false;
    }
    assignRetained(m_pItems, CCArray::create());
    // Items stack top to bottom until setDirection picks the horizontal linear layout.
    setLayoutType(LAYOUT_LINEAR_VERTICAL);
    return true;
}

const char* ListView::getDescription() const
{
    return "ListView";
}

void ListView::setItemModel(Widget* model)
{
    // A null model leaves the earlier model in place.
    if (model) {
        assignRetained(m_pModel, model);
    }
}

// Items ----------------------------------------------------------------------------------------

bool ListView::pushBackDefaultItem()
{
    if (!m_pModel) {
        return false;
    }
    // Only clones are added; the model itself never becomes an item.
    pushBackCustomItem(m_pModel->clone());
    return true;
}

bool ListView::insertDefaultItem(int index)
{
    if (!m_pModel) {
        return false;
    }
    insertCustomItem(m_pModel->clone(), index);
    return true;
}

void ListView::pushBackCustomItem(Widget* item)
{
    if (!item) {
        return;
    }
    // The item must be in the array before remedyLayoutParameter, which reads its index to decide
    // whether it is first and gets no margin.
    m_pItems->addObject(item);
    remedyLayoutParameter(item);
    addChild(item);
    // The content size is recomputed by refreshView on the next sortAllChildren.
    m_bRefreshViewDirty = true;
}

// Callers count on an index past the end to add at the end rather than to write past the array.
void ListView::insertCustomItem(Widget* item, int index)
{
    if (!item) {
        return;
    }
    const unsigned int count = m_pItems->count();
    // Clamps the index: with 4 items, -3 becomes 0 and 10 becomes 4, an append.
    unsigned int at = index < 0 ? 0u : static_cast<unsigned int>(index);
    if (at > count) {
        at = count;
    }
    // Inserting at 0 leaves the old first item, now second, with a zero margin until refreshView
    // reruns remedyLayoutParameter over all items.
    m_pItems->insertObject(item, at);
    remedyLayoutParameter(item);
    addChild(item);
    m_bRefreshViewDirty = true;
}

void ListView::removeItem(int index)
{
    // A negative index gives no item, so nothing is removed.
    Widget* item = index < 0 ? nullptr : getItem(static_cast<unsigned int>(index));
    if (!item) {
        return;
    }
    // The items array keeps the item alive while it leaves the tree.
    removeChild(item, true);
    m_pItems->removeObject(item);
    m_bRefreshViewDirty = true;
}

// The content shrinks back with the items, so an empty list does not scroll over blank space.
void ListView::removeAllItems()
{
    removeAllChildren();
    m_pItems->removeAllObjects();
    m_bRefreshViewDirty = true;
}

Widget* ListView::getItem(unsigned int index)
{
    if (!m_pItems || index >= m_pItems->count()) {
        return nullptr;
    }
    return static_cast<Widget*>(m_pItems->objectAtIndex(index));
}

int ListView::getIndex(Widget* item) const
{
    if (!m_pItems || !item) {
        return -1;
    }
    // A not-found result is any index at or past count, which maps to -1.
    const unsigned int index = m_pItems->indexOfObject(item);
    return index < m_pItems->count() ? static_cast<int>(index) : -1;
}

void ListView::setGravity(ListViewGravity gravity)
{
    // An unchanged gravity does not mark the list for refresh.
    if (gravity == m_eGravity) {
        return;
    }
    m_eGravity = gravity;
    m_bRefreshViewDirty = true;
}

void ListView::setItemsMargin(float margin)
{
    // An exactly equal margin does not mark the list for refresh.
    if (margin == m_fItemsMargin) {
        return;
    }
    m_fItemsMargin = margin;
    m_bRefreshViewDirty = true;
}

void ListView::setDirection(SCROLLVIEW_DIR direction)
{
    switch (direction) {
        case SCROLLVIEW_DIR_VERTICAL:
            setLayoutType(LAYOUT_LINEAR_VERTICAL);
            break;
        case SCROLLVIEW_DIR_HORIZONTAL:
            setLayoutType(LAYOUT_LINEAR_HORIZONTAL);
            break;
        default:
            // Returning here skips ScrollView::setDirection as well, so the scroll direction and
            // layout stay in step.
            return;
    }
    ScrollView::setDirection(direction);
}

// The first item has no margin; every other one keeps the gap from the previous one. A list
// gravity that does not belong to the direction leaves the item's gravity as it was.
void ListView::remedyLayoutParameter(Widget* item)
{
    if (!item) {
        return;
    }
    const bool vertical = m_eDirection == SCROLLVIEW_DIR_VERTICAL;
    // In any other direction the item's parameter is left untouched.
    if (!vertical && m_eDirection != SCROLLVIEW_DIR_HORIZONTAL) {
        return;
    }
    auto* parameter =
        static_cast<LinearLayoutParameter*>(item->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
    const bool isNew = !parameter;
    if (isNew) {
        // A new parameter is attached only at the end, after its margin and gravity are filled in.
        parameter = LinearLayoutParameter::create();
    }
    // An item not in the array gives -1 and is treated as not first.
    const bool first = getIndex(item) == 0;
    if (vertical) {
        // With a margin of 10, the first item gets 0 and each later item a top margin of 10.
        parameter->setMargin(first ? MarginZero : Margin(0, m_fItemsMargin, 0, 0));
        switch (m_eGravity) {
            case LISTVIEW_GRAVITY_LEFT:
                parameter->setGravity(LINEAR_GRAVITY_LEFT);
                break;
            case LISTVIEW_GRAVITY_RIGHT:
                parameter->setGravity(LINEAR_GRAVITY_RIGHT);
                break;
            case LISTVIEW_GRAVITY_CENTER_HORIZONTAL:
                parameter->setGravity(LINEAR_GRAVITY_CENTER_HORIZONTAL);
                break;
            default:
                break;
        }
    } else {
        parameter->setMargin(first ? MarginZero : Margin(m_fItemsMargin, 0, 0, 0));
        switch (m_eGravity) {
            case LISTVIEW_GRAVITY_TOP:
                parameter->setGravity(LINEAR_GRAVITY_TOP);
                break;
            case LISTVIEW_GRAVITY_BOTTOM:
                parameter->setGravity(LINEAR_GRAVITY_BOTTOM);
                break;
            case LISTVIEW_GRAVITY_CENTER_VERTICAL:
                parameter->setGravity(LINEAR_GRAVITY_CENTER_VERTICAL);
                break;
            default:
                break;
        }
    }
    if (isNew) {
        item->setLayoutParameter(parameter);
    }
}

// Refresh --------------------------------------------------------------------------------------

void ListView::refreshView()
{
    const unsigned int count = m_pItems->count();
    // The gaps come first, one fewer than items: three items 40, 50 and 60 high with a margin of 5
    // give 2 × 5 + 150 = 160. The count > 0 guard keeps count - 1 from wrapping.
    float length = count > 0 ? (count - 1) * m_fItemsMargin : 0;
    for (unsigned int i = 0; i < count; ++i) {
        auto* item = static_cast<Widget*>(m_pItems->objectAtIndex(i));
        // Z order equals the index, so the children sort in list order.
        item->setZOrder(static_cast<int>(i));
        remedyLayoutParameter(item);
        // Any direction other than horizontal measures heights.
        length += m_eDirection == SCROLLVIEW_DIR_HORIZONTAL ? item->getSize().width
                                                            : item->getSize().height;
    }
    switch (m_eDirection) {
        case SCROLLVIEW_DIR_VERTICAL:
            // The cross size follows the view, so a size change also needs a refresh.
            setInnerContainerSize(CCSize(m_size.width, length));
            break;
        case SCROLLVIEW_DIR_HORIZONTAL:
            setInnerContainerSize(CCSize(length, m_size.height));
            break;
        default:
            break;
    }
    m_bRefreshViewDirty = false;
}

void ListView::sortAllChildren()
{
    // Refreshing after the base sort lays out every change made since the last one in a single
    // pass.
    ScrollView::sortAllChildren();
    if (m_bRefreshViewDirty) {
        refreshView();
    }
}

void ListView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    m_bRefreshViewDirty = true;
}

// Touches --------------------------------------------------------------------------------------

void ListView::addEventListenerListView(CCObject* target, SEL_ListViewEvent selector)
{
    // One listener at a time; a later call replaces the earlier one.
    m_pListViewEventListener = target;
    m_pfnListViewEventSelector = selector;
}

void ListView::selectedItemEvent(ListViewEventType type)
{
    if (m_pListViewEventListener && m_pfnListViewEventSelector) {
        (m_pListViewEventListener->*m_pfnListViewEventSelector)(this, type);
    }
}

void ListView::interceptTouchEvent(int handleState, Widget* sender, const CCPoint& touchPoint)
{
    ScrollView::interceptTouchEvent(handleState, sender, touchPoint);
    // State 1 is a move: it reports MOVED and leaves the selected index alone.
    if (handleState == 1) {
        selectedItemEvent(LISTVIEW_ONSELECTEDITEM_MOVED);
        return;
    }
    // The touched widget may lie deep inside an item: walk up to the item itself.
    Widget* widget = sender;
    while (widget) {
        CCNode* parent = widget->getParent();
        // Items are direct children of the inner container; a non-item child found there gives an
        // index of -1.
        if (parent == m_pInnerContainer) {
            m_nCurSelectedIndex = getIndex(widget);
            break;
        }
        // A parent that is not a Widget ends the walk, and the selected index keeps its earlier
        // value.
        widget = dynamic_cast<Widget*>(parent);
    }
    // State 0 is START; any state other than 0 or 1 is END.
    selectedItemEvent(handleState == 0 ? LISTVIEW_ONSELECTEDITEM_START
                                       : LISTVIEW_ONSELECTEDITEM_END);
}

// Cloning --------------------------------------------------------------------------------------

Widget* ListView::createCloneInstance()
{
    return create();
}

void ListView::copySpecialProperties(Widget* model)
{
    auto* list = dynamic_cast<ListView*>(model);
    // A model that is not a list copies nothing, not even the scroll view's properties.
    if (!list) {
        return;
    }
    ScrollView::copySpecialProperties(model);
    // The model is shared and retained, not cloned.
    setItemModel(list->m_pModel);
    setItemsMargin(list->m_fItemsMargin);
    setGravity(list->m_eGravity);
}

void ListView::copyClonedWidgetChildren(Widget* model)
{
    auto* list = dynamic_cast<ListView*>(model);
    if (!list) {
        return;
    }
    CCArray* items = list->getItems();
    for (unsigned int i = 0; i < items->count(); ++i) {
        // Each model item is cloned and pushed in order, so it gets its parameter and index as a
        // new item would.
        pushBackCustomItem(static_cast<Widget*>(items->objectAtIndex(i))->clone());
    }
}

}  // namespace ui
}  // namespace engine
