/*
 * Checks the content kit's layout writer and its layout check by reading back what the kit
 * produces. Manifests are first checked on their own (unique names, parents listed before
 * children, every state's layouts found). Each manifest's layout is then written into the
 * fixture's folder, parsed with rapidjson and matched against the manifest's widgets, textures,
 * sprite-sheet frames and timelines. The placement tests run LayoutFaults over every manifest and
 * over small hand-built manifests, and measure chosen screens directly. The rest write hand-built
 * LayoutFile trees to pin down the keys, key frames, legacy form and picture files the writer
 * emits.
 */
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Classes/UI/reward/UI_OpenReward.h"
#include "tests/content_kit/KitTest.h"
#include "tests/content_kit/LayoutCheck.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/Layout.h"
#include "tests/support/content/Manifests.h"

using contentkit::Kind;
using contentkit::LayoutFile;
using contentkit::LayoutManifest;
using contentkit::Manifests;
using contentkit::WidgetEntry;
using contentkit::WidgetNode;
using rapidjson::Value;

namespace {

// The alias gives the fixture its own suite name; each TEST_F gets a fresh content folder, and the
// fixture's TearDown purges the sprite-frame and font caches between tests.
typedef kit_test::KitTest KitLayout;

std::string Str(const Value& object, const char* key)
{
    return object.IsObject() && object.HasMember(key) && object[key].IsString()
               ? object[key].GetString()
               : "<none>";
}

// The node named `name` under `node` (itself included) and its parent node; null when absent.
const Value* FindNode(const Value& node, const std::string& name, const Value** parent,
                      const Value* above = nullptr)
{
    // Depth-first, node before children: the first match wins, so a repeated name later or deeper
    // is never reached. When the root itself matches, `above` is still null and so is *parent.
    if (Str(node, "name") == name) {
        *parent = above;
        return &node;
    }
    // A node without "children" is a leaf; when present, the member is taken to be an array.
    if (node.HasMember("children")) {
        for (const Value& child : node["children"].GetArray()) {
            // *parent is written only on a match, so when nothing is found it keeps whatever the
            // caller set.
            if (const Value* found = FindNode(child, name, parent, &node)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Collects pointers in pre-order, root first; they point into the document and stay valid only
// while it lives.
void Walk(const Value& node, std::vector<const Value*>& nodes)
{
    nodes.push_back(&node);
    if (node.HasMember("children")) {
        for (const Value& child : node["children"].GetArray()) {
            Walk(child, nodes);
        }
    }
}

// Every image dictionary of the node's options: (resource type, path).
std::vector<std::pair<int, std::string>> Images(const Value& node)
{
    // Assumes the node has an "options" object; the pairs come out in the order the members were
    // written.
    std::vector<std::pair<int, std::string>> images;
    for (const auto& member : node["options"].GetObject()) {
        // Any object member carrying "resourceType" counts as an image. The tests treat type 0 as
        // a file path under ui/ and type 1 as a frame name in a sprite sheet.
        if (member.value.IsObject() && member.value.HasMember("resourceType")) {
            images.emplace_back(member.value["resourceType"].GetInt(), Str(member.value, "path"));
        }
    }
    return images;
}

}  // namespace

// Tests the manifest table itself: an empty parent means the widget hangs off the root, and a
// parent must be named earlier so the writer can build the tree in one pass.
TEST(KitManifests, NameEachLayoutOnceAndEachWidgetOnceWithItsParentBeforeIt)
{
    std::set<std::string> files;
    for (const LayoutManifest& manifest : Manifests()) {
        SCOPED_TRACE(manifest.file);
        EXPECT_TRUE(files.insert(manifest.file).second);
        // Pointer identity: the lookup must return the very manifest in the table. It is asked
        // with the "ui/" path here and with the bare name elsewhere, and both must resolve.
        EXPECT_EQ(&manifest, contentkit::FindManifest(std::string("ui/") + manifest.file));
        std::set<std::string> names;
        for (const WidgetEntry& entry : manifest.widgets) {
            EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " twice";
            if (entry.parent[0] != '\0') {
                EXPECT_EQ(1u, names.count(entry.parent)) << entry.name << " before its parent";
            }
        }
        // The set is only as large as the list when no timeline name repeats.
        EXPECT_EQ(
            std::set<std::string>(manifest.timelines.begin(), manifest.timelines.end()).size(),
            manifest.timelines.size());
    }
    EXPECT_EQ(nullptr, contentkit::FindManifest("ui_none.ExportJson"));
    // Every layout a state lists must have a manifest, or writing that state would be refused.
    for (const contentkit::StateContent& state : contentkit::States()) {
        for (const char* layout : state.layouts) {
            EXPECT_NE(nullptr, contentkit::FindManifest(layout)) << state.name << ": " << layout;
        }
    }
}

// Writes each manifest's layout in turn and checks the written JSON against the manifest, the
// files beside it and the sprite sheet it names.
TEST_F(KitLayout, EveryManifestLayoutHoldsItsWidgetsTimelinesAndPictures)
{
    engine::CCSpriteFrameCache* cache = engine::CCSpriteFrameCache::sharedSpriteFrameCache();
    for (const LayoutManifest& manifest : Manifests()) {
        SCOPED_TRACE(manifest.file);
        const std::string path = std::string("ui/") + manifest.file;
        // An ASSERT leaves the whole test, so the first manifest that fails to write stops the
        // check of the remaining ones.
        ASSERT_TRUE(contentkit::WriteLayout(*content, manifest.file));
        rapidjson::Document document;
        ParseJson(path, document);
        // ParseJson's ASSERTs return only from ParseJson itself; this check stops here before the
        // code indexes into a document that failed to parse or is not an object.
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ("1.2.0.1", Str(document, "version"));
        EXPECT_EQ(manifest.width, document["designWidth"].GetDouble());
        EXPECT_EQ(manifest.height, document["designHeight"].GetDouble());
        ASSERT_TRUE(document["widgetTree"].IsObject());
        const Value& tree = document["widgetTree"];
        EXPECT_EQ("Layout", Str(tree, "classname"));

        for (const WidgetEntry& entry : manifest.widgets) {
            const Value* parent = nullptr;
            const Value* node = FindNode(tree, entry.name, &parent);
            ASSERT_NE(nullptr, node) << entry.name;
            EXPECT_EQ(contentkit::ClassName(entry.kind), Str(*node, "classname")) << entry.name;
            const Value& options = (*node)["options"];
            EXPECT_EQ(entry.name, Str(options, "name"));
            EXPECT_EQ(entry.tag, options["tag"].GetInt()) << entry.name;
            ASSERT_NE(nullptr, parent);
            // A widget listed without a parent must sit directly under the root, whose name
            // appears both at the tree's top level and in its options. A non-null parent also
            // shows the entry is not the root.
            EXPECT_EQ(entry.parent[0] != '\0' ? entry.parent : Str(tree, "name"),
                      Str((*parent)["options"], "name"))
                << entry.name;
            // Atlas labels carry their text as "stringValue"; text fields, image views and check
            // boxes are skipped; every other kind carries it as "text".
            if (entry.text[0] != '\0' && entry.kind == Kind::LabelAtlas) {
                EXPECT_EQ(entry.text, Str(options, "stringValue"));
            } else if (entry.text[0] != '\0' && entry.kind != Kind::TextField &&
                       entry.kind != Kind::ImageView &&
                       entry.kind != Kind::CheckBox) {  // their words are in their pictures
                EXPECT_EQ(entry.text, Str(options, "text")) << entry.name;
            }
        }

        std::vector<const Value*> nodes;
        Walk(tree, nodes);
        std::set<int> actionTags;
        bool hasSheetPictures = false;
        for (const Value* node : nodes) {
            const Value& options = (*node)["options"];
            // Every node, the root included, must carry these base keys.
            for (const char* key : {"name", "tag", "actiontag", "x", "y", "width", "height",
                                    "anchorPointX", "anchorPointY", "colorR"}) {
                EXPECT_TRUE(options.HasMember(key)) << Str(*node, "name") << " lacks " << key;
            }
            // Action tags must be unique over the whole tree, so each timeline track names exactly
            // one widget.
            EXPECT_TRUE(actionTags.insert(options["actiontag"].GetInt()).second)
                << Str(*node, "name");
            // One type-1 picture is enough to require the layout's own sheet; type-0 pictures must
            // exist as files under ui/.
            for (const auto& image : Images(*node)) {
                hasSheetPictures = hasSheetPictures || image.first == 1;
                if (image.first == 0) {
                    EXPECT_TRUE(content->Has("ui/" + image.second)) << image.second;
                }
            }
        }

        // Its own sheet first, then the shared one when the screen shows shared pictures.
        const Value& textures = document["textures"];
        // Zero, one or two entries. For example, sheet pictures plus shared pictures give two: the
        // layout's sheet at index 0 and the shared sheet last.
        ASSERT_EQ((hasSheetPictures ? 1u : 0u) + (manifest.sharedPictures ? 1u : 0u),
                  textures.Size());
        if (manifest.sharedPictures) {
            EXPECT_EQ(std::string("ui/") + textures[textures.Size() - 1].GetString(),
                      contentkit::kSharedSheetPath);
        }
        if (hasSheetPictures) {
            const std::string sheet = std::string("ui/") + textures[0].GetString();
            // Each type-1 path must resolve as a frame name once the sheet is loaded. The frames
            // are removed again so the next manifest cannot find them through this sheet.
            cache->addSpriteFramesWithFile(sheet.c_str());
            for (const Value* node : nodes) {
                for (const auto& image : Images(*node)) {
                    if (image.first == 1) {
                        EXPECT_NE(nullptr, cache->spriteFrameByName(image.second.c_str()))
                            << image.second << " is not in " << sheet;
                    }
                }
            }
            cache->removeSpriteFramesFromFile(sheet.c_str());
        }

        const Value& timelines = document["animation"]["actionlist"];
        // Timelines appear in manifest order, each with a positive unit time. Each track must
        // animate a tag found in the tree and hold at least a first and a last frame.
        ASSERT_EQ(manifest.timelines.size(), timelines.Size());
        for (rapidjson::SizeType i = 0; i < timelines.Size(); ++i) {
            EXPECT_EQ(manifest.timelines[i], Str(timelines[i], "name"));
            EXPECT_GT(timelines[i]["unittime"].GetDouble(), 0);
            for (const Value& track : timelines[i]["actionnodelist"].GetArray()) {
                EXPECT_EQ(1u, actionTags.count(track["ActionTag"].GetInt()))
                    << manifest.timelines[i] << " animates no widget";
                EXPECT_GE(track["actionframelist"].Size(), 2u);
            }
        }
    }
}

// Every layout the demo ships, as a player sees it: each shown widget inside the screen and, when
// set out in rows, inside its parent; siblings apart unless one overlays on purpose; every text
// inside its box.
TEST(KitLayoutPlacement, EveryManifestKeepsItsWidgetsOnTheScreenApartWithTheirTextsInside)
{
    // The root's width must equal the design width, and all faults of a manifest are joined one
    // per line so a failure lists every one.
    for (const LayoutManifest& manifest : Manifests()) {
        SCOPED_TRACE(manifest.file);
        EXPECT_EQ(manifest.width, contentkit::LayoutFor(manifest).Root().box.width);
        std::string faults;
        for (const std::string& fault : kit_test::LayoutFaults(manifest)) {
            faults += "\n  " + fault;
        }
        EXPECT_TRUE(faults.empty()) << manifest.file << ":" << faults;
    }
}

// The screens a person looks at as a whole are placed at their design size rather than set out
// in rows: the login screens and rows, the hub and its home page, the battle's display.
TEST(KitLayoutPlacement, TheScreensSeenAsAWholeArePlaced)
{
    // A manifest with no placements is set out in rows by the generator, which is what this test
    // rules out for these screens.
    for (const char* screen :
         {"ui_login_2.ExportJson", "ui_login_3.ExportJson", "ui_server.ExportJson",
          "ui_zhujm_a.ExportJson", "ui_zhujm_b.ExportJson", "ui_zhandou.ExportJson",
          "ui_mrrw.ExportJson", "ui_mrrw_ys.ExportJson", "ui_shengjijiangli.ExportJson",
          "ui_wupin.ExportJson"}) {
        const LayoutManifest* manifest = contentkit::FindManifest(screen);
        ASSERT_NE(manifest, nullptr) << screen;
        EXPECT_FALSE(manifest->placements.empty()) << screen << " is set out in rows";
    }
}

// Each fault the check looks for, in a small layout that has it, is reported by the widget's
// name; the same layout without the fault passes.
TEST(KitLayoutPlacement, TheCheckNamesAnOverlapATooLongTextAndAWidgetPastTheScreen)
{
    // An empty `fault` means the layout must pass. Otherwise exactly one fault is expected, and it
    // must start with that text.
    struct Case {
        const char* name;
        LayoutManifest manifest;
        std::string fault;  // the start of the one fault reported
    };
    // Worked case: Button_ok spans x 200 to 360 and y 100 to 156, and Button_no spans x 300 to 460
    // and y 120 to 176. The boxes cross, and the later sibling is named first. The badge crosses
    // its card (x 320 to 368 against 200 to 360) and passes only through its placement's flags. A
    // quarter-turned slider at 340, 290, 580 x 20 covers x 620 to 640 and y 10 to 590, inside the
    // screen. el_5, a picture, sets out from its centre 572, 240, so el_5_num reaches x 576 to
    // 684, past 640. LabelAtlas_x lands at x 440 to 520, y 64 to 96, below its button; it is
    // placed, so it is not held to its parent. Label_end at y 1100 stays within the 1200-high
    // area, leaving only the size fault.
    const std::vector<Case> cases = {
        {"sound",
         {"kit_sound.ExportJson",
          {{"Button_ok", Kind::Button, "", 0, "OK"}, {"Label_gold", Kind::Label, "", 0, "Gold"}},
          {},
          640,
          960,
          {{"Button_ok", {200, 100, 160, 56}}, {"Label_gold", {200, 200, 160, 32}}}},
         ""},
        {"two buttons over each other",
         {"kit_overlap.ExportJson",
          {{"Button_ok", Kind::Button, "", 0, "OK"}, {"Button_no", Kind::Button, "", 0, "No"}},
          {},
          640,
          960,
          {{"Button_ok", {200, 100, 160, 56}}, {"Button_no", {300, 120, 160, 56}}}},
         "Button_no over Button_ok"},
        {"a badge meant to sit on its card",
         {"kit_badge.ExportJson",
          {{"card", Kind::ImageView}, {"badge", Kind::ImageView}},
          {},
          640,
          960,
          {{"card", {200, 100, 160, 200}}, {"badge", {320, 260, 48, 48}, 1, true, true}}},
         ""},
        {"a text longer than its label",
         {"kit_long_text.ExportJson",
          {{"Label_tip", Kind::Label, "", 0, "A tip far too long for its box"}},
          {},
          640,
          960,
          {{"Label_tip", {20, 100, 200, 32}}}},
         "Label_tip: \"A tip far too long for its box\" needs"},
        {"a title longer than its button set out in a row",
         {"kit_long_title.ExportJson",
          {{"Button_go", Kind::Button, "", 0, "Go to the next chapter"}}},
         "Button_go: \"Go to the next chapter\" needs"},
        {"a button past the right edge",
         {"kit_past_edge.ExportJson",
          {{"Button_next", Kind::Button, "", 0, "Next"}},
          {},
          640,
          960,
          {{"Button_next", {560, 100, 160, 56}}}},
         "Button_next reaches past the screen"},
        {"a widget set out in rows under a placed one",
         {"kit_rows_under.ExportJson",
          {{"Label_title", Kind::Label, "", 0, "Title"},
           {"Button_back", Kind::Button, "", 0, "Back"}},
          {},
          640,
          960,
          {{"Button_back", {0, 880, 160, 80}}}},
         "Button_back over Label_title"},
        {"a scroll bar its screen stands upright at the right edge",
         {"kit_upright.ExportJson",
          {{"Slider", Kind::Slider}},
          {},
          640,
          960,
          {contentkit::Upright({"Slider", {340, 290, 580, 20}})}},
         ""},
        {"a figure set out from the middle of its picture, past the right edge",
         {"kit_from_middle.ExportJson",
          {{"el_5", Kind::ImageView}, {"el_5_num", Kind::LabelAtlas, "el_5", 0, "+0"}},
          {},
          640,
          960,
          {{"el_5", {514, 220, 116, 40}}, {"el_5_num", {4, 8, 108, 24}}}},
         "el_5_num reaches past the screen"},
        {"a count under the middle of its button",
         {"kit_under_button.ExportJson",
          {{"Button_x", Kind::Button, "", 0, "All"},
           {"LabelAtlas_x", Kind::LabelAtlas, "Button_x", 0, "5"}},
          {},
          640,
          960,
          {{"Button_x", {400, 100, 160, 80}}, {"LabelAtlas_x", {-40, -76, 80, 32}}}},
         ""},
        {"a layout higher than the screen",
         {"kit_tall.ExportJson",
          {{"Label_end", Kind::Label, "", 0, "End"}},
          {},
          640,
          1200,
          {{"Label_end", {20, 1100, 200, 32}}}},
         "kit_tall: its design size 640 x 1200 is larger than the screen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> faults = kit_test::LayoutFaults(c.manifest);
        // On a count mismatch the first fault, if any, is printed to show what was found.
        ASSERT_EQ(faults.size(), c.fault.empty() ? 0u : 1u) << (faults.empty() ? "" : faults[0]);
        if (!c.fault.empty()) {
            // rfind with position 0 only matches at the start, which makes it a starts-with test.
            EXPECT_EQ(faults[0].rfind(c.fault, 0), 0u) << faults[0];
        }
    }
}

// What a player saw crammed or covered: the login screen's controls spread down the screen,
// the zone's name starting inside its row, the battle's display see-through over the field.
TEST(KitLayoutPlacement, TheLoginScreenSpreadsOutAndTheBattleDisplayLetsTheFieldShow)
{
    // The manifests are looked up and dereferenced directly; their presence is checked by the
    // manifest test above.
    const LayoutFile login =
        contentkit::LayoutFor(*contentkit::FindManifest("ui_login_2.ExportJson"));
    const WidgetNode* begin = login.Root().Find("Button_begin");
    const WidgetNode* logo = login.Root().Find("logo");
    ASSERT_TRUE(begin != nullptr && logo != nullptr);
    // The button's top must stay below y 830, and the logo must start above the button.
    EXPECT_LT(begin->box.y + begin->box.height, 960 - 130) << "below the top 130 points";
    EXPECT_GT(logo->box.y, begin->box.y + begin->box.height);
    EXPECT_FALSE(login.Root().filled) << "the shared background shows through";

    const LayoutFile row = contentkit::LayoutFor(*contentkit::FindManifest("ui_server.ExportJson"));
    const WidgetNode* name = row.Root().Find("word_name");
    ASSERT_NE(name, nullptr);
    // A label is placed by its centre: a text as long as the box starts at its left edge.
    EXPECT_GE(name->box.x + name->box.width / 2 - kit_test::TextExtent(*name).first / 2, 0);
    // Only the row root's direct children are compared with the name's box.
    for (const WidgetNode& mark : row.Root().children) {
        if (&mark != name) {
            EXPECT_FALSE(kit_test::Overlap(mark.box, name->box))
                << mark.name << " covers the zone's name";
        }
    }

    const LayoutFile display =
        contentkit::LayoutFor(*contentkit::FindManifest("ui_zhandou.ExportJson"));
    EXPECT_FALSE(display.Root().filled);
    for (const WidgetNode& part : display.Root().children) {
        // Each direct part must lie in the band below y 160 or the band from y 840 up, leaving the
        // field between them uncovered.
        EXPECT_TRUE(part.box.y + part.box.height <= 160 || part.box.y >= 840)
            << part.name << " lies over the field";
    }
}

// The typed-in fields of the node and its descendants, each with its parent.
void TypedFields(const WidgetNode& node,
                 std::vector<std::pair<const WidgetNode*, const WidgetNode*>>& found)
{
    // Depth-first over the whole tree; a field directly under the root is paired with the root.
    for (const WidgetNode& child : node.children) {
        if (child.kind == Kind::TextField) {
            found.emplace_back(&child, &node);
        }
        TypedFields(child, found);
    }
}

// Inclusive on every edge, so a box the same size as the field still holds it.
bool Holds(const contentkit::Box& outer, const contentkit::Box& inner)
{
    return outer.x <= inner.x && outer.y <= inner.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// A field a player types in shows where it is: on a screen placed as a whole, it stands on a box
// of its own, drawn before it.
TEST(KitLayoutPlacement, EveryTypedFieldOfAPlacedScreenStandsOnABox)
{
    // Screens set out in rows are skipped; only placed screens must back their fields.
    for (const LayoutManifest& manifest : Manifests()) {
        if (manifest.placements.empty()) {
            continue;
        }
        const LayoutFile file = contentkit::LayoutFor(manifest);
        std::vector<std::pair<const WidgetNode*, const WidgetNode*>> fields;
        TypedFields(file.Root(), fields);
        for (const auto& [field, parent] : fields) {
            SCOPED_TRACE(std::string(manifest.file) + " " + field->name);
            const bool onABox = std::any_of(
                parent->children.begin(), parent->children.end(), [field = field](const auto& box) {
                    const bool painted = box.kind == Kind::ImageView ||
                                         (contentkit::IsContainer(box.kind) && box.filled);
                    // Siblings share one vector, so a lower address means drawn earlier. The
                    // backing must be a visible picture or filled container that comes before the
                    // field and holds its whole box.
                    return &box < field && painted && box.visible && Holds(box.box, field->box);
                });
            EXPECT_TRUE(onABox);
        }
    }
}

// The stage and chapter lists scroll up and down: the bar that follows each stands up along
// its list, beside the rows rather than across the screen under them.
TEST(KitLayoutPlacement, TheStageListsScrollBarsStandAlongTheirLists)
{
    // The bar's box width is its length before turning; turned 90 degrees about its middle, that
    // length runs vertically.
    for (const char* layout : {"ui_guanka_pt_c.ExportJson", "ui_guanka_ys_1.ExportJson"}) {
        SCOPED_TRACE(layout);
        const LayoutFile file = contentkit::LayoutFor(*contentkit::FindManifest(layout));
        const WidgetNode* bar = file.Root().Find("Slider");
        const WidgetNode* list = file.Root().Find("List");
        ASSERT_TRUE(bar != nullptr && list != nullptr);
        EXPECT_EQ(bar->rotation, 90);
        // Turned about its middle, the bar's length runs up the list's height.
        const float middleX = bar->box.x + bar->box.width / 2;
        const float middleY = bar->box.y + bar->box.height / 2;
        // The bar's middle must lie in the list's right half, and its turned length must fit
        // within the list's bottom and top.
        EXPECT_GE(middleX, list->box.x + list->box.width / 2);
        EXPECT_LE(bar->box.width, list->box.height);
        EXPECT_GE(middleY - bar->box.width / 2, list->box.y);
        EXPECT_LE(middleY + bar->box.width / 2, list->box.y + list->box.height);
    }
}

// How far apart two colours read, from 1 (alike) to 21 (black and white).
float Contrast(contentkit::Colour a, contentkit::Colour b)
{
    // Lighter luminance plus 0.05 over darker plus 0.05, so the order of the arguments does not
    // matter and equal colours give exactly 1.
    const float la = contentkit::Luminance(a), lb = contentkit::Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// The gift-code, sign-in and open-server reward box opens over the day lists, whose rows cover
// the list's width: its panel's edge shows against them and the popup round them. The rows carry
// the cards' names, white in the sign-in popup and dark in the open-server one, and both read.
TEST(KitLayoutPlacement, TheRewardBoxStandsOutFromTheDayListsWhoseNamesReadOnTheirRows)
{
    const LayoutFile box = contentkit::LayoutFor(*contentkit::FindManifest("ui_dhm_jl.ExportJson"));
    const LayoutFile popup = contentkit::LayoutFor(*contentkit::FindManifest("ui_lxdl.ExportJson"));
    const LayoutFile row =
        contentkit::LayoutFor(*contentkit::FindManifest("ui_lxdl_ys.ExportJson"));
    const WidgetNode* panel = box.Root().Find("panel");
    ASSERT_NE(panel, nullptr);
    // The panel only has to read apart from what lies behind it (ratio 1.5); the names on the rows
    // must reach 3.0.
    EXPECT_GE(Contrast(contentkit::Background(*panel), contentkit::Background(popup.Root())), 1.5f);
    EXPECT_GE(Contrast(contentkit::Background(*panel), contentkit::Background(row.Root())), 1.5f);
    // The packed colour holds red in the low byte, then green, then blue; alpha is set opaque.
    const unsigned int dark = UI_OpenReward::kNameColour;
    const contentkit::Colour names[] = {
        contentkit::kWhite,
        {static_cast<uint8_t>(dark & 0xFF), static_cast<uint8_t>((dark >> 8) & 0xFF),
         static_cast<uint8_t>((dark >> 16) & 0xFF), 255}};
    for (const contentkit::Colour& name : names) {
        EXPECT_GE(Contrast(name, contentkit::Background(row.Root())), 3.0f)
            << static_cast<int>(name.r) << "," << static_cast<int>(name.g) << ","
            << static_cast<int>(name.b);
    }
}

// The settings' switches: the round mark of ON or OFF stands on the button, whose own colour
// shows round it, not the screen behind the button.
TEST(KitLayoutPlacement, ASwitchsMarkStandsOnItsButtonWithNothingSeeThroughRoundIt)
{
    const LayoutFile setup =
        contentkit::LayoutFor(*contentkit::FindManifest("ui_xinxi_setup.ExportJson"));
    int switches = 0;
    // Only pictures whose names contain Button_m or Button_s count as switch parts; all others are
    // skipped.
    for (const auto& [name, picture] : setup.Pictures()) {
        if (name.find("Button_m") == std::string::npos &&
            name.find("Button_s") == std::string::npos) {
            continue;
        }
        ++switches;
        SCOPED_TRACE(name);
        // Inside the button's rounded corners.
        const int inset = 6;
        int seeThrough = 0;
        for (int y = inset; y < picture.Height() - inset; ++y) {
            for (int x = inset; x < picture.Width() - inset; ++x) {
                seeThrough += picture.At(x, y).a < 255 ? 1 : 0;
            }
        }
        EXPECT_EQ(seeThrough, 0);
    }
    // Exactly six pictures must match, so a renamed or extra picture fails the count as well as
    // the opacity check.
    EXPECT_EQ(switches, 6) << "two switches of three pictures each";
}
TEST_F(KitLayout, PlacedWidgetsKeepTheirPlacesAndFoldedOnesOpenAndCloseByScale)
{
    // Panel is placed at a negative x with a size of its own, item is placed with a 0 where panel
    // has 1 and comes out folded at scale 0, and free has no placement, so the generator sets it
    // out inside panel.
    const LayoutManifest manifest = {
        "kit_placed.ExportJson",
        {{"panel", Kind::Layout},
         {"toggle", Kind::Button, "panel"},
         {"item", Kind::Button, "panel"},
         {"free", Kind::Button, "panel"}},
        {"open", "close", "enter"},
        640,
        960,
        {{"panel", {-40, 20, 400, 300}, 1, false, false, contentkit::Look::Panel, false, true},
         {"toggle", {0, 0, 100, 50}},
         {"item", {120, 0, 100, 50}, 0}}};
    const LayoutFile file = contentkit::LayoutFor(manifest);
    const WidgetNode* panel = file.Root().Find("panel");
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(-40, panel->box.x);
    EXPECT_EQ(400, panel->box.width);
    EXPECT_EQ(300, panel->box.height) << "a placed container keeps its size";
    const WidgetNode* free = file.Root().Find("free");
    ASSERT_NE(nullptr, free);
    // Compared with the panel's width, not its screen position: a container sets out its children
    // from its own lower-left corner.
    EXPECT_LE(free->box.x + free->box.width, panel->box.width) << "set out inside the panel";

    ASSERT_TRUE(file.WriteTo(*content));
    rapidjson::Document document;
    ParseJson("ui/kit_placed.ExportJson", document);
    ASSERT_FALSE(HasFatalFailure());
    const Value* parent = nullptr;
    const Value& panelJson = (*FindNode(document["widgetTree"], "panel", &parent))["options"];
    // The panel's placement makes it see-through and cutting, while the root, a plain container,
    // does not cut.
    EXPECT_EQ(0, panelJson["colorType"].GetInt()) << "a see-through container paints nothing";
    EXPECT_TRUE(panelJson["clipAble"].GetBool()) << "a container placed to cut its children";
    EXPECT_FALSE(document["widgetTree"]["options"]["clipAble"].GetBool())
        << "a plain container lets its children show outside";
    const Value& itemJson = (*FindNode(document["widgetTree"], "item", &parent))["options"];
    EXPECT_EQ(0, itemJson["scaleX"].GetDouble());
    const int itemTag = itemJson["actiontag"].GetInt();

    struct Case {
        const char* name;
        double from, to;
    };
    const std::vector<Case> cases = {{"open", 0, 1}, {"close", 1, 0}};
    const Value& timelines = document["animation"]["actionlist"];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Value* timeline = nullptr;
        for (const Value& candidate : timelines.GetArray()) {
            // Keeps the last timeline with that name, and null when none has it. "enter" is
            // written but not examined here.
            timeline = Str(candidate, "name") == c.name ? &candidate : timeline;
        }
        ASSERT_NE(nullptr, timeline);
        const Value& tracks = (*timeline)["actionnodelist"];
        // Only the folded widget's scale moves, from the first frame's value to the last one's.
        ASSERT_EQ(1u, tracks.Size()) << "only the folded widget moves";
        EXPECT_EQ(itemTag, tracks[0]["ActionTag"].GetInt());
        const Value& frames = tracks[0]["actionframelist"];
        EXPECT_EQ(c.from, frames[0]["scalex"].GetDouble());
        EXPECT_EQ(c.to, frames[frames.Size() - 1]["scalex"].GetDouble());
    }
}

// With pictures as files no plist is written and no texture sheet is listed; each picture is a
// file named relative to ui/.
TEST_F(KitLayout, PicturesAsFilesAreNamedRelativeToTheLayoutFolder)
{
    contentkit::LayoutOptions options;
    options.images = contentkit::ImageSource::Files;
    ASSERT_TRUE(contentkit::WriteLayout(*content, "ui_login_2.ExportJson", options));
    EXPECT_FALSE(content->Has("ui/ui_login_2.plist"));
    rapidjson::Document document;
    ParseJson("ui/ui_login_2.ExportJson", document);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(0u, document["textures"].Size());
    const Value* parent = nullptr;
    const Value* button = FindNode(document["widgetTree"], "Button_begin", &parent);
    ASSERT_NE(nullptr, button);
    const auto images = Images(*button);
    ASSERT_EQ(3u, images.size()) << "normal, pressed and disabled";
    for (const auto& image : images) {
        EXPECT_EQ(0, image.first);
        EXPECT_TRUE(content->Has("ui/" + image.second)) << image.second;
        engine::CCTexture2D* texture =
            engine::CCTextureCache::sharedTextureCache()->addImage(("ui/" + image.second).c_str());
        ASSERT_NE(nullptr, texture) << image.second;
        // The option width is truncated to an unsigned value before it is compared with the loaded
        // texture's pixel width.
        EXPECT_EQ(static_cast<unsigned>((*button)["options"]["width"].GetDouble()),
                  texture->getPixelsWide())
            << "as wide as the button";
    }
}

// The legacy form drops the version, uses only the older class names, names pictures as plain
// strings with no image dictionaries, and writes no sizeType.
TEST_F(KitLayout, TheLegacyFormHasNoVersionAndNamesPicturesPlainly)
{
    contentkit::LayoutOptions options;
    options.format = contentkit::LayoutFormat::Legacy;
    ASSERT_TRUE(contentkit::WriteLayout(*content, "ui_zhujm_a.ExportJson", options));
    rapidjson::Document document;
    ParseJson("ui/ui_zhujm_a.ExportJson", document);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_FALSE(document.HasMember("version"));
    const std::set<std::string> legacy = {"Button",      "CheckBox",   "Label",    "LabelAtlas",
                                          "LoadingBar",  "ScrollView", "TextArea", "TextButton",
                                          "TextField",   "ImageView",  "Panel",    "Slider",
                                          "LabelBMFont", "DragPanel"};
    std::vector<const Value*> nodes;
    Walk(document["widgetTree"], nodes);
    for (const Value* node : nodes) {
        EXPECT_EQ(1u, legacy.count(Str(*node, "classname"))) << Str(*node, "classname");
        EXPECT_TRUE(Images(*node).empty()) << "no image dictionaries";
        EXPECT_FALSE((*node)["options"].HasMember("sizeType"));
    }
    const Value* parent = nullptr;
    const Value* tab = FindNode(document["widgetTree"], "Button_hero", &parent);
    ASSERT_NE(nullptr, tab);
    EXPECT_EQ("ui_zhujm_a/Button_hero_normal.png", Str((*tab)["options"], "normal"));
    EXPECT_TRUE((*tab)["options"]["useMergedTexture"].GetBool());
    // In the legacy form the tab's parent container is written as a Panel.
    EXPECT_EQ("Panel", Str(*parent, "classname"));
}

// Every kind writes the option keys its reader acts on.
TEST_F(KitLayout, EveryKindWritesTheKeysOfItsReader)
{
    // Each row pairs a kind with the option keys that must appear for it.
    const std::vector<std::pair<Kind, std::vector<const char*>>> rows = {
        {Kind::Button,
         {"scale9Enable", "normalData", "pressedData", "disabledData", "text", "textColorR",
          "fontSize"}},
        {Kind::CheckBox,
         {"backGroundBoxData", "backGroundBoxSelectedData", "frontCrossData",
          "backGroundBoxDisabledData", "frontCrossDisabledData"}},
        {Kind::ImageView, {"fileNameData", "scale9Enable"}},
        {Kind::Label, {"touchScaleEnable", "text", "fontSize", "hAlignment", "vAlignment"}},
        {Kind::LabelAtlas,
         {"stringValue", "charMapFile", "charMapFileData", "itemWidth", "itemHeight",
          "startCharMap"}},
        {Kind::LabelBMFont, {"fileNameData", "text"}},
        {Kind::LoadingBar, {"textureData", "scale9Enable", "direction", "percent"}},
        {Kind::Slider,
         {"scale9Enable", "barFileName", "barFileNameData", "length", "ballNormalData",
          "ballPressedData", "ballDisabledData", "percent", "progressBarData"}},
        {Kind::TextField, {"placeHolder", "text", "fontSize", "maxLengthEnable", "passwordEnable"}},
        {Kind::Layout,
         {"adaptScreen", "clipAble", "backGroundScale9Enable", "bgColorR", "bgStartColorR",
          "bgEndColorB", "vectorX", "vectorY", "colorType", "bgColorOpacity", "layoutType"}},
        {Kind::ScrollView, {"colorType", "innerWidth", "innerHeight", "direction", "bounceEnable"}},
        {Kind::ListView, {"innerWidth", "direction", "gravity", "itemMargin"}},
        {Kind::PageView, {"colorType", "layoutType"}},
    };
    // The tree is built by hand rather than from a manifest, each widget named by its class name
    // so FindNode can find it by that name.
    LayoutFile file("ui/kinds.ExportJson");
    for (const auto& row : rows) {
        WidgetNode node;
        node.kind = row.first;
        node.name = contentkit::ClassName(row.first);
        node.box = {0, 0, 100, 40};
        // Each widget gets a distinct action tag: 2 for the first, then one more for each widget
        // already added.
        node.actionTag = static_cast<int>(file.Root().children.size()) + 2;
        file.Root().children.push_back(node);
    }
    ASSERT_TRUE(file.WriteTo(*content));
    rapidjson::Document document;
    ParseJson("ui/kinds.ExportJson", document);
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& row : rows) {
        const Value* parent = nullptr;
        const Value* node =
            FindNode(document["widgetTree"], contentkit::ClassName(row.first), &parent);
        ASSERT_NE(nullptr, node) << contentkit::ClassName(row.first);
        for (const char* key : row.second) {
            EXPECT_TRUE((*node)["options"].HasMember(key))
                << contentkit::ClassName(row.first) << " lacks " << key;
        }
    }
}

TEST_F(KitLayout, AKeyFrameWritesOneKeyGroupPerValueItCarries)
{
    // One frame sets every value and the other only its frame number, to show that each value
    // writes its key group only when set.
    LayoutFile file("ui/frames.ExportJson");
    contentkit::KeyFrame all;
    all.frame = 7;
    all.tween = 2;
    all.position = std::make_pair(10.0f, 20.0f);
    all.scale = std::make_pair(0.5f, 2.0f);
    all.rotation = 90.0f;
    all.opacity = 128;
    all.colour = contentkit::Colour{1, 2, 3, 255};
    all.tweenParameters = {0.25f, 1.5f};
    contentkit::KeyFrame none;
    none.frame = 9;
    // Timeline "go" loops, has a 0.2 unit time and holds one track for action tag 1 with both
    // frames.
    file.Timelines().push_back({"go", true, 0.2f, {{1, {all, none}}}});
    ASSERT_TRUE(file.WriteTo(*content));
    rapidjson::Document document;
    ParseJson("ui/frames.ExportJson", document);
    ASSERT_FALSE(HasFatalFailure());
    const Value& timeline = document["animation"]["actionlist"][0];
    EXPECT_TRUE(timeline["loop"].GetBool());
    // A float 0.2 widened to double is not 0.2, so DOUBLE_EQ only holds if the writer prints the
    // short decimal form.
    EXPECT_DOUBLE_EQ(0.2, timeline["unittime"].GetDouble()) << "written as a person would";
    const Value& frames = timeline["actionnodelist"][0]["actionframelist"];
    const std::map<std::string, double> expected = {
        {"frameid", 7},  {"tweenType", 2}, {"positionx", 10}, {"positiony", 20},
        {"scalex", 0.5}, {"scaley", 2},    {"rotation", 90},  {"opacity", 128},
        {"colorr", 1},   {"colorg", 2},    {"colorb", 3}};
    for (const auto& key : expected) {
        ASSERT_TRUE(frames[0].HasMember(key.first.c_str())) << key.first;
        EXPECT_DOUBLE_EQ(key.second, frames[0][key.first.c_str()].GetDouble()) << key.first;
    }
    // The bare frame omits every value group but still writes tweenParameter, as an array.
    for (const char* key : {"positionx", "scalex", "rotation", "opacity", "colorr"}) {
        EXPECT_FALSE(frames[1].HasMember(key)) << key;
    }
    ASSERT_EQ(frames[0]["tweenParameter"].Size(), 2u);
    EXPECT_DOUBLE_EQ(frames[0]["tweenParameter"][1].GetDouble(), 1.5);
    EXPECT_TRUE(frames[1]["tweenParameter"].IsArray());
    // With no picture in the tree, not even an empty sheet name is listed.
    EXPECT_EQ(0u, document["textures"].Size()) << "a tree without pictures lists no sheet";
}

TEST_F(KitLayout, ALayoutWithoutAManifestIsRefused)
{
    // A name with no manifest is refused, and nothing is written into the folder.
    EXPECT_FALSE(contentkit::WriteLayout(*content, "ui_none.ExportJson"));
    EXPECT_TRUE(content->Written().empty());
}
