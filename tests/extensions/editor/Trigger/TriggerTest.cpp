// Scene triggers: how a scene's "Triggers" are filed by event and by id, which conditions and
// actions are made, and what detect, done and removeAll do with them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cocoa/CCArray.h"
#include "extensions/editor/Json/DictionaryHelper.h"
#include "extensions/editor/Json/JsonDocument.h"
#include "extensions/editor/Reader/ObjectFactory.h"
#include "extensions/editor/Reader/SceneReader.h"
#include "extensions/editor/Trigger/TriggerBase.h"
#include "extensions/editor/Trigger/TriggerMng.h"
#include "extensions/editor/Trigger/TriggerObj.h"
#include "tests/extensions/editor/Reader/SceneTestSupport.h"

using contentkit::SceneObject;
using contentkit::SceneTrigger;
using engine::extension::BaseTriggerAction;
using engine::extension::BaseTriggerCondition;
using engine::extension::ObjectFactory;
using engine::extension::TriggerMng;
using engine::extension::TriggerObj;

namespace {

// What the test classes did, in order.
std::vector<std::string> g_calls;

// Holds when its object says "holds": true.
class TestCondition : public BaseTriggerCondition {
public:
    // The object factory calls this through the class's registered name. The new object is
    // autoreleased, so whoever keeps it must retain it.
    static engine::CCObject* createInstance() { return (new TestCondition())->autorelease(); }
    bool detect() override
    {
        // Records the condition's name, so tests can check which conditions ran and in what order.
        g_calls.push_back("detect " + m_name);
        return m_holds;
    }
    // A condition without "holds" reads as false, and the tests rely on that. Without "name", the
    // name is empty.
    void serialize(const rapidjson::Value& value) override
    {
        auto* typed = engine::extension::DictionaryHelper::shareHelper();
        m_holds = typed->getBooleanValue_json(value, "holds");
        const char* name = typed->getStringValue_json(value, "name", "");
        m_name = name;
    }
    // Records the removal, so removeAll can be seen reaching each condition.
    void removeAll() override { g_calls.push_back("remove " + m_name); }

private:
    bool m_holds = false;
    std::string m_name;
};

class TestAction : public BaseTriggerAction {
public:
    static engine::CCObject* createInstance() { return (new TestAction())->autorelease(); }
    void done() override { g_calls.push_back("done"); }
};

// Registering both names with the factory during static initialization lets trigger JSON refer to
// these classes by classname.
const ObjectFactory::TInfo conditionType("TestCondition", &TestCondition::createInstance);
const ObjectFactory::TInfo actionType("TestAction", &TestAction::createInstance);

class TriggerTest : public reader_test::SceneLoadTest {
protected:
    void SetUp() override
    {
        SceneLoadTest::SetUp();
        // g_calls is global, so it is cleared to keep one test's calls out of the next.
        g_calls.clear();
    }

    TriggerMng* manager() { return TriggerMng::getInstance(); }

    // Parses with rapidjson and hands the document to the manager. A parse error fails the test
    // and skips the manager call.
    void parse(const std::string& text)
    {
        rapidjson::Document document;
        document.Parse(text.c_str());
        ASSERT_FALSE(document.HasParseError());
        manager()->parse(document);
    }

    // Copies the triggers filed under an event into a vector. When get returns null because
    // nothing is filed under the event, the vector is empty.
    std::vector<TriggerObj*> filed(unsigned int eventId)
    {
        std::vector<TriggerObj*> found;
        engine::CCArray* triggers = manager()->get(eventId);
        for (unsigned int i = 0; triggers != nullptr && i < triggers->count(); ++i) {
            found.push_back(static_cast<TriggerObj*>(triggers->objectAtIndex(i)));
        }
        return found;
    }
};

// Event 3 is listed twice and -1 once. getEvents keeps the duplicate but drops -1, while the
// filing holds the trigger once under each of 3 and 5 and nothing under -1 cast to unsigned.
TEST_F(TriggerTest, ATriggerIsFiledOnceUnderEachOfItsEventsAndKeepsItsEventList)
{
    parse(R"({"Triggers": [{"id": 2, "events": [{"id": 3}, {"id": -1}, {"id": 3}, {"id": 5}]}]})");
    TriggerObj* trigger = manager()->getTriggerObj(2);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(*trigger->getEvents(), (std::vector<int>{3, 3, 5}));
    EXPECT_EQ(filed(3), std::vector<TriggerObj*>{trigger});
    EXPECT_EQ(filed(5), std::vector<TriggerObj*>{trigger});
    EXPECT_EQ(manager()->get(static_cast<unsigned int>(-1)), nullptr);
}

// Both triggers are filed under event 1 in file order, and the id lookup returns the later one.
TEST_F(TriggerTest, TwoTriggersWithOneIdAreBothFiledAndTheIdKeepsTheSecond)
{
    parse(R"({"Triggers": [{"id": 7, "events": [{"id": 1}]}, {"id": 7, "events": [{"id": 1}]}]})");
    const std::vector<TriggerObj*> triggers = filed(1);
    ASSERT_EQ(triggers.size(), 2u);
    EXPECT_NE(triggers[0], triggers[1]);
    EXPECT_EQ(manager()->getTriggerObj(7), triggers[1]);
}

// Of the conditions, only the two TestCondition entries are made: a missing class, an unknown
// class, a widget class and an action class are all skipped. Of the actions, only TestAction is
// made, and the bare 3 is skipped. Neither condition holds, so detect runs a, then b, and returns
// false.
TEST_F(TriggerTest, ConditionsAndActionsOfUnknownOrMissingClassesAreSkipped)
{
    parse(R"({"Triggers": [{"id": 1, "conditions": [
        {"classname": "TestCondition", "name": "a"}, {"name": "no class"},
        {"classname": "NoSuchCondition"}, {"classname": "Button"}, {"classname": "TestAction"},
        {"classname": "TestCondition", "name": "b"}],
      "actions": [{"classname": "TestAction"}, {"classname": "TestCondition"}, 3]}]})");
    TriggerObj* trigger = manager()->getTriggerObj(1);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->getConditions()->count(), 2u);
    EXPECT_EQ(trigger->getActions()->count(), 1u);
    EXPECT_FALSE(trigger->detect());
    EXPECT_EQ(g_calls, (std::vector<std::string>{"detect a", "detect b"}));
}

