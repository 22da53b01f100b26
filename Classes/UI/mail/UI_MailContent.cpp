/*
 * Shows one mail in a popup over the box. init loads the layout and binds its widgets, setMail
 * stores a copy, and onEnter draws that copy and, for an unread mail without attachments, marks it
 * read both on the server and in the friend-message data. A player mail shows its own title and
 * text, while a system mail takes both from its t_SystemMail row. The claim button works only for
 * prize attachments: a tap checks the hero roster, sends the claim, starts the box's shared wait
 * and closes. Every way out goes through close().
 */
#include "Classes/UI/mail/UI_MailContent.h"

#include <string>

#include "Classes/Game/Game.h"
#include "Classes/UI/ReplyWait.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/UI_CopySceneInfo.h"
#include "Classes/UI/UI_RewardItem.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/SocialData.h"
#include "Classes/network/NetWorkManager.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/Reader/GUIReader.h"

namespace {

const char* const kLayout = "ui/ui_mail_xin.ExportJson";
const char* const kRosterFullPrompt = "IDS_HeroCellFull_GetMailPrize";

// Values of m_nKind. Any other kind leaves both labels as the layout has them.
const int kKindPlayerMail = 13;
const int kKindSystemMail = 14;
// Attachment kind that can be claimed, and only when m_ucAttachFlag is 1.
const int kAttachmentPrizes = 2;
// t_SystemMail: the title and the text; the text of this mail takes its parameter twice.
const int kSystemTitleColumn = 1;
const int kSystemTextColumn = 2;
const int kParameterMail = 3;

// Reads one cell of a system-mail row and converts it through the word dictionary to UTF-8 for the
// labels.
std::string systemText(const FIELD* row, int column)
{
    return WordDictory::sharedWordDictory()->ToUTF8(TableCellText(TABLE_SYSTEMMAIL, row, column));
}

}  // namespace

UI_MailContent* UI_MailContent::create()
{
    auto* popup = new UI_MailContent();
    return engine::autoreleasedIf(popup, popup->init());
}

UI_MailContent::UI_MailContent()
    : m_pLayout(nullptr),
      m_pBack(nullptr),
      m_pPanel(nullptr),
      m_pClaim(nullptr),
      m_pTitle(nullptr),
      m_pText(nullptr),
      m_apSlots(),
      m_pClaimWait(nullptr)
{
}

UI_MailContent::~UI_MailContent() = default;

bool UI_MailContent::init()
{
    if (!engine::ui::Widget::init()) {
        return false;
    }
    // Without the layout there is nothing to bind, so creation fails before any widget is looked
    // up.
    m_pLayout = engine::extension::GUIReader::shareReader()->widgetFromJsonFile(kLayout);
    if (m_pLayout == nullptr) {
        SDK_Log("mail layout %s cannot be read: no mail shown", kLayout);
        return false;
    }
    addChild(m_pLayout);
    // The binds are chained with &= rather than &&, so every bind runs even after an earlier one
    // fails.
    bool bound = BindWidget(m_pLayout, kLayout, "button_back", m_pBack);
    bound &= BindWidget(m_pLayout, kLayout, "pic_back", m_pPanel);
    bound &= BindWidget(m_pLayout, kLayout, "Button", m_pClaim);
    bound &= BindWidget(m_pLayout, kLayout, "Label_title", m_pTitle);
    bound &= BindWidget(m_pLayout, kLayout, "Label_s", m_pText);
    // Slot names count from 1: slot 0 binds "item1", slot 1 binds "item2".
    for (int slot = 0; slot < kPrizeSlots; ++slot) {
        const std::string name = "item" + std::to_string(slot + 1);
        bound &= BindWidget(m_pLayout, kLayout, name.c_str(), m_apSlots[slot]);
    }
    if (!bound) {
        return false;
    }
    // The whole window closes the popup, except the panel, which keeps its taps.
    m_pLayout->setTouchEnabled(true);
    m_pLayout->addTouchEventListener(this, toucheventselector(UI_MailContent::bgTouched));
    m_pBack->addTouchEventListener(this, toucheventselector(UI_MailContent::buttonBackTouched));
    m_pPanel->setTouchEnabled(true);
    return true;
}

void UI_MailContent::setMail(const Mail& mail)
{
    m_mail = mail;
}

engine::ui::Widget* UI_MailContent::getPrizeSlot(int slot) const
{
    // An out-of-range slot gives null instead of reading past the array.
    return slot >= 0 && slot < kPrizeSlots ? m_apSlots[slot] : nullptr;
}

void UI_MailContent::onEnter()
{
    engine::ui::Widget::onEnter();
    updateUI();
    // A mail with attachments stays unread here. The read check keeps a second entry from sending
    // the flag again.
    if (m_mail.m_ucRead == 1 || m_mail.HasAttachments()) {
        return;
    }
    // Marked once: the copy says read from now on, whatever the server answers.
    m_mail.m_ucRead = 1;
    Game* game = Game::sharedGame();
    // The local entry is found by key B, the time and key A.
    game->GetNetworkManager()->askSetMailReadFlag(m_mail);
    game->GetDataCenter()->getFriendMsgData()->setMessageRead(m_mail.m_nIdB, m_mail.m_llTime,
                                                              m_mail.m_nIdA);
}

