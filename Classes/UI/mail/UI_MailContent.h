#ifndef CLASSES_UI_MAIL_UI_MAILCONTENT_H
#define CLASSES_UI_MAIL_UI_MAILCONTENT_H

#include "Classes/data/DataSubject.h"
#include "Public/Packets/SocialPackets.h"
#include "extensions/editor/GUI/Widget.h"

class ReplyWait;

namespace engine {
namespace ui {
class Button;
class Label;
}  // namespace ui
}  // namespace engine

// One mail opened over the mail box: its title and text, up to five prizes and the claim
// button. It works on its own copy of the mail. Opening an unread mail without prizes marks it
// read; a claim checks that the hero roster has room for every hero among the prizes, asks the
// server for them and closes. A tap beside the panel or on back closes it too.
class UI_MailContent : public engine::ui::Widget, public DataObserver {
public:
    static const int kPrizeSlots = Mail::ITEMS;
    // The roster-full box stands over the popup.
    static const int kBoxZOrder = 1000;

    static UI_MailContent* create();

    UI_MailContent();
    ~UI_MailContent() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void DataUpdate(DATA_SUBJECT_TYPE type, int code) override;

    void setMail(const Mail& mail);
    // The box's wait for a claim's answer, which this popup starts and respects.
    void setClaimWait(ReplyWait* wait) { m_pClaimWait = wait; }
    const Mail& getMail() const { return m_mail; }

    void updateUI();
    // True when the roster takes `arriving` more heroes; otherwise opens the roster-full box.
    bool CanGetHeroPrize(int arriving);
    void msgBoxEvent(engine::CCObject* sender, int tag);
    void buttonTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void bgTouched(engine::CCObject* sender, engine::ui::TouchEventType type);
    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    engine::ui::Widget* getLayoutRoot() const { return m_pLayout; }
    engine::ui::Widget* getPrizeSlot(int slot) const;

private:
    bool hasClaimablePrizes() const;
    int heroPrizes() const;
    void close();

    Mail m_mail;
    engine::ui::Widget* m_pLayout;
    engine::ui::Widget* m_pBack;
    engine::ui::Widget* m_pPanel;
    engine::ui::Button* m_pClaim;
    engine::ui::Label* m_pTitle;
    engine::ui::Label* m_pText;
    engine::ui::Widget* m_apSlots[kPrizeSlots];
    ReplyWait* m_pClaimWait;
};

#endif
