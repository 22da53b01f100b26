#ifndef TESTS_CONTENT_KIT_KITTEST_H
#define TESTS_CONTENT_KIT_KITTEST_H

// Content-kit tests: the sprite fixture (off-screen context, fresh director, a folder on the
// file lookup's search path) with a content folder writing into that folder, so that what the
// kit writes is read back by the engine's own readers.

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>

#include "engine/label_nodes/CCLabelBMFont.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "tests/engine/sprite_nodes/SpriteTestSupport.h"
#include "tests/support/TempFolder.h"
#include "tests/support/content/Canvas.h"
#include "tests/support/content/ContentFolder.h"

namespace kit_test {

using testing_support::Pixel;

inline Pixel ToPixel(contentkit::Colour colour)
{
    return {colour.r, colour.g, colour.b, colour.a};
}

class KitTest : public sprite_test::SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        content = std::make_unique<contentkit::ContentFolder>(folder.string());
    }

    void TearDown() override
    {
        engine::CCSpriteFrameCache::purgeSharedSpriteFrameCache();
        engine::FNTConfigRemoveCache();
        SpriteTest::TearDown();
    }

    std::string Read(const std::string& relative) const
    {
        return enginetest::TempFolder::read(content->Path(relative));
    }

    // Parses a written JSON file; a parse error fails the test.
    void ParseJson(const std::string& relative, rapidjson::Document& document) const
    {
        const std::string text = Read(relative);
        document.Parse(text.c_str(), text.size());
        ASSERT_FALSE(document.HasParseError()) << relative << " at " << document.GetErrorOffset();
        ASSERT_TRUE(document.IsObject()) << relative;
    }

    std::unique_ptr<contentkit::ContentFolder> content;
};

}  // namespace kit_test

#endif
