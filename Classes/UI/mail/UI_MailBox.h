#ifndef CLASSES_UI_MAIL_UI_MAILBOX_H
#define CLASSES_UI_MAIL_UI_MAILBOX_H

#include <vector>

#include "Classes/UI/ReplyWait.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/data/DataSubject.h"
#include "Public/Packets/SocialPackets.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/GUI/ScrollView.h"

class UI_MailContent;

namespace engine {
namespace ui {
class Label;
}
}  // namespace engine

// True when a is listed before b: unread mails first, then the newer, then by ascending key B
// and key A, so that mails sent in the same second keep one order from redraw to redraw.
bool MailSortFunc(const Mail& a, const Mail& b);

// The mail box: the player's mails, unread first, each row with its read mark, date, title and
// sender. A tap on a row (not the end of a drag) opens the mail's content over the list. The box
// redraws from the mail data on every change of it.
class UI_MailBox : public UI_MainCCSLayer, public DataObserver {
public:
    static UI_MailBox* create();

    UI_MailBox();
    ~UI_MailBox() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void DataUpdate(DATA_SUBJECT_TYPE type, int code) override;

    void updateUI();
    void selectedItemEvent(engine::CCObject* sender, engine::ui::ListViewEventType type);
    void scrollEvent(engine::CCObject* sender, engine::ui::ScrollviewEventType type);
    void buttonBackTouched(engine::CCObject* sender, engine::ui::TouchEventType type);

    // Opens the mail of that row over the list; null for a row that is not there.
    UI_MailContent* openMail(int index);

    // The mails in the order of the rows.
    const std::vector<Mail>& getMails() const { return m_vMails; }
    engine::ui::ListView* getListView() const { return m_pListView; }

private:
    void fillRow(engine::ui::Widget* row, const Mail& mail);

    engine::ui::ListView* m_pListView;
    engine::ui::Label* m_pEmptyCaption;
    std::vector<Mail> m_vMails;
    bool m_bScrolled;
    // A claim is out until the mail data changes: its popups refuse another meanwhile.
    ReplyWait m_claim;
};

#endif
