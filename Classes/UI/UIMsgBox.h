#ifndef CLASSES_UI_UIMSGBOX_H
#define CLASSES_UI_UIMSGBOX_H

#include "Classes/Game/EventHandler.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "base/DataTable.h"

namespace engine {
namespace ui {
class ImageView;
class Label;
}  // namespace ui
}  // namespace engine

// The listener of a message box's buttons: (the box, the button's tag).
typedef void (engine::CCObject::*SEL_MsgBoxButton)(engine::CCObject* sender, int tag);
#define msgboxbuttonselector(_SELECTOR) static_cast<SEL_MsgBoxButton>(&_SELECTOR)

// The modal message box. Its layout's buttons carry the tags 1, 2 and 3 and its prompt is the
// label tagged 4; its root swallows every other touch. Any button closes the box: the
// listener hears of it first, then the button's stored event is queued, then the box goes.
// The reward-result and confirmation variants fill their layouts through the fillers below.
class UIMsgBox : public UI_MainCCSLayer {
public:
    static const int kButtonCount = 3;
    static const int kPromptTag = 4;

    UIMsgBox();
    ~UIMsgBox() override;

    // A box of that layout, autoreleased; null when the layout cannot be read.
    static UIMsgBox* create(const char* layout);

    // Adds the box to a screen's widget, placed over the whole window wherever the screen lies.
    void showOn(engine::ui::Widget* parent, int zOrder);

    // Makes the game core's message boxes (the screen table's SCREEN_MSGBOX) with the layout,
    // prompt and stored button event they are opened with.
    static void registerScreen();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // False, with a log line, when the layout cannot be read.
    bool loadModel(const char* fileName);
    void setPrompt(const char* text);
    void addButtonTouchEventListener(engine::CCObject* target, SEL_MsgBoxButton selector);
    // Copies the event, queued when the button with that tag (1 to 3) is pressed.
    void setBtnGameEvent(int tag, const EventDefine& event);
    void buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    // Fillers of the reward and confirmation layouts.
    void handOfMidas(int first, int second);
    void dailyQuestsReward(int questId);
    void questsReward(int questId);
    void cdkeyReward();
    void openReward(int rewardId);
    void signinReward();
    // Draws one reward into an image and its number.
    void dailyQuestsSetData(int kind, int id, int count, engine::ui::ImageView* image,
                            engine::ui::Label* label);
    // The icon of one reward (autoreleased), or null for a kind that has none.
    static engine::ui::Widget* getRewardItem(int kind, int id, int count);

private:
    // Both quest kinds: the table, the columns of the two rewards and of the code in the row.
    void questRewardFromRow(int table, const FIELD* row, int firstColumn, int codeColumn);
    // The four rewards of an open-server or sign-in row, by slot.
    void slotRewardsFromRow(const FIELD* row, const char* titleKey);

    engine::ui::Widget* m_pBoxRoot;
    engine::ui::Label* m_pPromptLabel;
    engine::CCObject* m_pListenerTarget;
    SEL_MsgBoxButton m_pfnListener;
    EventDefine m_aBtnEvent[kButtonCount];
    bool m_aBtnEventSet[kButtonCount];
};

#endif
