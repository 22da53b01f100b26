#ifndef CLASSES_UI_STRONG_UI_STRONGPANELS_H
#define CLASSES_UI_STRONG_UI_STRONGPANELS_H

#include <vector>

#include "Classes/UI/UIBase.h"

namespace engine {
namespace ui {
class ListView;
}
}  // namespace engine

// A tab of the grow-stronger guide: lists of the guide's suggestions, each list the rows of one
// group of the guide's table in ascending id order. A hidden tab takes no touch, nor do its rows.
class UI_StrongTabPanel : public UIBase {
public:
    bool init() override;
    void setVisible(bool visible) override;

    // The panel's lists, in the order the panel names them.
    const std::vector<engine::ui::ListView*>& getLists() const { return m_lists; }

protected:
    struct ListOfGroup {
        const char* name;
        int group;
    };

    virtual const char* layoutFile() const = 0;
    virtual std::vector<ListOfGroup> listsOfGroups() const = 0;

private:
    void fillList(engine::ui::ListView* list, int group);

    std::vector<engine::ui::ListView*> m_lists;
};

// The first tab: the suggestions of group 1.
class UI_StrongOnePanel : public UI_StrongTabPanel {
public:
    static UI_StrongOnePanel* create();

protected:
    const char* layoutFile() const override;
    std::vector<ListOfGroup> listsOfGroups() const override;
};

// The second tab: two lists, of groups 2 and 3.
class UI_StrongTwoPanel : public UI_StrongTabPanel {
public:
    static UI_StrongTwoPanel* create();

protected:
    const char* layoutFile() const override;
    std::vector<ListOfGroup> listsOfGroups() const override;
};

// The third tab: the suggestions of group 4, in the first tab's layout.
class UI_StrongThreePanel : public UI_StrongTabPanel {
public:
    static UI_StrongThreePanel* create();

protected:
    const char* layoutFile() const override;
    std::vector<ListOfGroup> listsOfGroups() const override;
};

#endif
