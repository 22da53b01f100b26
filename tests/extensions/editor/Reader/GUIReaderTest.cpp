// Loading layout files of the current format: every widget kind from a generated layout with its
// sheet, design size and timelines; the shared options and their defaults; list and page view
// children; and files that are missing or malformed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/cocoa/CCArray.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Action/ActionManager.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/CheckBox.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/LabelBMFont.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/LayoutParameter.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/GUI/PageView.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/Slider.h"
#include "extensions/editor/GUI/TextField.h"
#include "tests/extensions/editor/Reader/ReaderTestSupport.h"

using contentkit::Kind;
using contentkit::LayoutFile;
using engine::CCPoint;
using engine::CCSize;
using engine::extension::ActionManager;
using engine::ui::Widget;
using namespace engine::ui;

namespace {

// Whether the widget is of the class a kit kind is written as.
bool isOfKind(Widget* widget, Kind kind)
{
    // Kind::Widget falls through to the ImageView check, so a plain widget in the kit counts as
    // loaded only when it comes back as an image view.
    switch (kind) {
        case Kind::Widget:
        case Kind::ImageView:
            return dynamic_cast<ImageView*>(widget) != nullptr;
        case Kind::Layout:
            // A scroll view or page view also passes the Layout cast, so both are excluded here. A
            // file that wrote a container of the wrong class then fails instead of passing as a
            // plain layout.
            return dynamic_cast<Layout*>(widget) != nullptr &&
                   dynamic_cast<ScrollView*>(widget) == nullptr &&
                   dynamic_cast<PageView*>(widget) == nullptr;
        case Kind::Button:
            return dynamic_cast<Button*>(widget) != nullptr;
        case Kind::CheckBox:
            return dynamic_cast<CheckBox*>(widget) != nullptr;
        case Kind::Label:
            return dynamic_cast<Label*>(widget) != nullptr;
        case Kind::LabelAtlas:
            return dynamic_cast<LabelAtlas*>(widget) != nullptr;
        case Kind::LabelBMFont:
            return dynamic_cast<LabelBMFont*>(widget) != nullptr;
        case Kind::LoadingBar:
            return dynamic_cast<LoadingBar*>(widget) != nullptr;
        case Kind::Slider:
            return dynamic_cast<Slider*>(widget) != nullptr;
        case Kind::TextField:
            return dynamic_cast<TextField*>(widget) != nullptr;
        case Kind::ScrollView:
            // Excluding ListView keeps a list view from satisfying a ScrollView entry, so the two
            // kinds are told apart.
            return dynamic_cast<ScrollView*>(widget) != nullptr &&
                   dynamic_cast<ListView*>(widget) == nullptr;
        case Kind::ListView:
            return dynamic_cast<ListView*>(widget) != nullptr;
        case Kind::PageView:
            return dynamic_cast<PageView*>(widget) != nullptr;
    }
    // Reached only for a value outside the listed enumerators, which counts as no match.
    return false;
}

// All helpers used below (load, find, reader, writeText, currentFile, content, temp, files,
// director) come from reader_test::LayoutLoadTest; this fixture adds nothing.
class GUIReaderTest : public reader_test::LayoutLoadTest {};

TEST_F(GUIReaderTest, EveryWidgetKindLoadsWithItsSheetDesignSizeAndTimelines)
{
    // The design size 480x800 given here is checked after loading against both getFileDesignSize
    // and the root's size.
    LayoutFile file("ui/ui_every_kind.ExportJson", 480, 800);
    // Every kind except Kind::Widget, paired with the name that is looked up after loading.
    const std::vector<std::pair<Kind, const char*>> kinds = {
        {Kind::Button, "Button_ok"},         {Kind::CheckBox, "CheckBox_music"},
        {Kind::ImageView, "image_back"},     {Kind::Label, "Label_name"},
        {Kind::LabelAtlas, "atlas_gold"},    {Kind::LabelBMFont, "font_title"},
        {Kind::LoadingBar, "bar_exp"},       {Kind::Slider, "slider_volume"},
        {Kind::TextField, "field_name"},     {Kind::Layout, "Panel_inner"},
        {Kind::ScrollView, "scroll_heroes"}, {Kind::ListView, "list_mail"},
        {Kind::PageView, "page_cards"},
    };
    // Each widget is placed 50 higher than the last, so the 13 widgets sit at y = 10, 60, …, 610.
    float y = 10;
    // Action tags start at 1 and rise per widget: Button_ok gets 1 and CheckBox_music gets 2.
    // Those are the two keys the timelines below put their frames under.
    int actionTag = 1;
    for (const auto& kind : kinds) {
        contentkit::WidgetNode widget =
            reader_test::node(kind.first, kind.second, {10, y, 120, 40}, actionTag++);
        // Every widget gets the text "12". Only the atlas is checked against it at the end, where
        // it shows the atlas's character map was found.
        widget.text = "12";
        // A page view is given one Layout child so it has a page to load.
        if (kind.first == Kind::PageView) {
            widget.children.push_back(reader_test::node(Kind::Layout, "page_1", {0, 0, 120, 40}));
        }
        file.Root().children.push_back(widget);
        y += 50;
    }
    // One key frame at frame 0 with position (10, 10), shared by both timelines.
    contentkit::KeyFrame start;
    start.frame = 0;
    start.position = std::make_pair(10.0f, 10.0f);
    // Two timelines, "enter" and "quit", each holding the single start frame under one action tag
    // (1 and 2).
    file.Timelines().push_back({"enter", false, 0.1f, {{1, {start}}}});
    file.Timelines().push_back({"quit", false, 0.1f, {{2, {start}}}});
    // The fonts go into the content folder before the layout file is written.
    ASSERT_TRUE(contentkit::WriteFonts(content));
    ASSERT_TRUE(file.WriteTo(content));

    Widget* root = load(file.Path());
    ASSERT_NE(root, nullptr);
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.second);
        Widget* widget = find(root, kind.second);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(isOfKind(widget, kind.first));
    }
    // The reader keeps the folder of the last loaded file as the temp path plus "/ui/", with a
    // trailing slash.
    EXPECT_EQ(reader()->getFileFolder(), temp.path() + "/ui/");
    // The frame name is the layout's stem as a folder plus the widget name plus "_normal.png".
    // Finding it in the sprite frame cache shows the file's sheet was added during the load.
    const std::string frame = "ui_every_kind/Button_ok_normal.png";
    EXPECT_NE(
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(frame.c_str()),
        nullptr)
        << "the file's sheet is loaded";
    // The design size is kept per file path, so it is queried with the same path that was loaded.
    EXPECT_TRUE(reader()->getFileDesignSize(file.Path().c_str()).equals(CCSize(480, 800)));
    EXPECT_TRUE(root->getSize().equals(CCSize(480, 800)));

    // Both timelines are looked up by the layout's key in the shared ActionManager and in the
    // root's own manager.
    for (const char* name : {"enter", "quit"}) {
        SCOPED_TRACE(name);
        auto* shared = ActionManager::shareManager()->getActionByName(file.Key().c_str(), name);
        auto* own = root->getWidgetActionManager()->getActionByName(file.Key().c_str(), name);
        ASSERT_NE(shared, nullptr);
        ASSERT_NE(own, nullptr);
        EXPECT_NE(shared, own) << "each manager builds its own timelines";
    }
    // The static_cast relies on the kind loop above having found this name as a LabelAtlas.
    auto* atlas = static_cast<LabelAtlas*>(find(root, "atlas_gold"));
    EXPECT_STREQ(atlas->getStringValue(), "12") << "the character map loaded from the folder";
}

