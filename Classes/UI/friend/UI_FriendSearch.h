#ifndef CLASSES_UI_FRIEND_UI_FRIENDSEARCH_H
#define CLASSES_UI_FRIEND_UI_FRIENDSEARCH_H

#include <string>

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/data/DataSubject.h"

namespace engine {
namespace ui {
class LabelAtlas;
class TextField;
}  // namespace ui
}  // namespace engine

// The player search: the player's own displayed id, and a field for another player's. A number
// that names a player other than the player and his friends is searched for; the player found
// replaces the search with his card, and a player not found is said in a message box.
class UI_FriendSearch : public UI_MainCCSLayer, public DataObserver {
public:
    // A player's displayed id is his guid plus this.
    static constexpr int kDisplayedIdOffset = 80564646;

    static UI_FriendSearch* create();

    UI_FriendSearch();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void DataUpdate(DATA_SUBJECT_TYPE type, int code) override;

    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonSearchTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    // The dictionary key of the tip that refuses the typed text; empty when it may be searched,
    // and then the guid it names.
    static std::string refusal(const std::string& typed, int ownGuid, int& guid);

private:
    engine::ui::TextField* m_pSearchTextField;
    engine::ui::LabelAtlas* m_pSelfGuidLabel;
};

#endif
