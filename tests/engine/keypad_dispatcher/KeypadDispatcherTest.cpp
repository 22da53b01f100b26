/*
 * Checks how CCKeypadDispatcher delivers back and menu keys to registered delegates. Each
 * KeyRecorder writes "name.key" into one shared log, so every test can compare the order of
 * deliveries with a plain list. The cases cover delivery order, duplicate registrations, removing
 * a delegate that was never added or is null, reference counts, and registrations that change in
 * the middle of a dispatch. The dispatcher and every recorder are created with new and released in
 * TearDown.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/keypad_dispatcher/CCKeypadDispatcher.h"

using engine::CCKeypadDispatcher;

namespace {

using Log = std::vector<std::string>;

// A delegate that logs each key it receives and then runs onKey, so a test can change the
// registrations while a key is being dispatched.
class KeyRecorder : public engine::CCObject, public engine::CCKeypadDelegate {
public:
    KeyRecorder(std::string name, Log* log) : m_name(std::move(name)), m_log(log) {}

    void keyBackClicked() override { record("back"); }
    void keyMenuClicked() override { record("menu"); }

    // Runs after the key is logged; it stays empty unless a test sets it.
    std::function<void()> onKey;

private:
    void record(const char* key)
    {
        m_log->push_back(m_name + "." + key);
        if (onKey) {
            onKey();
        }
    }

    std::string m_name;
    // Not owned: it points at the fixture's log, which lives until after TearDown has released
    // every recorder.
    Log* m_log;
};

class KeypadDispatch : public ::testing::Test {
protected:
    // The dispatcher goes first, which drops the references its registrations hold; the pool is
    // then drained; the recorders' last references are the fixture's own and are dropped at the
    // end.
    void TearDown() override
    {
        dispatcher->release();
        engine::CCPoolManager::sharedPoolManager()->pop();
        for (KeyRecorder* recorder : recorders) {
            recorder->release();
        }
    }

    // Every recorder shares the fixture's log and is owned by the fixture until TearDown.
    KeyRecorder* recorder(const std::string& name)
    {
        recorders.push_back(new KeyRecorder(name, &log));
        return recorders.back();
    }

    CCKeypadDispatcher* dispatcher = new CCKeypadDispatcher();
    std::vector<KeyRecorder*> recorders;
    Log log;
};

TEST_F(KeypadDispatch, KeysReachTheDelegatesInOrderOfAddition)
{
    dispatcher->addDelegate(recorder("A"));
    dispatcher->addDelegate(recorder("B"));
    // Each key passes through all delegates before the next key is sent, and the result is true
    // because delegates are registered.
    EXPECT_TRUE(dispatcher->dispatchKeypadMSG(engine::kTypeBackClicked));
    EXPECT_TRUE(dispatcher->dispatchKeypadMSG(engine::kTypeMenuClicked));
    EXPECT_EQ(log, (Log{"A.back", "B.back", "A.menu", "B.menu"}));
}

TEST_F(KeypadDispatch, AddingTwiceAndRemovingOnceLeavesOneRegistration)
{
    KeyRecorder* a = recorder("A");
    dispatcher->addDelegate(a);
    // A second registration of the same delegate counts separately, and one removal takes out only
    // one of them, so A receives back once.
    dispatcher->addDelegate(a);
    EXPECT_EQ(dispatcher->getDelegateCount(), 2u);
    dispatcher->removeDelegate(a);
    EXPECT_EQ(dispatcher->getDelegateCount(), 1u);
    dispatcher->dispatchKeypadMSG(engine::kTypeBackClicked);
    EXPECT_EQ(log, (Log{"A.back"}));
}

TEST_F(KeypadDispatch, RemovingAStrangerOrNullChangesNothing)
{
    dispatcher->addDelegate(recorder("A"));
    // "Stranger" was never added, so removing it changes nothing, and null is ignored both when
    // adding and when removing.
    dispatcher->removeDelegate(recorder("Stranger"));
    dispatcher->removeDelegate(nullptr);
    dispatcher->addDelegate(nullptr);
    EXPECT_EQ(dispatcher->getDelegateCount(), 1u);
}

TEST_F(KeypadDispatch, ARegistrationKeepsItsDelegateAlive)
{
    KeyRecorder* a = recorder("A");
    dispatcher->addDelegate(a);
    engine::CCPoolManager::sharedPoolManager()->pop();
    // With the pool drained, a count of 2 means the fixture's own reference plus the one held by
    // the registration.
    EXPECT_EQ(a->retainCount(), 2u);
    dispatcher->removeDelegate(a);
    EXPECT_EQ(a->retainCount(), 1u);
}

TEST_F(KeypadDispatch, WithoutDelegatesAKeyReachesNobody)
{
    EXPECT_FALSE(dispatcher->dispatchKeypadMSG(engine::kTypeBackClicked));
}

TEST_F(KeypadDispatch, ADelegateMayRemoveItselfAndOthersWhileHandlingAKey)
{
    KeyRecorder* a = recorder("A");
    KeyRecorder* b = recorder("B");
    KeyRecorder* c = recorder("C");
    dispatcher->addDelegate(a);
    dispatcher->addDelegate(b);
    dispatcher->addDelegate(c);
    // This runs while A handles the key: it removes A itself and B, which has not been reached
    // yet, and it adds Late.
    a->onKey = [this, a, b] {
        dispatcher->removeDelegate(a);
        dispatcher->removeDelegate(b);
        dispatcher->addDelegate(recorder("Late"));
    };
    // With the pool emptied the dispatcher holds the handlers' only references: removing one
    // destroys it at once, in the middle of the dispatch.
    engine::CCPoolManager::sharedPoolManager()->pop();

    dispatcher->dispatchKeypadMSG(engine::kTypeBackClicked);
    EXPECT_EQ(log, (Log{"A.back", "C.back"})) << "removed ones are skipped, added ones wait";
    log.clear();
    dispatcher->dispatchKeypadMSG(engine::kTypeBackClicked);
    // On the next dispatch A and B are gone, and Late follows C in order of addition.
    EXPECT_EQ(log, (Log{"C.back", "Late.back"}));
}

}  // namespace
