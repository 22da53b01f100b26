/*
 * Tests the nickname dialog and the welcome dialog that follows it, on the login fixture's tables,
 * layouts and recorded sound. The name rules are checked by calling the dialog's static checks
 * directly. The confirm path types into the text field, presses the button, and then reads events
 * through queued() and the sent packets through requests(). Server answers are injected with
 * TransformEvent and then frames are stepped. The welcome dialog is checked moment by moment as
 * its lines appear. Each shown() call clears earlier events and sounds, so every assertion sees
 * only what followed its own action.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Classes/UI/login/UIInputNickNameDlg.h"
#include "Classes/UI/login/UIInputNickNameNextDlg.h"
#include "Classes/data/PlayerData.h"
#include "Public/Packets/SessionPackets.h"
#include "base/PacketFactoryManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/TextField.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "tests/Classes/UI/LayerTouchSupport.h"
#include "tests/Classes/UI/login/LoginScreenFixture.h"
#include "tests/support/Finger.h"
#include "tests/support/content/ContentKit.h"

using logintest::Seen;
using logintest::Tip;

namespace {

// Concatenates the piece the given number of times; zero or fewer times gives an empty string.
std::string repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Notes the text field's reports.
class FieldListener : public engine::CCObject {
public:
    // Records each text-field report in arrival order, so a test can require exactly one attach
    // and nothing else.
    void heard(engine::CCObject*, engine::ui::TextFiledEventType type) { reports.push_back(type); }
    std::vector<engine::ui::TextFiledEventType> reports;
};

class NickNameDialogTest : public logintest::LoginScreenFixture {
protected:
    void SetUp() override
    {
        LoginScreenFixture::SetUp();
        // Stops here on a fatal failure in the base setup, so requests() is never called on a
        // half-built fixture.
        if (HasFatalFailure()) {
            return;
        }
        // Every request of these tests goes into memory, asked for or not.
        requests();
    }

    engine::ui::TextField* entry(UIInputNickNameDlg* dialog)
    {
        // Assumes the widget named "entry" is a TextField; any other widget under that name would
        // be misread.
        return static_cast<engine::ui::TextField*>(dialog->getWidgetByName("entry"));
    }

    std::string name(UIInputNickNameDlg* dialog) { return entry(dialog)->getStringValue(); }

    // Sends only the end phase to the handler the dialog type has. Anything that is not a
    // UIInputNickNameDlg is treated as the welcome dialog.
    void press(UI_MainCCSLayer* dialog, engine::ui::Widget* widget)
    {
        if (auto* first = dynamic_cast<UIInputNickNameDlg*>(dialog)) {
            first->buttonTouched(widget, engine::ui::TOUCH_EVENT_ENDED);
        } else {
            static_cast<UIInputNickNameNextDlg*>(dialog)->buttonEvent(
                widget, engine::ui::TOUCH_EVENT_ENDED);
        }
    }

    engine::ui::Widget* confirmButton(UIInputNickNameDlg* dialog)
    {
        return engine::ui::UIHelper::seekWidgetByTag(dialog->getRootWidget(),
                                                     UIInputNickNameDlg::kConfirmTag);
    }
};

TEST_F(NickNameDialogTest, NamesAreCheckedForWordsLengthAndWidthInThatOrder)
{
    const char* const kShort = "IDS_2013_0723_INPUTTOSHORT";
    const char* const kLong = "IDS_2013_0723_INPUTTOLONG";
    const char* const kWord = "IDS_2014_0910_HaseWordShield";
    struct Case {
        const char* name;
        std::string text;
        const char* fault;  // null: may be sent
    };
    const std::vector<Case> cases = {
        {"empty", "", kShort},
        {"three letters", "abc", kShort},
        {"four letters", "abcd", nullptr},
        {"sixteen letters", repeated("a", 16), nullptr},
        {"seventeen letters", repeated("a", 17), kLong},
        {"eight characters of three bytes", repeated("龙", 8), nullptr},
        {"nine characters of three bytes", repeated("龙", 9), kLong},
        {"forty bytes", repeated("a", 40), kLong},
        {"a forbidden word inside", "my badword1", kWord},
        {"a forbidden word that is also too short", "坏", kWord},
        // The word table holds an empty word too: it forbids nothing.
        {"a plain name beside an empty word", "Lancelot", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order of checks shows in the cases. "坏" is both one character long and forbidden,
        // yet it reports the word fault, so words are checked before length.
        const char* fault = UIInputNickNameDlg::FindNameFault(c.text);
        EXPECT_EQ(std::string(fault != nullptr ? fault : "none"),
                  std::string(c.fault != nullptr ? c.fault : "none"));
    }
}

TEST_F(NickNameDialogTest, WidthCountsCharactersAndBrokenBytesAreLeftOut)
{
    struct Case {
        const char* name;
        std::string text;
        int width;
        std::string whole;
    };
    // Each one-byte letter counts 1, and é, 龙 and the four-byte character count 2 each. So eight 龙
    // (width 16) pass and nine (width 18) are too long. Broken bytes still add to the width, while
    // WholeCharacters drops them.
    const std::vector<Case> cases = {
        {"letters", "abc", 3, "abc"},
        {"two- and three-byte characters", "é龙", 4, "é龙"},
        {"a four-byte character", "\xF0\x9F\x90\x89x", 3, "\xF0\x9F\x90\x89x"},
        {"a cut character at the end", "ab\xE9\xBE", 4, "ab"},
        {"a lone continuation byte",
         "a\x80"
         "b",
         3, "ab"},
        {"an overlong slash", "\xC0\xAF", 2, ""},
        {"a surrogate", "\xED\xA0\x80z", 3, "z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UIInputNickNameDlg::NameWidth(c.text), c.width);
        EXPECT_EQ(UIInputNickNameDlg::WholeCharacters(c.text), c.whole);
    }
}

TEST_F(NickNameDialogTest, ConfirmSendsTheCheckedNameOrShowsWhatIsWrong)
{
    struct Case {
        const char* name;
        std::string typed;
        std::string request;  // the name sent, empty: none
        Seen seen;
    };
    const std::vector<Case> cases = {
        {"a good name", "Lancelot", "Lancelot", {"wait 1"}},
        {"broken bytes left out", "Lance\xFFlot\xE9", "Lancelot", {"wait 1"}},
        {"too short", "abc", "", {Tip("IDS_2013_0723_INPUTTOSHORT")}},
        {"a forbidden word", "badwordking", "", {Tip("IDS_2014_0910_HaseWordShield")}},
        {"too wide", repeated("龙", 9), "", {Tip("IDS_2013_0723_INPUTTOLONG")}},
    };
    UIInputNickNameDlg* dialog = shown(UIInputNickNameDlg::create());
    ASSERT_NE(dialog, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so the frames read below hold only this press's request.
        requests().clear();
        entry(dialog)->setText(c.typed);
        press(dialog, confirmButton(dialog));
        EXPECT_EQ(queued(), c.seen);
        const std::vector<testing_support::SentFrame> frames = requests().frames();
        if (c.request.empty()) {
            EXPECT_TRUE(frames.empty());
        } else {
            ASSERT_EQ(frames.size(), 1u);
            const auto* sent = frames[0].as<CSInputNickName>();
            ASSERT_NE(sent, nullptr);
            EXPECT_EQ(sent->m_strNickName, c.request);
        }
    }
}

TEST_F(NickNameDialogTest, ARandomNameJoinsTheFirstPartOfOneRowAndTheSecondOfAnother)
{
    UIInputNickNameDlg* dialog = UIInputNickNameDlg::create();
    ASSERT_NE(dialog, nullptr);
    std::set<std::string> names{name(dialog)};
    // Two rows allow four joins. Collecting 201 names expects every one of them to turn up and
    // nothing else.
    for (int i = 0; i < 200; ++i) {
        dialog->randomName();
        names.insert(name(dialog));
    }
    EXPECT_EQ(names, (std::set<std::string>{"赵子龙", "赵Bu", "Lu子龙", "LuBu"}));
}

TEST_F(NickNameDialogTest, TheFieldsBackgroundOpensTheKeyboardThoughItSharesTheDicesTag)
{
    UIInputNickNameDlg* dialog = shown(UIInputNickNameDlg::create());
    ASSERT_NE(dialog, nullptr);
    engine::ui::Widget* back = dialog->getWidgetByName("back_shu");
    // The background and the dice share a tag. Pressing the background must open the keyboard
    // rather than roll a new name, which the unchanged "Lancelot" confirms.
    ASSERT_EQ(back->getTag(), dialog->getWidgetByName("random")->getTag());
    FieldListener listener;
    entry(dialog)->addEventListenerTextField(&listener,
                                             textfieldeventselector(FieldListener::heard));
    entry(dialog)->setText("Lancelot");

    press(dialog, back);
    step(0.05);
    EXPECT_EQ(name(dialog), "Lancelot");
    EXPECT_EQ(listener.reports, std::vector<engine::ui::TextFiledEventType>{
                                    engine::ui::TEXTFIELD_EVENT_ATTACH_WITH_IME});
    EXPECT_EQ(sound.calls, std::vector<std::string>{"effect sound/btnclick.wav"});
    // The listener lives on the stack, so it is detached before the test ends and the field cannot
    // call it afterwards.
    entry(dialog)->addEventListenerTextField(nullptr, nullptr);
}

TEST_F(NickNameDialogTest, TheServersAnswerKeepsOrClosesTheDialogAndOneWelcomeFollows)
{
    struct Case {
        const char* name;
        std::vector<std::pair<EVENT_INDEX_DEFINE, int>> answers;
        Seen seen;  // the answers themselves first
        bool closes;
    };
    const std::vector<Case> cases = {
        {"unavailable",
         {{EVENT_NICKNAME_RESULT, 1}},
         {"103:1,0", "wait 0", Tip("IDS_Nickname_Unavailable")},
         false},
        {"a result without a refusal", {{EVENT_NICKNAME_RESULT, 0}}, {"103:0,0"}, false},
        {"changed", {{EVENT_NICKNAME_CHANGED, 0}}, {"105:0,0", "wait 0", "104:0,0"}, true},
        {"changed twice",
         {{EVENT_NICKNAME_CHANGED, 0}, {EVENT_NICKNAME_CHANGED, 0}},
         {"105:0,0", "105:0,0", "wait 0", "104:0,0"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UIInputNickNameDlg* dialog = shown(UIInputNickNameDlg::create());
        ASSERT_NE(dialog, nullptr);
        // A closing dialog leaves its parent; the extra retain keeps it alive for the getParent
        // check.
        dialog->retain();
        for (const auto& [index, first] : c.answers) {
            game->TransformEvent(index, first, 0, 0);
        }
        // Time enough for the closing animation to finish before the events are read.
        step(1.5);
        EXPECT_EQ(queued(), c.seen);
        EXPECT_EQ(dialog->getParent() == nullptr, c.closes);
        // Removes a dialog that stayed open so the next case starts with only its own dialog, then
        // release balances the retain.
        dialog->removeFromParent();
        dialog->release();
    }
}

TEST_F(NickNameDialogTest, WithoutAClosingAnimationARepeatedAcceptanceStillWelcomesOnce)
{
    // A copy of the layout without timelines, so the dialog has no "quit" animation and must close
    // without one.
    contentkit::LayoutManifest bare = *contentkit::FindManifest("ui_chuangjianjuese_1.ExportJson");
    bare.timelines = {};
    contentkit::ContentFolder content(folder.Path());
    ASSERT_TRUE(contentkit::LayoutFor(bare).WriteTo(content));
    UIInputNickNameDlg* dialog = shown(UIInputNickNameDlg::create());
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->getAnimationByName("quit"), nullptr);
    game->TransformEvent(EVENT_NICKNAME_CHANGED, 0, 0, 0);
    game->TransformEvent(EVENT_NICKNAME_CHANGED, 0, 0, 0);
    step(0.1);
    // Two acceptances still give one "wait 0" and a single welcome event.
    EXPECT_EQ(queued(), (Seen{"105:0,0", "105:0,0", "wait 0", "104:0,0"}));
}

TEST_F(NickNameDialogTest, TheDialogSwallowsTouchesThatMissItsWidgets)
{
    auto* witness = new layertouch::TouchWitness();
    witness->init();
    witness->setTouchEnabled(true);
    // The witness sits beneath the dialog at z -1 and its only reference passes to the scene. With
    // the dialog shown, a tap on an empty corner must stop at the dialog and leave the count at 1.
    scene->addChild(witness, -1);
    witness->release();
    step(0.02);
    testing_support::Finger finger;
    const engine::CCPoint corner(3, 3);
    finger.tap(corner);
    ASSERT_EQ(witness->touches, 1) << "without the dialog the touch goes through";

    ASSERT_NE(shown(UIInputNickNameDlg::create()), nullptr);
    finger.tap(corner);
    EXPECT_EQ(witness->touches, 1);
}

// ---- Welcome

class WelcomeDialogTest : public NickNameDialogTest {
protected:
    static unsigned opacity(UIInputNickNameNextDlg* dialog, const char* name)
    {
        return dialog->getWidgetByName(name)->getOpacity();
    }
};

TEST_F(WelcomeDialogTest, LinesAppearEveryHalfSecondThenTheButtonWakesAndStartsTheStory)
{
    // The name is set before create, because the label is checked before the dialog is ever shown.
    game->GetDataCenter()->getPlayerData()->m_playerInfo.SetNickName("Lancelot");
    UIInputNickNameNextDlg* dialog = UIInputNickNameNextDlg::create();
    ASSERT_NE(dialog, nullptr);
    auto* button = static_cast<engine::ui::Button*>(dialog->getWidgetByName("Button_apple"));
    auto* nameLabel = static_cast<engine::ui::Label*>(dialog->getWidgetByName("Label_name"));
    EXPECT_EQ(std::string(nameLabel->getStringValue()), "Lancelot");
    shown(dialog, 0.01);

    struct Moment {
        double at;
        std::vector<const char*> lit;
        std::vector<const char*> dark;
        bool buttonEnabled;
    };
    // The lines light up at half-second steps. The button stays disabled until after the last
    // line, and is enabled by 1.6 seconds.
    const std::vector<Moment> moments = {
        {0.25, {"Label_1"}, {"Label_2", "Label_name", "Label_3"}, false},
        {0.75, {"Label_1", "Label_2", "Label_name"}, {"Label_3"}, false},
        {1.25, {"Label_1", "Label_2", "Label_name", "Label_3"}, {}, false},
        {1.6, {"Label_1", "Label_2", "Label_name", "Label_3"}, {}, true},
    };
    double now = 0.01;
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.at);
        // Steps only the time since the previous moment; now starts at the 0.01 already spent in
        // shown.
        step(moment.at - now);
        now = moment.at;
        for (const char* lit : moment.lit) {
            EXPECT_GT(opacity(dialog, lit), 0u) << lit;
        }
        for (const char* dark : moment.dark) {
            EXPECT_EQ(opacity(dialog, dark), 0u) << dark;
        }
        EXPECT_EQ(button->isEnabled(), moment.buttonEnabled);
    }

    dialog->retain();
    press(dialog, button);
    // A second press must not send a second story event: one event is expected, and the dialog
    // leaves the scene.
    press(dialog, button);
    step(1.0);
    EXPECT_EQ(queued(), (Seen{"98:100001,1"}));
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
}

TEST_F(WelcomeDialogTest, SnapshotsOfTheNameAndWelcomeDialogs)
{
    game->GetDataCenter()->getPlayerData()->m_playerInfo.SetNickName("Lancelot");
    struct Case {
        const char* frame;
        UI_MainCCSLayer* dialog;
    };
    const std::vector<Case> cases = {
        {"login_nickname", UIInputNickNameDlg::create()},
        {"login_welcome", UIInputNickNameNextDlg::create()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        ASSERT_NE(c.dialog, nullptr);
        // Two seconds lets the welcome lines and any opening animation finish before the frame is
        // drawn.
        shown(c.dialog, 2.0);
        frame();
        testing_support::OffscreenGL::shared()->saveFrame(c.frame);
        EXPECT_TRUE(screentest::drewSomething());
        // Removed so the next dialog's snapshot shows only itself.
        c.dialog->removeFromParent();
    }
}

}  // namespace
