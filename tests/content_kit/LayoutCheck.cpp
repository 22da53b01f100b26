#include "tests/content_kit/LayoutCheck.h"

#include <set>
#include <sstream>

#include "tests/support/content/ContentKit.h"

using contentkit::Box;
using contentkit::Kind;
using contentkit::LayoutManifest;
using contentkit::WidgetNode;

namespace kit_test {

namespace {

const float kScreenWidth = 640;
const float kScreenHeight = 960;

bool ShowsText(Kind kind)
{
    return kind == Kind::Label || kind == Kind::LabelAtlas || kind == Kind::Button ||
           kind == Kind::TextField;
}

// A view cuts what it holds at its box, and so does a container placed to cut.
bool Clips(const WidgetNode& node)
{
    return node.kind == Kind::ScrollView || node.kind == Kind::ListView ||
           node.kind == Kind::PageView || (node.kind == Kind::Layout && node.clips);
}

// A container sets out its children from its lower-left corner; any other widget (a button,
// a picture, a bar) from its centre, where it stands.
bool SetsOutFromItsCentre(const WidgetNode& node)
{
    return !contentkit::IsContainer(node.kind);
}

bool Shown(const WidgetNode& node)
{
    return node.visible && node.scale != 0;
}

bool Inside(const Box& inner, const Box& outer)
{
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// The box a widget covers once turned about its centre: a quarter turn stands it on its end.
Box Covered(const WidgetNode& node)
{
    const Box& box = node.box;
    if (static_cast<int>(node.rotation) % 180 == 0) {
        return box;
    }
    return {box.x + (box.width - box.height) / 2, box.y + (box.height - box.width) / 2, box.height,
            box.width};
}

class Walker {
public:
    explicit Walker(const LayoutManifest& manifest)
    {
        for (const contentkit::Placement& placement : manifest.placements) {
            m_placed.insert(placement.name);
            if (placement.overlays) {
                m_overlays.insert(placement.name);
            }
            if (placement.placedByScreen) {
                m_placedByScreen.insert(placement.name);
            }
        }
    }

    // The root's box is the area the layout covers: where its box puts it, or, for a root the
    // screen sets down itself, around the point the screen sets it at (its children then stand
    // from that point).
    std::vector<std::string> Faults(const WidgetNode& root)
    {
        if (root.box.width > kScreenWidth || root.box.height > kScreenHeight) {
            Report(root.name, ": its design size ", root.box.width, " x ", root.box.height,
                   " is larger than the screen");
        }
        m_area = root.box;
        const bool aroundItsPoint = m_placedByScreen.count(root.name) != 0;
        Children(root, aroundItsPoint ? 0 : root.box.x, aroundItsPoint ? 0 : root.box.y, false);
        return m_faults;
    }

private:
    template <typename... Parts>
    void Report(const Parts&... parts)
    {
        std::ostringstream line;
        (line << ... << parts);
        m_faults.push_back(line.str());
    }

    bool Flows(const WidgetNode& node) const { return m_placed.count(node.name) == 0; }
    bool MeantToOverlap(const WidgetNode& node) const { return m_overlays.count(node.name) != 0; }

    // (x, y): where the node's children have their origin on the screen; `clipped`: whether a
    // container above cuts them, which then keeps them inside the screen.
    void Children(const WidgetNode& node, float x, float y, bool clipped)
    {
        const bool fromCentre = SetsOutFromItsCentre(node);
        const Box inParent = {fromCentre ? -node.box.width / 2 : 0,
                              fromCentre ? -node.box.height / 2 : 0, node.box.width,
                              node.box.height};
        std::vector<std::pair<const WidgetNode*, Box>> shown;
        for (const WidgetNode& child : node.children) {
            if (!Shown(child)) {
                continue;
            }
            const Box covered = Covered(child);
            const Box onScreen = {x + covered.x, y + covered.y, covered.width, covered.height};
            if (!clipped && !Inside(onScreen, m_area)) {
                Report(child.name, " reaches past the screen, at ", onScreen.x, ", ", onScreen.y,
                       " (", onScreen.width, " x ", onScreen.height, ")");
            }
            if (Flows(child) && !Inside(covered, inParent)) {
                Report(child.name, " lies outside its parent ", node.name);
            }
            Text(child);
            for (const auto& [sibling, siblingCovers] : shown) {
                if (!MeantToOverlap(child) && !MeantToOverlap(*sibling) &&
                    Overlap(covered, siblingCovers)) {
                    Report(child.name, " over ", sibling->name);
                }
            }
            shown.emplace_back(&child, covered);
            // (No turned widget holds children.)
            const bool fromItsCentre = SetsOutFromItsCentre(child);
            Children(child, x + child.box.x + (fromItsCentre ? child.box.width / 2 : 0),
                     y + child.box.y + (fromItsCentre ? child.box.height / 2 : 0),
                     clipped || Clips(child));
        }
    }

    void Text(const WidgetNode& node)
    {
        if (!ShowsText(node.kind)) {
            return;
        }
        const auto [width, height] = TextExtent(node);
        if (width > node.box.width || height > node.box.height) {
            Report(node.name, ": \"", node.text, "\" needs ", width, " x ", height, " in ",
                   node.box.width, " x ", node.box.height);
        }
    }

    std::set<std::string> m_placed;
    std::set<std::string> m_overlays;
    std::set<std::string> m_placedByScreen;
    std::vector<std::string> m_faults;
    Box m_area;
};

}  // namespace

std::pair<float, float> TextExtent(const WidgetNode& node)
{
    if (node.kind == Kind::LabelAtlas) {
        const contentkit::CharacterMap digits = contentkit::KitDigits();
        return {static_cast<float>(digits.ItemWidth() * node.text.size()),
                static_cast<float>(digits.ItemHeight())};
    }
    const float size =
        node.kind == Kind::Button ? contentkit::kButtonFontSize : contentkit::kLabelFontSize;
    float width = 0;
    for (unsigned char c : node.text) {
        if (c < 0x80) {
            width += size * 0.6f;
        } else if (c >= 0xC0) {
            width += size;  // the lead byte of a character outside ASCII
        }
    }
    return {width, size * 1.2f};
}

bool Overlap(const Box& a, const Box& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

std::vector<std::string> LayoutFaults(const LayoutManifest& manifest)
{
    return Walker(manifest).Faults(contentkit::LayoutFor(manifest).Root());
}

}  // namespace kit_test
