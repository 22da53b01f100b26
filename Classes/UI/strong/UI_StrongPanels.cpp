/*
 * Builds the guide's tab panels: each concrete panel names its layout file and the list views to
 * fill with the groups they show. The shared init loads that layout, binds every named list and
 * fills each from the guide table. fillList makes one UI_StrongItem per matching row; setVisible
 * passes visibility and touch down to the lists and their items.
 */
#include "Classes/UI/strong/UI_StrongPanels.h"

#include <algorithm>
#include <utility>

#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/strong/UI_StrongItem.h"
#include "Classes/table/TableDefine.h"
#include "Public/TableRows.h"
#include "extensions/editor/GUI/ListView.h"

namespace {

const char* const kSingleListLayout = "ui_wybq_3.ExportJson";
const char* const kTwoListLayout = "ui_wybq_2.ExportJson";

// Runs init after construction is complete, so the virtual layoutFile and listsOfGroups it calls
// reach the concrete panel's overrides.
template <typename Panel>
Panel* Created()
{
    auto* panel = new Panel();
    return engine::autoreleasedIf(panel, panel->init());
}

}  // namespace

bool UI_StrongTabPanel::init()
{
    if (!Widget::init() || !loadLayout(layoutFile())) {
        return false;
    }
    // m_lists lines up with lists by index: list i is bound to name i and filled with group i. All
    // bindings are tried before any fill, and one failure fails init.
    const std::vector<ListOfGroup> lists = listsOfGroups();
    m_lists.assign(lists.size(), nullptr);
    bool bound = true;
    for (size_t i = 0; i < lists.size(); ++i) {
        bound &= BindWidget(m_pRootWidget, layoutFile(), lists[i].name, m_lists[i]);
    }
    if (!bound) {
        return false;
    }
    for (size_t i = 0; i < lists.size(); ++i) {
        fillList(m_lists[i], lists[i].group);
    }
    return true;
}

// The group's rows in ascending id order, however the file orders them; a gap in the ids loses no
// row, and a wild id costs nothing.
void UI_StrongTabPanel::fillList(engine::ui::ListView* list, int group)
{
    std::vector<std::pair<int, const FIELD*>> rows;
    ForEachTableRow(TABLE_STRONG, [&rows, group](const FIELD* row) {
        if (TableCellInt(TABLE_STRONG, row, UI_StrongItem::kGroupColumn) == group) {
            // Column 0 is the sort key; stable_sort keeps rows of equal id in table order.
            rows.emplace_back(TableCellInt(TABLE_STRONG, row, 0), row);
        }
    });
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
    for (const auto& [id, row] : rows) {
        UI_StrongItem* item = UI_StrongItem::create();
        if (item == nullptr) {
            continue;
        }
        // An item that cannot be made is skipped; the rest are added to the list, then given their
        // row.
        list->pushBackCustomItem(item);
        item->updateUI(RowAs<_DBC_T_STRONG>(row));
    }
}

void UI_StrongTabPanel::setVisible(bool visible)
{
    UIBase::setVisible(visible);
    setTouchEnabled(visible);
    for (engine::ui::ListView* list : m_lists) {
        list->setTouchEnabled(visible);
        engine::CCArray* items = list->getItems();
        // Items that are not UI_StrongItem are left alone; a list without items is skipped.
        for (unsigned i = 0; items != nullptr && i < items->count(); ++i) {
            if (auto* item = dynamic_cast<UI_StrongItem*>(items->objectAtIndex(i))) {
                item->setVisible(visible);
            }
        }
    }
}

UI_StrongOnePanel* UI_StrongOnePanel::create()
{
    return Created<UI_StrongOnePanel>();
}

const char* UI_StrongOnePanel::layoutFile() const
{
    return kSingleListLayout;
}

std::vector<UI_StrongTabPanel::ListOfGroup> UI_StrongOnePanel::listsOfGroups() const
{
    return {{"ListView_2", 1}};
}

UI_StrongTwoPanel* UI_StrongTwoPanel::create()
{
    return Created<UI_StrongTwoPanel>();
}

const char* UI_StrongTwoPanel::layoutFile() const
{
    return kTwoListLayout;
}

std::vector<UI_StrongTabPanel::ListOfGroup> UI_StrongTwoPanel::listsOfGroups() const
{
    return {{"ListView", 2}, {"ListView_2", 3}};
}

UI_StrongThreePanel* UI_StrongThreePanel::create()
{
    return Created<UI_StrongThreePanel>();
}

const char* UI_StrongThreePanel::layoutFile() const
{
    return kSingleListLayout;
}

std::vector<UI_StrongTabPanel::ListOfGroup> UI_StrongThreePanel::listsOfGroups() const
{
    return {{"ListView_2", 4}};
}
