#ifndef TESTS_SUPPORT_CONTENT_SPRITESHEET_H
#define TESTS_SUPPORT_CONTENT_SPRITESHEET_H

#include <string>
#include <vector>

#include "engine/platform/linux/CCPropertyList.h"
#include "tests/support/content/Canvas.h"
#include "tests/support/content/ContentFolder.h"

namespace contentkit {

// A sprite sheet: named pictures packed into one PNG atlas, described by a property list in one
// of the four entry formats the sprite-frame cache reads (2, the usual one, by default).
//
//     SpriteSheet sheet("ui/ui_login_2.plist");
//     sheet.Add("ui_login_2/Button_begin.png", Canvas::Flat(160, 56, ColourFor("Button_begin")));
//     sheet.WriteTo(folder);  // ui/ui_login_2.plist and ui/ui_login_2.png
class SpriteSheet {
public:
    struct Frame {
        std::string name;
        Canvas picture;
        int x = 0;
        int y = 0;
        std::vector<std::string> aliases = {};
    };

    // The property list's path relative to the content root; the atlas goes beside it, with the
    // same stem and ".png".
    explicit SpriteSheet(std::string plistPath, int format = 2);

    const std::string& PlistPath() const { return m_plistPath; }
    std::string ImagePath() const;
    int Format() const { return m_format; }

    // Adds a frame; a name already present is replaced. Aliases are written in format 3 only.
    SpriteSheet& Add(const std::string& name, const Canvas& picture,
                     const std::vector<std::string>& aliases = {});
    bool Has(const std::string& name) const;
    const std::vector<Frame>& Frames() const { return m_frames; }
    bool Empty() const { return m_frames.empty(); }

    // The atlas with every frame placed (frame positions are fixed by this call).
    Canvas Atlas();
    // The property list describing the frames as placed by Atlas.
    std::string Description();
    // Writes both files.
    bool WriteTo(ContentFolder& folder);

private:
    void Pack();
    engine::CCPropertyListValue Entry(const Frame& frame) const;

    std::string m_plistPath;
    int m_format;
    std::vector<Frame> m_frames;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace contentkit

#endif
