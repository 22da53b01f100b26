#ifndef TESTS_EXTENSIONS_EDITOR_READER_READERTESTSUPPORT_H
#define TESTS_EXTENSIONS_EDITOR_READER_READERTESTSUPPORT_H

// A fixture for the layout loader: a director with a 640 x 960 view on the off-screen context, a
// temporary content folder that is the only search path, and helpers to write layouts into it
// (the content kit's, or a small text for a case the kit does not make) and load them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/CCFileUtils.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "extensions/editor/Action/ActionManager.h"
#include "extensions/editor/GUI/UIHelper.h"
#include "extensions/editor/GUI/Widget.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "tests/engine/base_nodes/EngineTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/content/ContentFolder.h"
#include "tests/support/content/ContentKit.h"
#include "tests/support/content/Layout.h"

namespace reader_test {

// A kit widget node of the kind and name at the box.
inline contentkit::WidgetNode node(contentkit::Kind kind, const char* name, contentkit::Box box,
                                   int actionTag = 0)
{
    contentkit::WidgetNode made;
    made.kind = kind;
    made.name = name;
    made.box = box;
    made.actionTag = actionTag;
    return made;
}

class LayoutLoadTest : public engine_test::DirectorTest {
protected:
    void SetUp() override
    {
        DirectorTest::SetUp();
        ASSERT_TRUE(attachView(640, 960));
        files = engine::CCFileUtils::sharedFileUtils();
        savedSearchPaths = files->getSearchPaths();
        files->purgeCachedEntries();
        files->setSearchPaths({temp.path()});
    }

    void TearDown() override
    {
        engine::extension::ActionManager::shareManager()->releaseActions();
        engine::CCSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFrames();
        files->purgeCachedEntries();
        files->setSearchPaths(savedSearchPaths);
        DirectorTest::TearDown();
    }

    engine::extension::GUIReader* reader() { return engine::extension::GUIReader::shareReader(); }

    // Writes a layout text at the path under the content folder.
    void writeText(const std::string& path, const std::string& text)
    {
        ASSERT_TRUE(content.Write(path, text));
    }

    engine::ui::Widget* load(const std::string& path)
    {
        return reader()->widgetFromJsonFile(path.c_str());
    }

    // A current-format file whose root is a layout holding the given child node texts.
    static std::string currentFile(const std::string& children, const std::string& extra = "")
    {
        return R"({"version": "1.2.0.1", "designWidth": 640, "designHeight": 960, )" + extra +
               R"("widgetTree": {"classname": "Panel", "options": {"name": "root"},
               "children": [)" +
               children + "]}}";
    }

    static engine::ui::Widget* find(engine::ui::Widget* root, const char* name)
    {
        return engine::ui::UIHelper::seekWidgetByName(root, name);
    }

    enginetest::TempFolder temp;
    contentkit::ContentFolder content{temp.path()};
    engine::CCFileUtils* files = nullptr;
    std::vector<std::string> savedSearchPaths;
};

}  // namespace reader_test

#endif  // TESTS_EXTENSIONS_EDITOR_READER_READERTESTSUPPORT_H