TEST_F(GUIReaderTest, AbsentOptionsTakeTheirDefaults)
{
    writeText("ui/defaults.ExportJson", currentFile(R"(
        {"classname": "Button", "options": {}},
        {"classname": "Button", "options": {"name": "green", "colorG": 0, "anchorPointX": 1}},
        {"classname": "Button", "options": {"name": "nulls", "colorR": null, "scaleX": null,
                                            "anchorPointX": null}},
        {"classname": "Button", "options": {"name": "opaque", "opacity": 300}},
        {"classname": "Layout", "options": {"name": "layout"}},
        {"classname": "ScrollView", "options": {"name": "scroll"}},
        {"classname": "ListView", "options": {"name": "list"}},
        {"classname": "PageView", "options": {"name": "page"}},
        {"classname": "Button", "options": {"name": "nolp", "layoutParameter": {"type": 0,
                                            "marginLeft": 9}}},
        {"classname": "Button", "options": {"name": "linear", "layoutParameter": {"type": 1,
                                            "gravity": 6, "marginDown": 5}}},
        {"classname": "Button", "options": {"name": "title", "textColorR": 10, "textColorB": 30}}
    )"));
    Widget* root = load("ui/defaults.ExportJson");
    ASSERT_NE(root, nullptr);

    // The first button has empty options and no name, so it is looked up under the name the reader
    // gives unnamed widgets.
    Widget* unnamed = find(root, "default");
    ASSERT_NE(unnamed, nullptr) << "a widget without a name is called \"default\"";
    const engine::ccColor3B white = unnamed->getColor();
    // Each channel is at most 255, so a sum of 765 means all three are 255.
    EXPECT_EQ(white.r + white.g + white.b, 3 * 255);
    EXPECT_EQ(unnamed->getOpacity(), 255) << "an absent opacity leaves the widget's own";
    // A button's anchor defaults to (0.5, 0.5) when no anchor key is present.
    EXPECT_TRUE(unnamed->getAnchorPoint().equals(CCPoint(0.5f, 0.5f)));
    EXPECT_FLOAT_EQ(unnamed->getScaleX(), 1) << "an absent scale leaves the widget's own";

    Widget* green = find(root, "green");
    // Only colorG is given, so red and blue stay 255. anchorPointX is 1 while Y keeps 0.5.
    EXPECT_EQ(green->getColor().r, 255);
    EXPECT_EQ(green->getColor().g, 0);
    EXPECT_EQ(green->getColor().b, 255);
    EXPECT_TRUE(green->getAnchorPoint().equals(CCPoint(1, 0.5f)));

    Widget* nulls = find(root, "nulls");
    // A key that is present with a null value reads as 0, unlike an absent key, which keeps the
    // widget's default.
    EXPECT_EQ(nulls->getColor().r, 0) << "a present null reads as 0";
    EXPECT_FLOAT_EQ(nulls->getScaleX(), 0);
    EXPECT_FLOAT_EQ(nulls->getAnchorPoint().x, 0);

    // The opacity is kept in one byte, so 300 becomes 300 & 0xFF = 44.
    EXPECT_EQ(find(root, "opaque")->getOpacity(), 300 & 0xFF);

    // Containers default to an anchor of (0, 0), unlike the buttons' (0.5, 0.5).
    for (const char* container : {"layout", "scroll", "list", "page"}) {
        SCOPED_TRACE(container);
        EXPECT_TRUE(find(root, container)->getAnchorPoint().equals(engine::CCPointZero));
    }

    // A layoutParameter of type 0 makes neither a linear nor a relative parameter; its marginLeft
    // of 9 goes nowhere.
    EXPECT_EQ(find(root, "nolp")->getLayoutParameter(LAYOUT_PARAMETER_LINEAR), nullptr);
    EXPECT_EQ(find(root, "nolp")->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE), nullptr);
    // Type 1 makes a linear parameter. Gravity 6 reads as LINEAR_GRAVITY_CENTER_HORIZONTAL, and
    // marginDown lands in the margin's bottom.
    auto* linear = dynamic_cast<LinearLayoutParameter*>(
        find(root, "linear")->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
    ASSERT_NE(linear, nullptr);
    EXPECT_EQ(linear->getGravity(), LINEAR_GRAVITY_CENTER_HORIZONTAL);
    EXPECT_FLOAT_EQ(linear->getMargin().bottom, 5);

    // Title colour channels default one by one: green is absent and becomes 255, while the given
    // red 10 and blue 30 stay.
    auto* title = static_cast<Button*>(find(root, "title"));
    EXPECT_EQ(title->getTitleColor().r, 10);
    EXPECT_EQ(title->getTitleColor().g, 255) << "an absent title channel is 255";
    EXPECT_EQ(title->getTitleColor().b, 30);
}

TEST_F(GUIReaderTest, LegacyClassNamesInTheCurrentFormatMakeTheirModernClasses)
{
    // Old class names written in a current-format file still create the modern classes and go
    // through their modern readers.
    writeText("ui/aliases.ExportJson", currentFile(R"(
        {"classname": "TextArea", "options": {"name": "area", "text": "hello"}},
        {"classname": "TextButton", "options": {"name": "button", "text": "go"}},
        {"classname": "Panel", "options": {"name": "panel", "width": 30, "height": 40}}
    )"));
    Widget* root = load("ui/aliases.ExportJson");
    ASSERT_NE(root, nullptr);
    auto* area = dynamic_cast<Label*>(find(root, "area"));
    ASSERT_NE(area, nullptr);
    EXPECT_STREQ(area->getStringValue(), "hello") << "configured by the label reader";
    auto* button = dynamic_cast<Button*>(find(root, "button"));
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->getTitleText(), "go") << "configured by the button reader";
    auto* panel = dynamic_cast<Layout*>(find(root, "panel"));
    ASSERT_NE(panel, nullptr);
    // The layout reader applying width 30 and height 40 shows that "Panel" reached it.
    EXPECT_TRUE(panel->getSize().equals(CCSize(30, 40))) << "configured by the layout reader";
}

TEST_F(GUIReaderTest, ListAndPageViewsTakeTheirChildrenAsItemsAndPages)
{
    // The list holds three children of three classes. The page view holds a button between two
    // layouts.
    writeText("ui/views.ExportJson", currentFile(R"(
        {"classname": "ListView", "options": {"name": "list", "width": 100, "height": 300,
                                              "direction": 1},
         "children": [
            {"classname": "Button", "options": {"name": "item_a"}},
            {"classname": "Label", "options": {"name": "item_b", "text": "b"}},
            {"classname": "Layout", "options": {"name": "item_c"}}]},
        {"classname": "PageView", "options": {"name": "pages", "width": 100, "height": 100},
         "children": [
            {"classname": "Layout", "options": {"name": "page_a"}},
            {"classname": "Button", "options": {"name": "not_a_page"}},
            {"classname": "Layout", "options": {"name": "page_b"}}]}
    )"));
    // Standard output is captured because the reader reports the child it drops from the page view
    // there.
    testing::internal::CaptureStdout();
    Widget* root = load("ui/views.ExportJson");
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_NE(root, nullptr);

    auto* list = dynamic_cast<ListView*>(find(root, "list"));
    ASSERT_NE(list, nullptr);
    // Every child of the list becomes an item whatever its class, in file order: a, b, c.
    ASSERT_EQ(list->getItems()->count(), 3u);
    const char* expected[] = {"item_a", "item_b", "item_c"};
    for (unsigned int i = 0; i < 3; ++i) {
        EXPECT_STREQ(list->getItem(i)->getName(), expected[i]);
    }

    auto* pages = dynamic_cast<PageView*>(find(root, "pages"));
    ASSERT_NE(pages, nullptr);
    // Only the two layouts become pages. Index 1 being page_b shows the button took no slot.
    ASSERT_EQ(pages->getPages()->count(), 2u);
    EXPECT_STREQ(static_cast<Widget*>(pages->getPages()->objectAtIndex(1))->getName(), "page_b");
    // The dropped child is named in the log.
    EXPECT_NE(log.find("not_a_page"), std::string::npos) << log;
}

TEST_F(GUIReaderTest, AMissingFileIsReportedByTheNameAsGiven)
{
    testing::internal::CaptureStdout();
    // No file was written under this name, so the load finds nothing to read.
    Widget* root = load("ui/none.ExportJson");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(root, nullptr);
    // The error line carries the name exactly as passed to load.
    EXPECT_NE(log.find("read json file[ui/none.ExportJson] error!"), std::string::npos) << log;
    EXPECT_EQ(log.find(temp.path()), std::string::npos) << "not the full path";
}

TEST_F(GUIReaderTest, AZeroDesignSizeIsReportedAndTheRootSizedFromWhatWasRead)
{
    // Written without currentFile so the design keys can be set directly: a width of 0 next to a
    // valid height of 300.
    writeText("ui/nodesign.ExportJson", R"({"version": "1.2.0.1", "designWidth": 0,
        "designHeight": 300, "widgetTree": {"classname": "Panel", "options": {}}})");
    testing::internal::CaptureStdout();
    Widget* root = load("ui/nodesign.ExportJson");
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(log.find("Read design size error!"), std::string::npos) << log;
    // When the design size is rejected, the stored size becomes 640x960, which the message calls
    // the window size.
    EXPECT_TRUE(reader()->getFileDesignSize("ui/nodesign.ExportJson").equals(CCSize(640, 960)))
        << "the window size is stored instead";
    // The root is still sized from the values read, 0 by 300, not from the stored fallback.
    EXPECT_TRUE(root->getSize().equals(CCSize(0, 300)));
}

// The file's text is parsed where it lies; it must read as a text of known length reads: a
// byte-order mark skipped, a NUL byte ending it, escapes decoded, the widgets keeping their own
// copies of the names once the text is gone.
TEST_F(GUIReaderTest, TheTextReadsAsATextOfKnownLength)
{
    // loads says whether a root is expected; a case that does not load must log "not valid JSON".
    struct Case {
        const char* name;
        std::string text;
        bool loads;
    };
    const std::string named = currentFile(
        R"({"classname": "Button", "options": {"name": "a\"b\u00e9\n", "text": "\u4e2d"}})");
    // A NUL ends the text where it stands. After the root, the junk that follows is ignored. In
    // place of the name's first character, or before the final "}}", it leaves the JSON unclosed,
    // so the file does not load.
    const std::vector<Case> cases = {
        {"a byte-order mark first", "\xEF\xBB\xBF" + named, true},
        {"a NUL byte after the root", named + std::string("\0{junk", 6), true},
        {"a NUL byte inside a name", std::string(named).replace(named.find("a\\"), 1, 1, '\0'),
         false},
        {"a NUL byte before the end of the tree", named.substr(0, named.size() - 2) + '\0' + "}}",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText("ui/text.ExportJson", c.text);
        // Each case rewrites the same path. Purging the cached entries makes the load read the new
        // text.
        files->purgeCachedEntries();
        testing::internal::CaptureStdout();
        Widget* root = load("ui/text.ExportJson");
        const std::string log = testing::internal::GetCapturedStdout();
        // ASSERT stops the case here so the lookups below never run on a null root.
        ASSERT_EQ(root != nullptr, c.loads) << log;
        if (!c.loads) {
            EXPECT_NE(log.find("not valid JSON"), std::string::npos) << log;
            continue;
        }
        // A lookup by the decoded name succeeds only if the widget kept its own copy of the name
        // after the text was released.
        auto* button = static_cast<Button*>(find(root, "a\"b\u00e9\n"));
        ASSERT_NE(button, nullptr);
        EXPECT_STREQ(button->getTitleText(), "\u4e2d");
    }
}

