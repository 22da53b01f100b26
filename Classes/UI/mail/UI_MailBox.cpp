/*
 * Lists the player's mails, rebuilt from the friend-message data whenever that data changes while
 * the screen is shown. Rows are sorted unread first, then newest first, then by the two ids, and
 * each row's index matches its mail in m_vMails. A tap that did not scroll opens a UI_MailContent
 * over the list. That content reports through this screen's m_claim, which DataUpdate marks
 * replied before it rebuilds the list and ends the server wait.
 */
#include "Classes/UI/mail/UI_MailBox.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/Game/Game.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/mail/UI_MailContent.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/SocialData.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "base/DateTime.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/Reader/GUIReader.h"

namespace {

const char* const kLayout = "ui_mail.ExportJson";
const char* const kRowLayout = "ui/ui_mail_vs.ExportJson";

// System mails take their title, sender and picture from the system-mail table, looked up by
// m_nSysMailId. Other mails show their own fields.
const int kKindSystemMail = 14;
// t_SystemMail: title, sender and picture.
const int kSystemTitleColumn = 1;
const int kSystemSenderColumn = 3;
const int kSystemPictureColumn = 4;

bool isRead(const Mail& mail)
{
    // Only the value 1 counts as read; any other value, 0 included, shows as unread.
    return mail.m_ucRead == 1;
}

std::string dateOf(long long seconds)
{
    const DateTime date(seconds, 0);
    char text[32];
    // Formats the date as year, then month and day padded to two digits. The 32-byte buffer holds
    // it with room to spare.
    std::snprintf(text, sizeof text, "%d-%02d-%02d", date.GetYear(), date.GetMonth(),
                  date.GetDay());
    return text;
}

void setLabel(engine::ui::Widget* row, const char* name, const std::string& text)
{
    // A row without the named label is left as it is.
    if (auto* label = FindWidget<engine::ui::Label>(row, name)) {
        label->setText(text);
    }
}

}  // namespace

bool MailSortFunc(const Mail& a, const Mail& b)
{
    // Unread comes first whatever the time. For example, an unread mail from last week sorts above
    // a read one from today.
    if (isRead(a) != isRead(b)) {
        return !isRead(a);
    }
    if (a.m_llTime != b.m_llTime) {
        return a.m_llTime > b.m_llTime;
    }
    // Ties in time fall to m_nIdB, then to m_nIdA, both ascending. Fully equal mails compare false
    // both ways, which keeps the order strict for std::sort.
    if (a.m_nIdB != b.m_nIdB) {
        return a.m_nIdB < b.m_nIdB;
    }
    return a.m_nIdA < b.m_nIdA;
}

UI_MailBox* UI_MailBox::create()
{
    auto* screen = new UI_MailBox();
    return engine::autoreleasedIf(screen, screen->init());
}

UI_MailBox::UI_MailBox() : m_pListView(nullptr), m_pEmptyCaption(nullptr), m_bScrolled(false) {}

UI_MailBox::~UI_MailBox() = default;

bool UI_MailBox::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    engine::ui::Button* back = nullptr;
    // All three widgets and the row layout must be found; any missing one makes init fail.
    bool bound = BindWidget(m_pRootWidget, kLayout, "button_back", back);
    bound &= BindWidget(m_pRootWidget, kLayout, "ListView", m_pListView);
    bound &= BindWidget(m_pRootWidget, kLayout, "Label_s", m_pEmptyCaption);
    // Read once per screen: the list clones it for every row.
    engine::ui::Widget* row =
        engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kRowLayout);
    if (!bound || row == nullptr) {
        return false;
    }
    back->addTouchEventListener(this, toucheventselector(UI_MailBox::buttonBackTouched));
    row->setTouchEnabled(true);
    m_pListView->setTouchEnabled(true);
    m_pListView->setItemModel(row);
    m_pListView->addEventListenerListView(this,
                                          listvieweventselector(UI_MailBox::selectedItemEvent));
    m_pListView->addEventListenerScrollView(this, scrollvieweventselector(UI_MailBox::scrollEvent));
    return true;
}

void UI_MailBox::onEnter()
{
    UI_MainCCSLayer::onEnter();
    // Observes before the first fill, so a change that arrives right after is not missed.
    BeginObserver(SUBJECT_FRIEND_MSG_DATA);
    updateUI();
}

void UI_MailBox::onExit()
{
    EndObserver(SUBJECT_FRIEND_MSG_DATA);
    UI_MainCCSLayer::onExit();
}

