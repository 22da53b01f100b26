// Layout files of the legacy format: plain image names beside the layout or from a sheet, the
// fixed list of class names, and the keys the legacy format does not know.

#include <gtest/gtest.h>

#include <string>

#include "extensions/editor/GUI/Button.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Layout.h"
#include "extensions/editor/GUI/ScrollView.h"
#include "extensions/editor/GUI/Slider.h"
#include "tests/extensions/editor/Reader/ReaderTestSupport.h"

using contentkit::ImageSource;
using contentkit::Kind;
using contentkit::LayoutFile;
using contentkit::LayoutFormat;
using engine::CCSize;
using namespace engine::ui;

namespace {

// Adds legacyFile for tests that write legacy text by hand instead of through LayoutFile.
class LegacyReaderTest : public reader_test::LayoutLoadTest {
protected:
    // Builds a file with no "version" key, a 640x960 design and a root Panel named "root". The
    // given children are spliced into the root's children array.
    static std::string legacyFile(const std::string& children)
    {
        return R"({"designWidth": 640, "designHeight": 960, "widgetTree": {"classname": "Panel",
               "options": {"name": "root"}, "children": [)" +
               children + "]}}";
    }
};

TEST_F(LegacyReaderTest, PlainImageNamesAreFilesBesideTheLayoutOrFramesOfItsSheet)
{
    struct Case {
        const char* name;
        ImageSource source;
        bool merged;
    };
    // merged says whether the images are frames of a sheet instead of separate files beside the
    // layout.
    const Case cases[] = {
        {"image files", ImageSource::Files, false},
        {"frames of the sheet", ImageSource::Sheet, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file name, so the sheet case never reuses the files case's layout
        // or pictures.
        LayoutFile file(std::string("ui/legacy_") + (c.merged ? "sheet" : "files") + ".ExportJson");
        file.SetFormat(LayoutFormat::Legacy).SetImageSource(c.source);
        file.Root().children.push_back(
            reader_test::node(Kind::ImageView, "image_logo", {10, 10, 64, 32}));
        file.Root().children.push_back(
            reader_test::node(Kind::Button, "Button_go", {10, 60, 80, 40}));
        ASSERT_TRUE(file.WriteTo(content));

        Widget* root = load(file.Path());
        ASSERT_NE(root, nullptr);
        auto* image = dynamic_cast<ImageView*>(find(root, "image_logo"));
        ASSERT_NE(image, nullptr);
        // The picture is named by the layout's stem as a folder plus the widget name plus
        // "_image.png".
        const std::string picture = contentkit::StemOf(file.Path()) + "/image_logo_image.png";
        if (c.merged) {
            // From a sheet, the texture is a frame named by the relative picture path.
            EXPECT_EQ(image->getTextureType(), UI_TEX_TYPE_PLIST);
            EXPECT_EQ(image->getTextureFile(), picture);
        } else {
            EXPECT_EQ(image->getTextureType(), UI_TEX_TYPE_LOCAL);
            // From separate files, the texture path is resolved against the layout's folder under
            // temp.
            EXPECT_EQ(image->getTextureFile(), temp.path() + "/ui/" + picture);
        }
        // The content size matches the node's 64x32 only when the picture was actually loaded.
        EXPECT_TRUE(image->getContentSize().equals(CCSize(64, 32))) << "the picture was loaded";
        auto* button = dynamic_cast<Button*>(find(root, "Button_go"));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->getContentSize().equals(CCSize(80, 40)));
    }
}

TEST_F(LegacyReaderTest, OnlyTheLegacyClassNamesMakeWidgets)
{
    // "Layout" and "ListView" are modern names absent from the legacy list, and "DragPanel" is the
    // legacy name of a scroll view. The Panel carries sizeType, sizePercentX and a
    // layoutParameter, none of which the legacy reader applies.
    writeText("ui/names.ExportJson", legacyFile(R"(
        {"classname": "Layout", "options": {"name": "modern_layout"},
         "children": [{"classname": "Button", "options": {"name": "inside_modern"}}]},
        {"classname": "ListView", "options": {"name": "modern_list"}},
        {"classname": "DragPanel", "options": {"name": "drag", "clipAble": false}},
        {"classname": "TextButton", "options": {"name": "text_button", "text": "go"}},
        {"classname": "Panel", "options": {"name": "panel", "sizeType": 1, "sizePercentX": 0.5,
                                           "width": 20, "height": 10,
                                           "layoutParameter": {"type": 1, "gravity": 2}}}
    )"));
    testing::internal::CaptureStdout();
    Widget* root = load("ui/names.ExportJson");
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_NE(root, nullptr);
    // An unknown class is skipped together with its children, and the log quotes the class name.
    EXPECT_EQ(find(root, "modern_layout"), nullptr);
    EXPECT_EQ(find(root, "inside_modern"), nullptr) << "skipped with its parent";
    EXPECT_EQ(find(root, "modern_list"), nullptr);
    EXPECT_NE(log.find("\"Layout\""), std::string::npos) << log;

    auto* drag = dynamic_cast<ScrollView*>(find(root, "drag"));
    ASSERT_NE(drag, nullptr);
    // clipAble false is not applied, so the scroll view keeps clipping enabled.
    EXPECT_TRUE(drag->isClippingEnabled()) << "a scroll view keeps its own clipping";
    auto* button = dynamic_cast<Button*>(find(root, "text_button"));
    ASSERT_NE(button, nullptr);
    EXPECT_STREQ(button->getTitleText(), "go");

    Widget* panel = find(root, "panel");
    ASSERT_NE(panel, nullptr);
    // sizeType 1 and sizePercentX are not applied. The absolute width 20 and height 10 set the
    // size, and no linear parameter is made.
    EXPECT_EQ(panel->getSizeType(), SIZE_ABSOLUTE) << "legacy widgets keep absolute sizes";
    EXPECT_EQ(panel->getLayoutParameter(LAYOUT_PARAMETER_LINEAR), nullptr);
    EXPECT_TRUE(panel->getSize().equals(CCSize(20, 10)));
}

TEST_F(LegacyReaderTest, EmptyAndClimbingImageNamesLoadNothing)
{
    writeText("ui/empty.ExportJson", legacyFile(R"(
        {"classname": "ImageView", "options": {"name": "empty", "fileName": ""}},
        {"classname": "ImageView", "options": {"name": "climbing", "fileName": "../../secret.png"}},
        {"classname": "Slider", "options": {"name": "slider", "barTextureScale9Enable": true,
                                            "length": 200}}
    )"));
    testing::internal::CaptureStdout();
    Widget* root = load("ui/empty.ExportJson");
    const std::string log = testing::internal::GetCapturedStdout();
    ASSERT_NE(root, nullptr);
    // An empty fileName loads no texture, and neither does a path climbing out of the folder. Both
    // leave the texture file "".
    EXPECT_STREQ(static_cast<ImageView*>(find(root, "empty"))->getTextureFile(), "");
    EXPECT_STREQ(static_cast<ImageView*>(find(root, "climbing"))->getTextureFile(), "");
    EXPECT_NE(log.find("secret.png"), std::string::npos) << "the refusal is logged: " << log;
    // With barTextureScale9Enable set but no barFileName, the slider's width stays 0 instead of
    // taking the length 200.
    EXPECT_FLOAT_EQ(find(root, "slider")->getSize().width, 0)
        << "without \"barFileName\" no bar is loaded and the length is not applied";
}

}  // namespace