void UI_MailContent::onExit()
{
    engine::ui::Widget::onExit();
}

void UI_MailContent::DataUpdate(DATA_SUBJECT_TYPE /*type*/, int /*code*/) {}

void UI_MailContent::updateUI()
{
    // The claim listener is bound here rather than in init, so it is set again on every entry.
    m_pClaim->addTouchEventListener(this, toucheventselector(UI_MailContent::buttonTouched));
    if (m_mail.m_nKind == kKindPlayerMail) {
        m_pTitle->setText(PeerText(m_mail.m_szTitle, Mail::TITLE_SIZE));
        // The title is cut to the fixed title size and the text to its own length.
        m_pText->setText(PeerText(m_mail.m_szText, m_mail.GetText().size()));
    } else if (m_mail.m_nKind == kKindSystemMail) {
        // A system mail whose id has no table row keeps the layout's labels.
        if (const FIELD* row = GetSysMailCfg(m_mail.m_nSysMailId)) {
            m_pTitle->setText(systemText(row, kSystemTitleColumn));
            std::string text = systemText(row, kSystemTextColumn);
            if (m_mail.m_nSysMailId == kParameterMail) {
                text = FormatText(text, {m_mail.m_nSysMailParam, m_mail.m_nSysMailParam});
            }
            m_pText->setText(text);
        }
    }
    // The button is dimmed as well as disabled, so it does not look pressable.
    const bool claimable = hasClaimablePrizes();
    m_pClaim->setTouchEnabled(claimable);
    m_pClaim->setBright(claimable);
    for (int slot = 0; slot < kPrizeSlots; ++slot) {
        // Entering again draws the prizes anew, not twice.
        m_apSlots[slot]->removeAllChildrenWithCleanup(true);
        const DROP_ITEM_DEFINE& prize = m_mail.m_aItems[slot];
        // Kind -1 marks an empty slot, which stays blank after the clear above.
        if (prize.m_nKind == -1) {
            continue;
        }
        // An icon that fails init was never autoreleased, so it is deleted here and its slot stays
        // empty.
        auto* icon = new UI_RewardItem();
        if (!icon->init()) {
            delete icon;
            continue;
        }
        icon->autorelease();
        icon->setData(prize.m_nKind, prize.m_nId, prize.m_nCount);
        m_apSlots[slot]->addChild(icon);
    }
}

bool UI_MailContent::hasClaimablePrizes() const
{
    return m_mail.m_ucAttachFlag == 1 && m_mail.m_ucAttachKind == kAttachmentPrizes;
}

int UI_MailContent::heroPrizes() const
{
    int heroes = 0;
    for (const DROP_ITEM_DEFINE& prize : m_mail.m_aItems) {
        // Every slot is counted. The kind -1 of an empty slot never matches.
        heroes += prize.m_nKind == eRes_Hero ? 1 : 0;
    }
    return heroes;
}

void UI_MailContent::buttonTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type != engine::ui::TOUCH_EVENT_ENDED) {
        return;
    }
    PlayBack();
    if (!hasClaimablePrizes()) {
        return;
    }
    // While an earlier claim waits for its answer, the popup stays open and the tap does nothing.
    if (m_pClaimWait != nullptr && m_pClaimWait->waiting()) {
        SDK_Log("mail prizes: a claim is still out; this one waits for its answer");
        return;
    }
    const int heroes = heroPrizes();
    // When the roster lacks room, the roster-full box opens over the popup, no claim is sent and
    // the popup stays.
    if (heroes > 0 && !CanGetHeroPrize(heroes)) {
        return;
    }
    // The wait begins only when the request went out and the box supplied a wait. The popup closes
    // either way.
    if (Game::sharedGame()->GetNetworkManager()->askGetMailPrize(m_mail) &&
        m_pClaimWait != nullptr) {
        m_pClaimWait->begin(1);
    }
    close();
}

bool UI_MailContent::CanGetHeroPrize(int arriving)
{
    // The call returns true when the roster cannot take the heroes and it has opened its box,
    // hence the negation.
    return !UI_CopySceneInfo::offerWaysOutOfFullBag(
        this, this, msgboxbuttonselector(UI_MailContent::msgBoxEvent), arriving, kRosterFullPrompt,
        kBoxZOrder);
}

void UI_MailContent::msgBoxEvent(engine::CCObject* /*sender*/, int tag)
{
    // The box's button tag is passed on unchanged to choose the way out.
    UI_CopySceneInfo::openEnhanceFromFullBag(tag);
}

void UI_MailContent::bgTouched(engine::CCObject* /*sender*/, engine::ui::TouchEventType type)
{
    if (type == engine::ui::TOUCH_EVENT_ENDED) {
        close();
    }
}

void UI_MailContent::buttonBackTouched(engine::CCObject* /*sender*/,
                                       engine::ui::TouchEventType type)
{
    if (type == engine::ui::TOUCH_EVENT_ENDED) {
        close();
    }
}

void UI_MailContent::close()
{
    // The widget whose touch called here is still handling it: the tree stays until the frame
    // ends.
    retain();
    autorelease();
    removeFromParent();
}