void UI_MailBox::DataUpdate(DATA_SUBJECT_TYPE type, int /*code*/)
{
    if (type != SUBJECT_FRIEND_MSG_DATA) {
        return;
    }
    // Marks the claim reply arrived before the rebuild, so the open content sees the wait as over.
    m_claim.replied();
    updateUI();
    Game::sharedGame()->endWaitingSeverResponse();
}

void UI_MailBox::updateUI()
{
    // The rows are cleared before m_vMails is refilled, so no row outlives the mail it showed.
    m_pListView->removeAllItems();
    Game::sharedGame()->GetDataCenter()->getFriendMsgData()->GetMessage(m_vMails);
    // The caption shows only when there are no mails at all.
    m_pEmptyCaption->setVisible(m_vMails.empty());
    std::sort(m_vMails.begin(), m_vMails.end(), MailSortFunc);
    for (const Mail& mail : m_vMails) {
        // A row that fails to clone ends the list there, so the rows kept still match m_vMails by
        // index.
        if (!m_pListView->pushBackDefaultItem()) {
            break;
        }
        fillRow(m_pListView->getItem(m_pListView->getItems()->count() - 1), mail);
    }
}

void UI_MailBox::fillRow(engine::ui::Widget* row, const Mail& mail)
{
    ShowWidget(FindWidget<engine::ui::Widget>(row, "pic_batton_weidu_yidu"), isRead(mail));
    ShowWidget(FindWidget<engine::ui::Widget>(row, "pic_batton_weidu"), !isRead(mail));
    setLabel(row, "Label_time", dateOf(mail.m_llTime));
    // Non-system mails are done after the title, sender and date; their picture stays the layout's
    // own.
    if (mail.m_nKind != kKindSystemMail) {
        setLabel(row, "Label_title", PeerText(mail.m_szTitle, Mail::TITLE_SIZE));
        setLabel(row, "Label_name", PeerText(mail.m_szSenderName, Mail::NAME_SIZE));
        return;
    }
    const FIELD* system = GetSysMailCfg(mail.m_nSysMailId);
    // A system mail with no config row keeps the layout's default title and sender.
    if (system == nullptr) {
        return;
    }
    WordDictory* words = WordDictory::sharedWordDictory();
    setLabel(row, "Label_title",
             words->ToUTF8(TableCellText(TABLE_SYSTEMMAIL, system, kSystemTitleColumn)));
    setLabel(row, "Label_name",
             words->ToUTF8(TableCellText(TABLE_SYSTEMMAIL, system, kSystemSenderColumn)));
    const char* picture = TableCellText(TABLE_SYSTEMMAIL, system, kSystemPictureColumn);
    auto* image = FindWidget<engine::ui::ImageView>(row, "pic_item");
    // An empty or null picture name leaves the row's default picture.
    if (image != nullptr && picture != nullptr && picture[0] != '\0') {
        image->loadTexture(picture);
    }
}

void UI_MailBox::selectedItemEvent(engine::CCObject* /*sender*/, engine::ui::ListViewEventType type)
{
    if (type == engine::ui::LISTVIEW_ONSELECTEDITEM_START) {
        // Each touch starts unscrolled. scrollEvent flags any movement, so a drag that ends on a
        // row does not open it.
        m_bScrolled = false;
        return;
    }
    if (type != engine::ui::LISTVIEW_ONSELECTEDITEM_END || m_bScrolled) {
        return;
    }
    openMail(m_pListView->getCurSelectedIndex());
}

UI_MailContent* UI_MailBox::openMail(int index)
{
    // Rejects indexes outside the mails, such as -1 when nothing is selected.
    if (index < 0 || index >= static_cast<int>(m_vMails.size())) {
        return nullptr;
    }
    UI_MailContent* content = UI_MailContent::create();
    if (content == nullptr) {
        return nullptr;
    }
    // Opening may mark the mail read, which rebuilds the rows while the tapped one still handles
    // its touch: it stays until the frame ends.
    if (engine::ui::Widget* row = m_pListView->getItem(index)) {
        row->retain();
        row->autorelease();
    }
    content->setMail(m_vMails[index]);
    // The content reports its claim through m_claim, which lives as long as this screen, its
    // parent.
    content->setClaimWait(&m_claim);
    addChild(content);
    return content;
}

void UI_MailBox::scrollEvent(engine::CCObject* /*sender*/, engine::ui::ScrollviewEventType /*type*/)
{
    m_bScrolled = true;
}

void UI_MailBox::buttonBackTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    // The back sound plays before the panel pops.
    PlayBack();
    Game::sharedGame()->TransformEvent(EVENT_POP_PANEL, 0, 0, 0);
}
