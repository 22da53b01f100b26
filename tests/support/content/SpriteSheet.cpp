/*
 * Collects named pictures with Add, lays them out in rows with Pack, blits them into one atlas
 * canvas and renders a property list whose per-frame entries follow the chosen format. Atlas and
 * Description each call Pack first, so positions are recomputed from the current frames and both
 * outputs agree. WriteTo produces both files in one call.
 */
#include "tests/support/content/SpriteSheet.h"

#include <algorithm>
#include <utility>

#include "tests/support/content/Plist.h"

namespace contentkit {

namespace {

// Frames sit one pixel apart so that smoothing at their edges never reads a neighbour.
const int kGap = 1;
// This is the usual row width. A frame wider than it raises the limit to that frame's width, so no
// frame is ever clipped.
const int kMaxRowWidth = 1024;

}  // namespace

SpriteSheet::SpriteSheet(std::string plistPath, int format)
    : m_plistPath(std::move(plistPath)), m_format(format)
{
}

std::string SpriteSheet::ImagePath() const
{
    // For "ui/ui_login_2.plist" this gives "ui/ui_login_2.png", beside the property list.
    return FolderOf(m_plistPath) + StemOf(m_plistPath) + ".png";
}

SpriteSheet& SpriteSheet::Add(const std::string& name, const Canvas& picture,
                              const std::vector<std::string>& aliases)
{
    // The lookup is linear, so a replaced frame keeps its place in the packing order.
    for (Frame& frame : m_frames) {
        if (frame.name == name) {
            frame.picture = picture;
            frame.aliases = aliases;
            return *this;
        }
    }
    // Position stays 0,0 until the next Pack.
    m_frames.push_back({name, picture, 0, 0, aliases});
    return *this;
}

bool SpriteSheet::Has(const std::string& name) const
{
    return std::any_of(m_frames.begin(), m_frames.end(),
                       [&](const Frame& frame) { return frame.name == name; });
}

// Rows of frames in the order added, each row as tall as its tallest frame.
void SpriteSheet::Pack()
{
    int widest = 0;
    for (const Frame& frame : m_frames) {
        widest = std::max(widest, frame.picture.Width());
    }
    // With a widest frame of 1200 the limit is 1200; with a widest frame of 300 it is 1024.
    const int rowLimit = std::max(widest, kMaxRowWidth);
    int x = 0, y = 0, rowHeight = 0;
    m_width = 0;
    for (Frame& frame : m_frames) {
        // The x > 0 test places a row's first frame even if it alone exceeds the limit, so no row
        // is ever empty.
        if (x > 0 && x + frame.picture.Width() > rowLimit) {
            x = 0;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        frame.x = x;
        frame.y = y;
        x += frame.picture.Width() + kGap;
        rowHeight = std::max(rowHeight, frame.picture.Height());
        // x already includes the gap after the frame, so the gap is taken off for the width. Two
        // 100-wide frames land at 0 and 101, and the width is 201.
        m_width = std::max(m_width, x - kGap);
    }
    // The height is the last row's top plus its tallest frame, with no trailing gap; with no
    // frames it is 0.
    m_height = y + rowHeight;
}

Canvas SpriteSheet::Atlas()
{
    Pack();
    // The size is clamped to 1 so that an empty sheet still yields a 1x1 canvas.
    Canvas atlas(std::max(m_width, 1), std::max(m_height, 1));
    for (const Frame& frame : m_frames) {
        atlas.Blit(frame.picture, frame.x, frame.y);
    }
    return atlas;
}

engine::CCPropertyListValue SpriteSheet::Entry(const Frame& frame) const
{
    using namespace plist;
    const int w = frame.picture.Width(), h = frame.picture.Height();
    Value entry = Dictionary();
    // Format 0 writes plain numbers, formats 1 and 2 write rectangle strings, and format 2 adds
    // rotated. Any other value takes the default branch, the only one that writes aliases. Offsets
    // are always zero and source sizes equal frame sizes, because frames are never trimmed or
    // rotated.
    switch (m_format) {
        case 0:
            entry.addEntry("x", Integer(frame.x));
            entry.addEntry("y", Integer(frame.y));
            entry.addEntry("width", Integer(w));
            entry.addEntry("height", Integer(h));
            entry.addEntry("offsetX", Real(0));
            entry.addEntry("offsetY", Real(0));
            entry.addEntry("originalWidth", Integer(w));
            entry.addEntry("originalHeight", Integer(h));
            break;
        case 1:
        case 2:
            entry.addEntry("frame", String(Rect(frame.x, frame.y, w, h)));
            entry.addEntry("offset", String(Pair(0, 0)));
            if (m_format == 2) {
                entry.addEntry("rotated", Boolean(false));
            }
            entry.addEntry("sourceColorRect", String(Rect(0, 0, w, h)));
            entry.addEntry("sourceSize", String(Pair(w, h)));
            break;
        default: {
            std::vector<Value> aliases;
            for (const std::string& alias : frame.aliases) {
                aliases.push_back(String(alias));
            }
            entry.addEntry("aliases", Array(aliases));
            entry.addEntry("spriteOffset", String(Pair(0, 0)));
            entry.addEntry("spriteSize", String(Pair(w, h)));
            entry.addEntry("spriteSourceSize", String(Pair(w, h)));
            entry.addEntry("textureRect", String(Rect(frame.x, frame.y, w, h)));
            entry.addEntry("textureRotated", Boolean(false));
            break;
        }
    }
    return entry;
}

std::string SpriteSheet::Description()
{
    using namespace plist;
    Pack();
    Value frames = Dictionary();
    for (const Frame& frame : m_frames) {
        frames.addEntry(frame.name, Entry(frame));
    }
    Value metadata = Dictionary();
    metadata.addEntry("format", Integer(m_format));
    // Only the stem is written, since the atlas sits in the same folder as the property list.
    metadata.addEntry("realTextureFileName", String(StemOf(m_plistPath) + ".png"));
    metadata.addEntry("size", String(Pair(m_width, m_height)));
    metadata.addEntry("textureFileName", String(StemOf(m_plistPath) + ".png"));
    Value root = Dictionary();
    root.addEntry("frames", frames);
    root.addEntry("metadata", metadata);
    return Text(root);
}

bool SpriteSheet::WriteTo(ContentFolder& folder)
{
    // Both writes are attempted even if the image write fails. The result is true only when both
    // succeed.
    const std::string description = Description();
    const bool image = folder.Write(ImagePath(), Atlas().Png());
    return folder.Write(m_plistPath, description) && image;
}

}  // namespace contentkit
