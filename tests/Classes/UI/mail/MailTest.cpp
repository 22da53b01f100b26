// The mail box and a mail's popup: the order of the rows, their texts, what opening a mail marks,
// the prizes and their claim, and the roster check before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Classes/UI/UIMsgBox.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/UI_RewardItem.h"
#include "Classes/UI/mail/UI_MailBox.h"
#include "Classes/UI/mail/UI_MailContent.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/data/SocialData.h"
#include "Classes/table/TableDefine.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/Finger.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PacketBytes.h"
#include "tests/support/ReadableFrames.h"

namespace {

// The hero of every owned hero and every hero prize in these tests.
const int kHeroId = 1002;
// 2024-06-15 00:00:00 UTC.
const long long kJune15 = 1718409600;

// Zero-fills the whole field, then copies at most width bytes; bytes as long as the field leave no
// terminating NUL, which the full-name case relies on.
void Put(char* field, size_t width, const std::string& bytes)
{
    std::memset(field, 0, width);
    std::memcpy(field, bytes.data(), std::min(width, bytes.size()));
}

// A mail of the box, unread, kind 13 (the player's own title and text) unless told otherwise.
struct MailRecord {
    // The mail the box stores; the builders below change it in place and return the record for
    // chaining.
    Mail mail;

    MailRecord(long long time, int keyB = 1, int keyA = 0)
    {
        // Every prize slot starts at kind -1, so a mail built without prizes() has none.
        mail.m_ucCategory = 2;
        mail.m_llTime = time;
        mail.m_nIdB = keyB;
        mail.m_nIdA = keyA;
        mail.m_nKind = 13;
        for (DROP_ITEM_DEFINE& prize : mail.m_aItems) {
            prize.m_nKind = -1;
        }
    }
    MailRecord& read()
    {
        mail.m_ucRead = 1;
        return *this;
    }
    MailRecord& system(int id, int parameter = 0)
    {
        mail.m_nKind = 14;
        mail.m_nSysMailId = id;
        mail.m_nSysMailParam = parameter;
        return *this;
    }
    MailRecord& title(const std::string& bytes)
    {
        Put(mail.m_szTitle, Mail::TITLE_SIZE, bytes);
        return *this;
    }
    MailRecord& sender(const std::string& bytes)
    {
        Put(mail.m_szSenderName, Mail::NAME_SIZE, bytes);
        return *this;
    }
    MailRecord& text(const std::string& bytes)
    {
        mail.SetText(bytes);
        return *this;
    }
    // Claimable prizes, (kind, id, count) in slot order; kind -1 leaves a slot empty.
    MailRecord& prizes(const std::vector<DROP_ITEM_DEFINE>& items, int attachmentKind = 2)
    {
        // Attachment kind 2 by default; the tests treat kind 1 as not claimable. Items past
        // Mail::ITEMS are dropped, and slots past the list keep kind -1.
        mail.m_ucAttachFlag = 1;
        mail.m_ucAttachKind = static_cast<uint8_t>(attachmentKind);
        for (size_t slot = 0; slot < items.size() && slot < Mail::ITEMS; ++slot) {
            mail.m_aItems[slot] = items[slot];
        }
        return *this;
    }
};

DROP_ITEM_DEFINE Prize(int kind, int id = 1, int count = 1)
{
    DROP_ITEM_DEFINE prize;
    prize.m_nKind = kind;
    prize.m_nId = id;
    prize.m_nCount = count;
    return prize;
}

class MailTest : public screentest::ScreenFixture {
protected:
    bool writeSuiteContent(contentkit::ContentFolder& content) override
    {
        // The mail state is written only when the home state was.
        return contentkit::WriteState(content, "home") && contentkit::WriteState(content, "mail");
    }

    void Customise(tablefixture::TableTree& tree) override
    {
        tree = contentkit::ContentTables();
        // Row 1 has an icon, and row 3's two %d take the mail's parameter. Row 4's texts are bare
        // format specifiers, so seeing them unchanged shows they are not used as formats. Id 99
        // has no row.
        tree.Table(TABLE_SYSTEMMAIL)
            .Row({{0, "1"},
                  {1, "系统奖励"},
                  {2, "恭喜获得奖励"},
                  {3, "系统"},
                  {4, "ui/other/mail_system.png"}})
            .Row({{0, "3"}, {1, "签到"}, {2, "第%d天奖励%d"}, {3, "系统"}, {4, ""}})
            .Row({{0, "4"}, {1, "%s"}, {2, "%s"}, {3, "%d"}, {4, ""}});
        tree.Table(TABLE_DICT).Text("IDS_HeroCellFull_GetMailPrize", "英雄已满");
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Twenty places, so two hero prizes fit beside 18 owned heroes but not beside 19.
        player().m_sHeroBagPlaces = 20;
    }

