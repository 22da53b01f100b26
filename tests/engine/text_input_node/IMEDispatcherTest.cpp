/*
 * Tests the process-wide CCIMEDispatcher through delegates that write every callback into a log
 * owned by the fixture. Only one delegate holds the keyboard at a time. A newcomer attaches only
 * if it agrees and the current holder agrees to let go, and the holder's detach notice comes
 * before the newcomer's attach notice. Text and deletes reach only the holder, while keyboard show
 * and hide notices go to every live delegate, newest first. Because the dispatcher outlives each
 * test, every test must end with no current delegate, which TearDown checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/text_input_node/CCIMEDispatcher.h"

namespace {

using engine::CCIMEDelegate;
using engine::CCIMEDispatcher;
using engine::CCIMEKeyboardNotificationInfo;
using Log = std::vector<std::string>;

// Writes every call into a shared log; agrees to attach and detach as told.
class RecordingDelegate : public CCIMEDelegate {
public:
    // The log is borrowed, not owned, so it must outlive the delegate. The fixture's member does,
    // since locals in the test body are destroyed before TearDown.
    RecordingDelegate(std::string name, Log* log) : m_name(std::move(name)), m_log(log) {}

    // Read by the two can-overrides below, so a test can make attaching or detaching refuse.
    bool canAttach = true;
    bool canDetach = true;

protected:
    bool canAttachWithIME() override { return canAttach; }
    bool canDetachWithIME() override { return canDetach; }
    void didAttachWithIME() override { record("attached"); }
    void didDetachWithIME() override { record("detached"); }
    void insertText(const char* text, int len) override
    {
        record("insert " + std::string(text, static_cast<size_t>(len)));
    }
    void deleteBackward() override { record("delete"); }
    void keyboardWillShow(CCIMEKeyboardNotificationInfo&) override { record("willShow"); }
    void keyboardDidHide(CCIMEKeyboardNotificationInfo&) override { record("didHide"); }

private:
    // Each entry is the delegate's name followed by the event, e.g. "second insert ab", so one log
    // shows both the order and the receiver.
    void record(const std::string& what) { m_log->push_back(m_name + " " + what); }

    std::string m_name;
    Log* m_log;
};

class IMEDispatcher : public ::testing::Test {
protected:
    void TearDown() override
    {
        EXPECT_EQ(dispatcher->getCurrentDelegate(), nullptr)
            << "destroyed delegates leave the dispatcher";
    }

    CCIMEDispatcher* dispatcher = CCIMEDispatcher::sharedDispatcher();
    Log log;
};

TEST_F(IMEDispatcher, OnlyTheAttachedDelegateGetsText)
{
    RecordingDelegate first("first", &log);
    RecordingDelegate second("second", &log);
    // This text is sent before any delegate is attached and is dropped. Later a zero length and a
    // null pointer are dropped too, so only "ab" and the delete reach the holder.
    dispatcher->dispatchInsertText("lost", 4);
    ASSERT_TRUE(second.attachWithIME());
    dispatcher->dispatchInsertText("ab", 2);
    dispatcher->dispatchInsertText("ignored", 0);
    dispatcher->dispatchInsertText(nullptr, 3);
    dispatcher->dispatchDeleteBackward();
    EXPECT_EQ(log, (Log{"second attached", "second insert ab", "second delete"}));
}

TEST_F(IMEDispatcher, SwitchingDetachesTheHolderFirst)
{
    RecordingDelegate first("first", &log);
    RecordingDelegate second("second", &log);
    ASSERT_TRUE(first.attachWithIME());
    ASSERT_TRUE(second.attachWithIME());
    EXPECT_EQ(dispatcher->getCurrentDelegate(), &second);
    EXPECT_EQ(log, (Log{"first attached", "first detached", "second attached"}));
    EXPECT_FALSE(first.detachWithIME()) << "only the holder can detach";
    EXPECT_TRUE(second.detachWithIME());
}

TEST_F(IMEDispatcher, RefusalsChangeNothing)
{
    RecordingDelegate holder("holder", &log);
    RecordingDelegate other("other", &log);
    other.canAttach = false;
    EXPECT_FALSE(other.attachWithIME());
    ASSERT_TRUE(holder.attachWithIME());

    other.canAttach = true;
    // While the holder refuses to detach, another delegate cannot take over even though it now
    // agrees to attach. Neither refusal adds anything to the log.
    holder.canDetach = false;
    EXPECT_FALSE(other.attachWithIME()) << "the holder keeps the keyboard";
    EXPECT_FALSE(holder.detachWithIME());
    EXPECT_EQ(dispatcher->getCurrentDelegate(), &holder);
    EXPECT_EQ(log, (Log{"holder attached"}));

    holder.canDetach = true;
    EXPECT_TRUE(holder.detachWithIME());
}

TEST_F(IMEDispatcher, ADestroyedHolderIsDroppedSilently)
{
    RecordingDelegate survivor("survivor", &log);
    {
        // When the holder is destroyed, the dispatcher is expected to clear its current delegate
        // without calling didDetachWithIME. Text sent afterwards has no receiver.
        RecordingDelegate gone("gone", &log);
        ASSERT_TRUE(gone.attachWithIME());
    }
    EXPECT_EQ(dispatcher->getCurrentDelegate(), nullptr);
    dispatcher->dispatchInsertText("x", 1);
    EXPECT_EQ(log, (Log{"gone attached"})) << "no detach notice, and the text is dropped";
    EXPECT_TRUE(survivor.attachWithIME());
    EXPECT_TRUE(survivor.detachWithIME());
}

// Destroys another delegate when the keyboard shows.
class DestroyingDelegate : public RecordingDelegate {
public:
    using RecordingDelegate::RecordingDelegate;
    // Owned here so the victim can be destroyed from inside the dispatcher's notification round.
    std::unique_ptr<RecordingDelegate> victim;

protected:
    void keyboardWillShow(CCIMEKeyboardNotificationInfo& info) override
    {
        // Records first, so middle's entry is in the log before the victim is destroyed.
        RecordingDelegate::keyboardWillShow(info);
        victim.reset();
    }
};

TEST_F(IMEDispatcher, KeyboardNotificationsReachEveryDelegateNewestFirst)
{
    RecordingDelegate oldest("oldest", &log);
    // The victim is created after oldest and before middle, so in newest-first order it would be
    // reached right after middle, which destroys it. The expected log shows it is skipped and the
    // round still reaches oldest.
    auto victim = std::make_unique<RecordingDelegate>("victim", &log);
    DestroyingDelegate middle("middle", &log);
    middle.victim = std::move(victim);
    RecordingDelegate newest("newest", &log);
    ASSERT_TRUE(oldest.attachWithIME());
    // Drops the attach notice so the log holds only keyboard notices.
    log.clear();

    CCIMEKeyboardNotificationInfo info;
    dispatcher->dispatchKeyboardWillShow(info);
    dispatcher->dispatchKeyboardDidHide(info);
    EXPECT_EQ(log, (Log{"newest willShow", "middle willShow", "oldest willShow", "newest didHide",
                        "middle didHide", "oldest didHide"}))
        << "a delegate destroyed during the round is not told";
    EXPECT_TRUE(oldest.detachWithIME());
}

}  // namespace
