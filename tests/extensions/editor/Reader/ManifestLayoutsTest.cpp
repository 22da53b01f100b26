// Every layout the screens use, as the content kit writes it from the manifests, loads, and every
// widget a manifest names is there with its kind.

#include <gtest/gtest.h>

#include <string>

#include "extensions/editor/Action/ActionManager.h"
#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/CheckBox.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/LabelBMFont.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ListView.h"
#include "extensions/editor/GUI/LoadingBar.h"
#include "extensions/editor/GUI/PageView.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/Slider.h"
#include "extensions/editor/GUI/TextField.h"
#include "tests/extensions/editor/Reader/ReaderTestSupport.h"

using contentkit::Kind;
using namespace engine::ui;

namespace {

// The class a manifest kind is loaded as; a plain widget is written as an image view.
bool loadedAs(Widget* widget, Kind kind)
{
    // Layout here accepts anything that casts to Layout, with no container subclasses excluded. A
    // manifest's layout entry therefore passes whichever container class it loads as.
    switch (kind) {
        case Kind::Widget:
        case Kind::ImageView:
            return dynamic_cast<ImageView*>(widget) != nullptr;
        case Kind::Layout:
            return dynamic_cast<Layout*>(widget) != nullptr;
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
            return dynamic_cast<ScrollView*>(widget) != nullptr;
        case Kind::ListView:
            return dynamic_cast<ListView*>(widget) != nullptr;
        case Kind::PageView:
            return dynamic_cast<PageView*>(widget) != nullptr;
    }
    return false;
}

class ManifestLayoutsTest : public reader_test::LayoutLoadTest {};

TEST_F(ManifestLayoutsTest, EveryManifestLayoutLoadsWithEveryNamedWidgetOfItsKind)
{
    // Each layout listed by the content kit's manifests is written and loaded in turn.
    for (const contentkit::LayoutManifest& manifest : contentkit::Manifests()) {
        SCOPED_TRACE(manifest.file);
        const std::string path = std::string("ui/") + manifest.file;
        // WriteLayout writes the layout named by the manifest file into the content folder under
        // ui/.
        ASSERT_TRUE(contentkit::WriteLayout(content, manifest.file));
        Widget* root = load(path);
        ASSERT_NE(root, nullptr);
        // The root takes the manifest's design width and height.
        EXPECT_TRUE(root->getSize().equals(engine::CCSize(manifest.width, manifest.height)));
        for (const contentkit::WidgetEntry& entry : manifest.widgets) {
            SCOPED_TRACE(entry.name);
            // An empty parent name means the root. Otherwise the parent is found first, so a name
            // used under several parents resolves to the one under the listed parent.
            Widget* parent = *entry.parent != '\0' ? find(root, entry.parent) : root;
            ASSERT_NE(parent, nullptr);
            Widget* widget = find(parent, entry.name);
            ASSERT_NE(widget, nullptr);
            EXPECT_TRUE(loadedAs(widget, entry.kind));
            // Tags come from the file, so each must match the manifest entry.
            EXPECT_EQ(widget->getTag(), entry.tag);
        }
        for (const char* timeline : manifest.timelines) {
            SCOPED_TRACE(timeline);
            // Timelines are keyed by the manifest's file name.
            EXPECT_NE(root->getWidgetActionManager()->getActionByName(manifest.file, timeline),
                      nullptr);
        }
        // Each layout's widgets go with the autorelease pool; keep the pool small.
        director->mainLoop();
    }
}

}  // namespace