    void TearDown() override { ScreenFixture::TearDown(); }

    // Takes the box and its touch group off the scene.
    static void dismiss(UI_MailBox* box) { box->getParent()->getParent()->removeFromParent(); }

    static PlayerInfo& player()
    {
        return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo;
    }
    static FriendMsgData* mails()
    {
        return Game::sharedGame()->GetDataCenter()->getFriendMsgData();
    }

    static void own(int heroes)
    {
        // Replaces the whole personal base data, not only its heroes, with heroes (1, 1) to (1,
        // heroes).
        PersonalBaseInfo base;
        for (int serial = 1; serial <= heroes; ++serial) {
            HeroDynamicData hero;
            hero.m_Guid = HeroGuid(1, serial);
            hero.m_nHeroId = kHeroId;
            hero.m_nLevel = 1;
            base.m_mapHeroes[hero.m_Guid] = hero;
        }
        Game::sharedGame()->GetDataCenter()->getPersonalBaseData()->setPersonalBaseData(base);
    }

    static void store(const std::vector<MailRecord>& records)
    {
        std::vector<Mail> list;
        for (const MailRecord& record : records) {
            list.push_back(record.mail);
        }
        // Replaces the stored mails with these, in this order.
        mails()->messageArray(list.data(), static_cast<int>(list.size()));
    }

    UI_MailBox* showBox(const std::vector<MailRecord>& records)
    {
        // Each call writes the layouts again and clears the recorded requests, so sent() sees only
        // what went out after the box was made.
        writeLayouts({"ui_mail.ExportJson", "ui_mail_vs.ExportJson", "ui_mail_xin.ExportJson",
                      "ui_wupin.ExportJson", "ui_tishijm_2.ExportJson"});
        store(records);
        requests().clear();
        UI_MailBox* box = UI_MailBox::create();
        if (box != nullptr) {
            // In a touch group, as the hub hosts its pages, so that a finger reaches the rows.
            engine::ui::TouchGroup* touches = engine::ui::TouchGroup::create();
            scene->addChild(touches);
            touches->addWidget(box);
            // A 0.1-second frame in which the box builds its rows.
            step(0.1);
        }
        return box;
    }

    // The mail's popup, opened over the box as a tap on its row would.
    UI_MailContent* open(UI_MailBox* box, const Mail& mail)
    {
        UI_MailContent* content = UI_MailContent::create();
        if (content != nullptr) {
            // The mail is set before the popup is added to the box, so the popup already has its
            // mail when it enters.
            content->setMail(mail);
            box->addChild(content);
        }
        return content;
    }

    static UI_MailContent* popupOn(UI_MailBox* box)
    {
        // Looks only at the box's direct children.
        engine::CCArray* children = box->getChildren();
        for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
            if (auto* content = dynamic_cast<UI_MailContent*>(children->objectAtIndex(i))) {
                return content;
            }
        }
        return nullptr;
    }

    static UIMsgBox* boxOn(UI_MailContent* content)
    {
        // Looks only at the popup's direct children.
        engine::CCArray* children = content->getChildren();
        for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
            if (auto* box = dynamic_cast<UIMsgBox*>(children->objectAtIndex(i))) {
                return box;
            }
        }
        return nullptr;
    }

    static std::string text(engine::ui::Widget* root, const char* name)
    {
        auto* label =
            dynamic_cast<engine::ui::Label*>(engine::ui::UIHelper::seekWidgetByName(root, name));
        // A missing or non-label widget reads "<no " plus its name and ">", which names the widget
        // in the failure.
        return label != nullptr ? label->getStringValue() : "<no " + std::string(name) + ">";
    }

    static bool visible(engine::ui::Widget* root, const char* name)
    {
        engine::ui::Widget* widget = engine::ui::UIHelper::seekWidgetByName(root, name);
        return widget != nullptr && widget->isVisible();
    }

    engine::ui::Widget* row(UI_MailBox* box, int index)
    {
        // Rows are the list view's items, in the box's display order.
        return box->getListView()->getItem(static_cast<unsigned>(index));
    }

    std::vector<ByteVector> sent(int packetId)
    {
        std::vector<ByteVector> bodies;
        for (const testing_support::SentFrame& frame : requests().frames()) {
            if (frame.id == packetId) {
                // Bodies come back in the order they were sent.
                bodies.emplace_back(frame.body.begin(), frame.body.end());
            }
        }
        return bodies;
    }

    int waitingEvents(int value) const
    {
        // The tests read nParam1 1 as the waiting indicator starting and 0 as it ending.
        return static_cast<int>(std::count_if(
            events.events.begin(), events.events.end(), [value](const EventDefine& event) {
                return event.index == EVENT_WAITING && event.nParam1 == value;
            }));
    }

    static ByteVector MailOperation(const Mail& mail, int operation)
    {
        // The expected CSMailOperate body: key B, time, operation and key A, in that order and at
        // those widths.
        return Bytes().i32(mail.m_nIdB).i64(mail.m_llTime).i32(operation).i32(mail.m_nIdA).data;
    }

    testing_support::Finger finger;
};