TEST_F(GUIReaderTest, MalformedLayoutsLoadWhatTheyCanAndNeverCrash)
{
    struct Case {
        const char* name;
        std::string text;
        bool loads;
        const char* logged;  // words of the line that says what was dropped; "" for none
    };
    // 400 nested Layout nodes, each opening a "children" array, followed by 400 "]}" closers that
    // balance them. This is expected to load with a line containing "deeper" in the log.
    const std::string deep = [] {
        std::string nodes;
        for (int i = 0; i < 400; ++i) {
            nodes += R"({"classname": "Layout", "options": {}, "children": [)";
        }
        for (int i = 0; i < 400; ++i) {
            nodes += "]}";
        }
        return nodes;
    }();
    // Cases that fail to load all break the file's top-level shape. Every other case must still
    // load, dropping or refusing only the bad part and naming it in the log.
    const std::vector<Case> cases = {
        {"not JSON", "{\"version\": ", false, "not valid JSON"},
        {"an array at the top", "[1, 2]", false, "not a JSON object"},
        {"no widget tree", R"({"version": "1.2.0.1"})", false, "widgetTree"},
        {"a tree that is a string", R"({"version": "1.2.0.1", "widgetTree": "x"})", false,
         "widgetTree"},
        {"a root of unknown class",
         R"({"version": "1.2.0.1", "widgetTree": {"classname": "Rocket"}})", false, "Rocket"},
        {"a child of unknown class", currentFile(R"({"classname": "Rocket", "options": {}})"), true,
         "Rocket"},
        {"a child without a class", currentFile(R"({"options": {}})"), true, "classname"},
        {"children that are no objects", currentFile(R"(1, "two", null, [])"), true, ""},
        {"options of wrong types", currentFile(R"({"classname": "Button", "options": {
            "name": 5, "width": "wide", "tag": 1.5, "visible": "yes", "layoutParameter": [],
            "normalData": "b.png", "colorR": "red", "opacity": {}}})"),
         true, ""},
        {"enumerations out of range", currentFile(R"({"classname": "ListView", "options": {
            "sizeType": 9, "direction": -4, "gravity": 77, "layoutType": 12, "colorType": 5,
            "layoutParameter": {"type": 1, "gravity": 1000}}})"),
         true, "out of"},
        {"a texture list of numbers", currentFile("", R"("textures": [1, null, "../../x.plist"],)"),
         true, "refused"},
        {"an image climbing out of the folder", currentFile(R"({"classname": "ImageView",
            "options": {"fileNameData": {"resourceType": 0, "path": "../../../etc/passwd"}}})"),
         true, "refused"},
        {"a version that is a number", R"({"version": 3, "widgetTree": {"classname": "Panel"}})",
         true, ""},
        {"a tree deeper than any layout", currentFile(deep), true, "deeper"},
        {"a custom property that is not JSON",
         currentFile(R"({"classname": "Widget", "options": {"customProperty": "{"}})"), true,
         "Widget"},
    };
    // One path per case, purged and rewritten as in the text cases above.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText("ui/bad.ExportJson", c.text);
        files->purgeCachedEntries();
        testing::internal::CaptureStdout();
        Widget* root = load("ui/bad.ExportJson");
        const std::string log = testing::internal::GetCapturedStdout();
        // EXPECT instead of ASSERT, so the log checks still run when the load result is wrong.
        EXPECT_EQ(root != nullptr, c.loads) << log;
        if (!c.loads) {
            // A file that does not load is reported by its name as given, like a missing file.
            EXPECT_NE(log.find("read json file[ui/bad.ExportJson] error!"), std::string::npos)
                << log;
        }
        // std::string::find("") returns 0, so cases whose logged words are "" put no demand on the
        // log.
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}

}  // namespace
