// The class registry: creators by class name, the first registration of a name winning, the
// legacy widget names and the property readers found by name.

#include <gtest/gtest.h>

#include "engine/cocoa/CCAutoreleasePool.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/GUI/PageView.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "extensions/editor/Reader/ObjectFactory.h"
#include "extensions/editor/Reader/WidgetReader/ButtonReader.h"
#include "extensions/editor/Reader/WidgetReader/ListViewReader.h"

using engine::CCObject;
using engine::extension::ObjectFactory;

namespace {

// Count calls to each creator; SetUp resets both before every test.
int firstMade = 0;
int secondMade = 0;

// Returns nullptr because only the count matters: it shows which creator the factory ran.
CCObject* makeFirst()
{
    ++firstMade;
    return nullptr;
}

CCObject* makeSecond()
{
    ++secondMade;
    return nullptr;
}

class ObjectFactoryTest : public testing::Test {
protected:
    // A fresh autorelease pool catches the objects the factory makes, and TearDown's pop releases
    // them.
    void SetUp() override
    {
        engine::CCPoolManager::sharedPoolManager()->push();
        firstMade = secondMade = 0;
    }
    void TearDown() override { engine::CCPoolManager::sharedPoolManager()->pop(); }

    // The factory is a process-wide instance, so registrations outlive each test. Test names use
    // unique "Test…" names to stay apart.
    ObjectFactory* factory = ObjectFactory::getInstance();
};

TEST_F(ObjectFactoryTest, TheFirstRegistrationOfANameWins)
{
    // Registering the same name again is ignored, so makeFirst stays the creator.
    factory->registerType(ObjectFactory::TInfo("TestFirstWins", &makeFirst));
    factory->registerType(ObjectFactory::TInfo("TestFirstWins", &makeSecond));
    factory->createObject("TestFirstWins");
    EXPECT_EQ(firstMade, 1);
    EXPECT_EQ(secondMade, 0);

    // Every widget class registered itself at start-up; registering "Button" again changes nothing.
    factory->registerType(ObjectFactory::TInfo("Button", &makeSecond));
    // A Button comes back and makeSecond never runs, so the built-in registration stands.
    EXPECT_NE(dynamic_cast<engine::ui::Button*>(factory->createObject("Button")), nullptr);
    EXPECT_EQ(secondMade, 0);
}

TEST_F(ObjectFactoryTest, AFailedLookupDoesNotBlockALaterRegistration)
{
    // A failed lookup returns nullptr and leaves no entry behind, so the registration below still
    // takes effect.
    EXPECT_EQ(factory->createObject("TestLateClass"), nullptr);
    EXPECT_FALSE(factory->isRegistered("TestLateClass"));
    factory->registerType(ObjectFactory::TInfo("TestLateClass", &makeFirst));
    factory->createObject("TestLateClass");
    EXPECT_EQ(firstMade, 1);
}

TEST_F(ObjectFactoryTest, NamesMakeTheirWidgetsAndLegacyNamesTheirModernClass)
{
    struct Case {
        const char* name;
        bool (*isKind)(CCObject*);
    };
    // The old names "Panel", "TextArea" and "TextButton" create Layout, Label and Button.
    const Case cases[] = {
        {"Panel", [](CCObject* o) { return dynamic_cast<engine::ui::Layout*>(o) != nullptr; }},
        {"TextArea", [](CCObject* o) { return dynamic_cast<engine::ui::Label*>(o) != nullptr; }},
        {"TextButton", [](CCObject* o) { return dynamic_cast<engine::ui::Button*>(o) != nullptr; }},
        {"ScrollView",
         [](CCObject* o) { return dynamic_cast<engine::ui::ScrollView*>(o) != nullptr; }},
        {"ListView", [](CCObject* o) { return dynamic_cast<engine::ui::ListView*>(o) != nullptr; }},
        {"PageView", [](CCObject* o) { return dynamic_cast<engine::ui::PageView*>(o) != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCObject* made = factory->createGUI(c.name);
        ASSERT_NE(made, nullptr);
        EXPECT_TRUE(c.isKind(made));
    }
    // createGUI finds nothing under "Widget", and createComponent finds nothing under "CCScene".
    EXPECT_EQ(factory->createGUI("Widget"), nullptr) << "no plain widget is registered";
    EXPECT_EQ(factory->createComponent("CCScene"), nullptr);
}

TEST_F(ObjectFactoryTest, ReadersAreSingletonsFoundOnlyAsReaders)
{
    // createInstance returns the same reader on every call, and the factory hands out that same
    // object under "ButtonReader".
    CCObject* first = engine::extension::ButtonReader::createInstance();
    EXPECT_EQ(engine::extension::ButtonReader::createInstance(), first);
    EXPECT_EQ(factory->createObject("ButtonReader"), first);
    // createWidgetReaderProtocol answers only to reader names, so a widget class name gives
    // nullptr.
    EXPECT_NE(factory->createWidgetReaderProtocol("ListViewReader"), nullptr);
    EXPECT_EQ(factory->createWidgetReaderProtocol("Button"), nullptr)
        << "a widget is no property reader";
    EXPECT_EQ(factory->createWidgetReaderProtocol("NoSuchReader"), nullptr);
}

TEST(VersionIntegerTest, VersionTextsTurnIntoNumbers)
{
    struct Case {
        const char* name;
        const char* version;
        int expected;
    };
    const Case cases[] = {
        {"current editor", "1.2.0.1", 1201},
        {"first current version", "0.2.5.0", 250},
        {"last legacy version", "0.2.4.9", 249},
        {"too short", "1.2.3", 0},
        {"text after a fourth dot is ignored", "1.2.3.4.5", 1234},
        {"two-digit part", "10.0.0.0", 10000},
        {"two-digit third part carries", "1.2.10.5", 1305},
        {"no dots", "1234567", 1234567 * 1000 + 123456 * 100 + 12345 * 10 + 1234},
        {"letters read as 0", "a.b.c.d.e", 0},
        {"huge parts saturate", "99999999999.0.0.0", 2147483647},
        {"huge negative parts saturate", "-99999999999.0.0.0", -2147483647 - 1},
    };
    // getVersionInteger is called on the shared reader instance, since the conversion is a member
    // of GUIReader.
    engine::extension::GUIReader* reader = engine::extension::GUIReader::shareReader();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(reader->getVersionInteger(c.version), c.expected);
    }
}

}  // namespace