// The box lists unread mails first, the newest first, and mails of one second by their keys,
// whatever order the data holds them in.
TEST_F(MailTest, UnreadFirstThenNewestThenByKeysOnEverySort)
{
    // Four mails with distinct keys B. The expected order is the two unread mails at time 400 by
    // key B ascending (3, then 7), then the unread mail at 50, and last the read mail at 600, even
    // though it is the newest.
    const MailRecord unread50(50, 9), read600 = MailRecord(600, 1).read(), unread400b7(400, 7),
                                      unread400b3(400, 3);
    std::vector<MailRecord> records = {unread50, read600, unread400b7, unread400b3};
    // Sorted by key B first so that next_permutation, using the same comparison, walks all 24
    // orders before it returns false.
    std::sort(records.begin(), records.end(), [](const MailRecord& a, const MailRecord& b) {
        return a.mail.m_nIdB < b.mail.m_nIdB;
    });
    do {
        UI_MailBox* box = showBox(records);
        ASSERT_NE(box, nullptr);
        std::vector<std::pair<long long, int>> order;
        for (const Mail& mail : box->getMails()) {
            order.emplace_back(mail.m_llTime, mail.m_nIdB);
        }
        EXPECT_EQ(order,
                  (std::vector<std::pair<long long, int>>{{400, 3}, {400, 7}, {50, 9}, {600, 1}}));
        EXPECT_EQ(box->getListView()->getItems()->count(), 4u);
        // Unread rows show only the unread badge, and read rows only the read badge.
        EXPECT_TRUE(visible(row(box, 0), "pic_batton_weidu"));
        EXPECT_FALSE(visible(row(box, 0), "pic_batton_weidu_yidu"));
        EXPECT_TRUE(visible(row(box, 3), "pic_batton_weidu_yidu"));
        EXPECT_FALSE(visible(row(box, 3), "pic_batton_weidu"));
        dismiss(box);
    } while (std::next_permutation(
        records.begin(), records.end(),
        [](const MailRecord& a, const MailRecord& b) { return a.mail.m_nIdB < b.mail.m_nIdB; }));
}

TEST_F(MailTest, AnEmptyBoxShowsItsCaptionAndNoRows)
{
    UI_MailBox* box = showBox({});
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getListView()->getItems()->count(), 0u);
    EXPECT_TRUE(visible(box->getRootWidget(), "Label_s"));
    // A mail arriving while the box shows takes the caption away.
    mails()->addMessage(MailRecord(100).mail);
    // The list grows to one row without a new box being made.
    EXPECT_EQ(box->getListView()->getItems()->count(), 1u);
    EXPECT_FALSE(visible(box->getRootWidget(), "Label_s"));
}

