#ifndef CLASSES_UI_DAILYQUESTS_UI_QUESTITEMS_H
#define CLASSES_UI_DAILYQUESTS_UI_QUESTITEMS_H

#include <string>

#include "Classes/UI/UIBase.h"
#include "base/DataTable.h"

namespace engine {
namespace ui {
class Button;
class ImageView;
class Label;
class LabelAtlas;
}  // namespace ui
}  // namespace engine

struct DailyQuestItem;

// The rows of the quest screen, one quest each: icon, title, description, two rewards and the
// progress; a claim button while the reward can be taken, else a go button that jumps to where
// the quest is done. The holder tags each row with its quest id.
//
// A claim shows the waiting indicator and goes out once: the row sends nothing more until it is
// filled again (its quest changed) or the waiting ends (`claimAnswered`, or the indicator's
// time limit).
class UI_QuestItem : public UIBase {
public:
    // The buttons, by the tags the row gives them.
    enum ButtonTag {
        kGoTag = 1,
        kClaimTag = 2,
        kWaitTag = 3,
    };

    UI_QuestItem();
    ~UI_QuestItem() override;

    bool init() override;
    // The size of the row's layout; (0, 0) without one.
    virtual engine::CCSize getRowSize() const;

    // The claimable or in-progress look and the progress text.
    void changeState();
    void buttonEvent(engine::CCObject* sender, engine::ui::TouchEventType type);
    // The waiting that followed a claim has ended: a further claim may go out.
    void claimAnswered();
    // The waiting indicator gives up on an answer after its time limit, without a word.
    void onClaimWaitExpired(float elapsed);
    bool isClaimSent() const { return m_bClaimSent; }

    virtual bool isClaimable() const = 0;

protected:
    // Fills the icon, texts and rewards of a table row and applies the look.
    void fillFromRow(int tableId, const FIELD* row, int firstRewardColumn, bool countFromVip);
    // Hides the go button and keeps it from touches.
    void hideGoButton();
    // The quest's code in its row.
    virtual std::string code() const = 0;
    // Writes the progress text the code asks for; a code without one leaves it as laid out.
    virtual void showProgress(const std::string& code) = 0;
    virtual void sendClaim(int questId) = 0;
    virtual void jump(const std::string& code) = 0;

    engine::ui::ImageView* m_pIcon;
    engine::ui::Label* m_pTitle;
    engine::ui::Label* m_pDescription;
    engine::ui::Button* m_pGoButton;
    engine::ui::ImageView* m_pRewardPictures[2];
    engine::ui::Label* m_pRewardNumbers[2];
    engine::ui::LabelAtlas* m_pProgress;
    engine::ui::Label* m_pNote;
    engine::ui::ImageView* m_pGiftMark;
    engine::ui::Button* m_pClaimButton;
    engine::ui::Button* m_pWaitButton;
    bool m_bClaimSent;
};

// A daily quest: its row of t_DailyQuests and the player's record, read through the pointer the
// holder gives (refill the row whenever the player's records are rebuilt).
class UI_DailyQuestsItem : public UI_QuestItem {
public:
    UI_DailyQuestsItem();

    void initData(DailyQuestItem* record);
    bool isClaimable() const override;

protected:
    std::string code() const override;
    void showProgress(const std::string& code) override;
    void sendClaim(int questId) override;
    void jump(const std::string& code) override;

private:
    const FIELD* m_pRow;
    DailyQuestItem* m_pRecord;
};

// A growth quest: its row of t_Quests and the progress the player has made (0 without any).
class UI_GrowUpQuestsItem : public UI_QuestItem {
public:
    UI_GrowUpQuestsItem();

    bool init() override;
    void initData(int questId);
    bool isClaimable() const override;

protected:
    std::string code() const override;
    void showProgress(const std::string& code) override;
    void sendClaim(int questId) override;
    void jump(const std::string& code) override;

private:
    const FIELD* m_pRow;
    int m_nProgress;
};

#endif