TEST_F(TriggerTest, DetectStopsAtTheFirstConditionThatHoldsAndDoneRunsEveryAction)
{
    // a does not hold and b does, so c is never asked. done runs both actions. Trigger 2 has no
    // conditions, so it detects true, and done records nothing.
    parse(R"({"Triggers": [
      {"id": 1, "conditions": [{"classname": "TestCondition", "name": "a"},
         {"classname": "TestCondition", "name": "b", "holds": true},
         {"classname": "TestCondition", "name": "c", "holds": true}],
       "actions": [{"classname": "TestAction"}, {"classname": "TestAction"}]},
      {"id": 2}]})");
    EXPECT_TRUE(manager()->getTriggerObj(1)->detect());
    manager()->getTriggerObj(1)->done();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"detect a", "detect b", "done", "done"}));

    g_calls.clear();
    TriggerObj* empty = manager()->getTriggerObj(2);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->detect());
    empty->done();
    EXPECT_TRUE(g_calls.empty());
}

// removeAll clears the event filing and each trigger's conditions, calling removeAll on every
// condition, while the id lookup still returns the same object.
TEST_F(TriggerTest, RemoveAllEmptiesTheFiledTriggersAndKeepsThemById)
{
    parse(R"({"Triggers": [{"id": 4, "events": [{"id": 8}],
      "conditions": [{"classname": "TestCondition", "name": "a"}]}]})");
    TriggerObj* trigger = manager()->getTriggerObj(4);
    ASSERT_NE(trigger, nullptr);
    manager()->removeAll();
    EXPECT_EQ(manager()->get(8), nullptr);
    EXPECT_EQ(manager()->getTriggerObj(4), trigger);
    EXPECT_EQ(trigger->getConditions()->count(), 0u);
    EXPECT_EQ(g_calls, std::vector<std::string>{"remove a"});
}

// Each load files a new trigger object under event 6, so two loads give two. The plain scene adds
// nothing, and no trigger has id 0.
TEST_F(TriggerTest, LoadingASceneTwiceFilesTwoTriggerObjectsAndASceneWithoutTriggersNone)
{
    SceneTrigger rule;
    rule.id = 3;
    rule.events = {6};
    rule.conditions = {"TestCondition"};
    rule.actions = {"TestAction"};
    ASSERT_TRUE(contentkit::WriteScene(content, "scene/rules.json", SceneObject{"root"}, {rule}));
    writeText("scene/plain.json", R"({"classname": "CCNode"})");
    auto* reader = engine::extension::SceneReader::sharedSceneReader();
    ASSERT_NE(reader->createNodeWithSceneFile("scene/rules.json"), nullptr);
    ASSERT_NE(reader->createNodeWithSceneFile("scene/rules.json"), nullptr);
    const std::vector<TriggerObj*> triggers = filed(6);
    ASSERT_EQ(triggers.size(), 2u);
    EXPECT_NE(triggers[0], triggers[1]);
    EXPECT_EQ(triggers[0]->getActions()->count(), 1u);

    ASSERT_NE(reader->createNodeWithSceneFile("scene/plain.json"), nullptr);
    EXPECT_EQ(filed(6).size(), 2u);
    EXPECT_EQ(manager()->getTriggerObj(0), nullptr);
}

}  // namespace