// Rows show the date in the local time zone (UTC here), the system mail's table texts, and the
// player's own fields through the one rule for a peer's texts, never read as formats.
TEST_F(MailTest, RowsShowDatesTableTextsAndPeerTexts)
{
    struct Case {
        const char* name;
        MailRecord record;
        const char* title;
        const char* sender;
    };
    // Forty bytes of 'n' for the name field in the full-name case.
    const std::string fortyBytes(40, 'n');
    // kJune15 is midnight UTC, so every row's date label is the same day. Id 99 has no table row
    // and leaves the layout's "Title" and "Sender", row 4's "%s" and "%d" come through literally,
    // GBK bytes show as UTF-8, and each 0xff byte of neither encoding becomes '?'. The title
    // literal is split so that \xff does not take the b as another hex digit.
    const std::vector<Case> cases = {
        {"system mail", MailRecord(kJune15).system(1), "系统奖励", "系统"},
        {"system mail without a row keeps the layout's words", MailRecord(kJune15).system(99),
         "Title", "Sender"},
        {"table texts are data", MailRecord(kJune15).system(4), "%s", "%d"},
        {"a GBK sender", MailRecord(kJune15).title("Hi").sender(tablefixture::Gbk("张三")), "Hi",
         "张三"},
        {"a UTF-8 sender", MailRecord(kJune15).title("%s%n").sender("李四"), "%s%n", "李四"},
        {"a full name without its NUL", MailRecord(kJune15).title("x").sender(fortyBytes), "x",
         fortyBytes.c_str()},
        {"bytes of neither encoding",
         MailRecord(kJune15)
             .title("a\xff"
                    "b")
             .sender("\xff"),
         "a?b", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_MailBox* box = showBox({c.record});
        ASSERT_NE(box, nullptr);
        ASSERT_EQ(box->getListView()->getItems()->count(), 1u);
        EXPECT_EQ(text(row(box, 0), "Label_time"), "2024-06-15");
        EXPECT_EQ(text(row(box, 0), "Label_title"), c.title);
        EXPECT_EQ(text(row(box, 0), "Label_name"), c.sender);
        dismiss(box);
    }
}

TEST_F(MailTest, ThePopupShowsTheTextsAndOnlyMailThreeTakesItsParameter)
{
    struct Case {
        const char* name;
        MailRecord record;
        const char* title;
        const char* body;
    };
    // Parameter 8 fills both %d of system mail 3. System mail 4 keeps its "%s" title and body as
    // text, and the player's "%d for you" is not formatted either.
    const std::vector<Case> cases = {
        {"system mail 3 takes its parameter twice", MailRecord(1).system(3, 8), "签到",
         "第8天奖励8"},
        {"another system mail's text is data", MailRecord(1).system(4, 8), "%s", "%s"},
        {"the player's mail", MailRecord(1).title("Gift").text("%d for you"), "Gift", "%d for you"},
        {"a GBK text",
         MailRecord(1).title(tablefixture::Gbk("礼物")).text(tablefixture::Gbk("送你")), "礼物",
         "送你"},
    };
    // One empty box serves every case, and each case's popup is removed before the next one opens.
    UI_MailBox* box = showBox({});
    ASSERT_NE(box, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_MailContent* content = open(box, c.record.mail);
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(text(content->getLayoutRoot(), "Label_title"), c.title);
        EXPECT_EQ(text(content->getLayoutRoot(), "Label_s"), c.body);
        content->removeFromParent();
    }
}

// Empty slots (kind -1) stay empty; the others get a reward icon each. The claim button takes
// taps only for claimable prizes.
TEST_F(MailTest, PrizesFillTheirSlotsAndTheClaimButtonFollowsTheAttachment)
{
    UI_MailBox* box = showBox({});
    ASSERT_NE(box, nullptr);
    MailRecord mail(1);
    // Five slots of kinds 5, -1, 1, -1 and 0 (a hero), so slots 1, 3 and 5 are filled, counted
    // from one.
    mail.prizes({Prize(5, 100), Prize(-1), Prize(1, 1), Prize(-1), Prize(0, kHeroId)});
    UI_MailContent* content = open(box, mail.mail);
    ASSERT_NE(content, nullptr);
    std::vector<int> filled;
    for (int slot = 0; slot < UI_MailContent::kPrizeSlots; ++slot) {
        engine::CCArray* icons = content->getPrizeSlot(slot)->getChildren();
        for (unsigned i = 0; icons != nullptr && i < icons->count(); ++i) {
            // A slot is listed once per reward icon among its children, so two icons in one slot
            // would repeat its number.
            if (dynamic_cast<UI_RewardItem*>(icons->objectAtIndex(i)) != nullptr) {
                filled.push_back(slot + 1);
            }
        }
    }
    EXPECT_EQ(filled, (std::vector<int>{1, 3, 5}));
    auto* claim = dynamic_cast<engine::ui::Button*>(
        engine::ui::UIHelper::seekWidgetByName(content->getLayoutRoot(), "Button"));
    ASSERT_NE(claim, nullptr);
    EXPECT_TRUE(claim->isTouchEnabled());
    EXPECT_TRUE(claim->isBright());
    content->removeFromParent();

    MailRecord other(2);
    // With attachment kind 1 the button takes no touches.
    other.prizes({Prize(3, 500)}, 1);
    content = open(box, other.mail);
    ASSERT_NE(content, nullptr);
    claim = dynamic_cast<engine::ui::Button*>(
        engine::ui::UIHelper::seekWidgetByName(content->getLayoutRoot(), "Button"));
    EXPECT_FALSE(claim->isTouchEnabled()) << "attachment kind 1 is not claimable";
    // Calling the handler directly also sends nothing, so the check lives in the handler and not
    // only in the button's touch flag.
    content->buttonTouched(claim, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_TRUE(sent(CSMailOperate::PACKET_ID).empty());
}

// Every hero among the prizes needs a free place: two heroes at 19 of 20 places open the roster
// box and send nothing; at 18 the claim goes out with the waiting indicator and the popup closes.
TEST_F(MailTest, AClaimNeedsRoomForEveryHeroPrize)
{
    // Keys B 42 and A 7, read back through MailOperation; two hero prizes and one of kind 3.
    MailRecord mail(kJune15, 42, 7);
    mail.prizes({Prize(0, kHeroId), Prize(3, 100), Prize(0, kHeroId)});
    UI_MailBox* box = showBox({mail});
    ASSERT_NE(box, nullptr);

    // 19 owned heroes plus 2 prize heroes make 21 of 20 places.
    own(19);
    UI_MailContent* content = box->openMail(0);
    ASSERT_NE(content, nullptr);
    // The handler is called with no sender; the claim uses the popup's own mail.
    content->buttonTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    step(0.05);
    EXPECT_NE(boxOn(content), nullptr) << "the roster-full box";
    EXPECT_EQ(popupOn(box), content) << "the popup stays";
    EXPECT_TRUE(sent(CSMailOperate::PACKET_ID).empty());
    content->removeFromParent();

    // 18 plus 2 fills the 20 places exactly, which is allowed.
    own(18);
    content = box->openMail(0);
    ASSERT_NE(content, nullptr);
    content->buttonTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    step(0.05);
    EXPECT_EQ(popupOn(box), nullptr) << "a claim closes the popup";
    EXPECT_EQ(sent(CSMailOperate::PACKET_ID), std::vector<ByteVector>{MailOperation(
                                                  mail.mail, CSMailOperate::OP_TAKE_ATTACHMENTS)});
    // One waiting start for the claim.
    EXPECT_EQ(waitingEvents(1), 1);
    EXPECT_TRUE(mails()->hasNoReadMsg()) << "the mail stays unread until the server says";

    // Opened again while the claim is out, the mail's claim sends nothing more; once the mail
    // data changes (the server's answer) a claim goes out again.
    content = box->openMail(0);
    ASSERT_NE(content, nullptr);
    content->buttonTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(sent(CSMailOperate::PACKET_ID).size(), 1u);
    content->removeFromParent();
    // Storing the mail again changes the mail data; the waiting end follows only after a frame, as
    // the counts before and after the step show.
    store({mail});
    EXPECT_EQ(waitingEvents(0), 0);
    step(0.05);
    EXPECT_GE(waitingEvents(0), 1) << "the answer ends the waiting";
    content = box->openMail(0);
    ASSERT_NE(content, nullptr);
    content->buttonTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    EXPECT_EQ(sent(CSMailOperate::PACKET_ID).size(), 2u);
}

// An unread mail without prizes is marked read once, on the server and in the data; one with
// prizes stays unread.
TEST_F(MailTest, OpeningMarksAnUnreadMailWithoutPrizesOnce)
{
    MailRecord plain(100, 5, 6);
    MailRecord gifted(200, 8, 9);
    gifted.prizes({Prize(3, 100)});
    UI_MailBox* box = showBox({plain, gifted});
    ASSERT_NE(box, nullptr);

    // The gifted mail is the newer, so it stays first; opening it sends nothing.
    UI_MailContent* content = open(box, gifted.mail);
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(sent(CSMailOperate::PACKET_ID).empty());
    EXPECT_NE(box->getMails()[0].m_ucRead, 1) << "the gifted mail is still unread";
    content->removeFromParent();

    // The plain mail gets one OP_MARK_READ with its keys and time, and moves behind the gifted
    // mail, which is still unread.
    content = open(box, plain.mail);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(sent(CSMailOperate::PACKET_ID),
              std::vector<ByteVector>{MailOperation(plain.mail, CSMailOperate::OP_MARK_READ)});
    ASSERT_EQ(box->getMails().size(), 2u);
    EXPECT_EQ(box->getMails()[1].m_nIdB, 5) << "the read mail moves after the unread one";
    EXPECT_EQ(box->getMails()[1].m_ucRead, 1);
    // Leaving and entering again (the popup moved) marks nothing more.
    content->retain();
    // Retained across the removal so the popup is not freed while it is off the box; adding it
    // again makes it enter once more.
    content->removeFromParent();
    box->addChild(content);
    content->release();
    EXPECT_EQ(sent(CSMailOperate::PACKET_ID).size(), 1u);
}

// A tap on a row opens its mail; a drag over the rows that ends on one opens nothing.
TEST_F(MailTest, ATapOpensARowAndADragDoesNot)
{
    std::vector<MailRecord> records;
    for (int i = 0; i < 12; ++i) {
        // Twelve unread mails one second apart with keys B 1 to 12; the first is the newest and so
        // shows as row 0.
        records.emplace_back(1000 - i, i + 1);
    }
    // Row 0's mail carries prizes, so opening it marks nothing read.
    records[0].prizes({Prize(3, 500), Prize(5, 20)});
    UI_MailBox* box = showBox(records);
    ASSERT_NE(box, nullptr);
    testing_support::OffscreenGL::shared()->saveFrame("mail_box");
    // A real tap at the row's centre through the touch group, then a frame to dispatch it.
    finger.tap(testing_support::Finger::centreOf(row(box, 0)));
    frame();
    UI_MailContent* content = popupOn(box);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getMail().m_nIdB, box->getMails()[0].m_nIdB);
    frame();
    testing_support::OffscreenGL::shared()->saveFrame("mail_content");
    // A tap beside the panel closes the popup.
    finger.tap(engine::CCPoint(320, 60));
    frame();
    EXPECT_EQ(popupOn(box), nullptr);

    const engine::CCPoint start = testing_support::Finger::centreOf(row(box, 1));
    finger.down(start);
    // Eight moves of 12 points carry the finger 96 points up before it lifts.
    for (int i = 1; i <= 8; ++i) {
        finger.moveTo(engine::CCPoint(start.x, start.y + 12.0f * static_cast<float>(i)));
        frame();
    }
    finger.up(engine::CCPoint(start.x, start.y + 96));
    frame();
    EXPECT_EQ(popupOn(box), nullptr);
}

TEST_F(MailTest, BackPopsThePage)
{
    UI_MailBox* box = showBox({});
    ASSERT_NE(box, nullptr);
    box->buttonBackTouched(nullptr, engine::ui::TOUCH_EVENT_ENDED);
    step(0.02);
    // The first EVENT_POP_PANEL after the back button's release.
    const auto pop = std::find_if(events.events.begin(), events.events.end(),
                                  [](const EventDefine& e) { return e.index == EVENT_POP_PANEL; });
    ASSERT_NE(pop, events.events.end());
    EXPECT_EQ(pop->nParam1, 0);
}

}  // namespace

// A layout without the list or a popup without a prize slot gives no screen, and says why.
class MailBrokenLayoutTest : public MailTest {};

TEST_F(MailBrokenLayoutTest, MissingWidgetsGiveNoScreenAndALogLine)
{
    // The row and prize-icon layouts stay intact; only the box and popup layouts are cut.
    writeLayouts({"ui_mail_vs.ExportJson", "ui_wupin.ExportJson"});
    contentkit::ContentFolder content(folder.Path());
    contentkit::LayoutManifest box = *contentkit::FindManifest("ui_mail.ExportJson");
    // Index 1 of the box's widgets, the list that the log line names; the placements are cleared
    // along with it.
    box.widgets.erase(box.widgets.begin() + 1);
    box.placements.clear();
    ASSERT_TRUE(contentkit::LayoutFor(box).WriteTo(content));
    contentkit::LayoutManifest popup = *contentkit::FindManifest("ui_mail_xin.ExportJson");
    // The popup's last widget, item5 in the log line.
    popup.widgets.pop_back();
    popup.placements.clear();
    ASSERT_TRUE(contentkit::LayoutFor(popup).WriteTo(content));
    // Drops the cached file data so that create reads the cut layouts just written.
    engine::CCFileUtils::sharedFileUtils()->purgeCachedEntries();
    // Captures log output from here on so the two missing-widget lines can be checked.
    LogCapture capture;
    EXPECT_EQ(UI_MailBox::create(), nullptr);
    EXPECT_EQ(UI_MailContent::create(), nullptr);
    EXPECT_TRUE(capture.Contains("ui_mail.ExportJson has no ListView"));
    EXPECT_TRUE(capture.Contains("has no item5"));
}
