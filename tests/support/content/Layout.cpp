/*
 * Turns a tree of widget nodes into a layout file's JSON, in the current or the legacy format,
 * together with a drawn picture for each widget that needs one, and can render the whole tree as a
 * preview picture. LayoutFile holds the root node, the timelines, the format, the image source and
 * the font settings. Json() hands the root to JsonLayout, which writes each node's class, options
 * and children recursively, then the timelines. Pictures() builds each picture path with the same
 * "<stem>/<widget>_<role>.png" formula that JsonLayout writes into the options, so the JSON names
 * exactly what WriteTo() saves, as loose PNGs or as entries of one sprite sheet.
 */
#include "tests/support/content/Layout.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "tests/support/content/DemoArt.h"
#include "tests/support/content/PixelFont.h"
#include "tests/support/content/SpriteSheet.h"

namespace contentkit {

namespace {

// Pretty-printing into an in-memory buffer; Json() sets a two-space indent before writing.
typedef rapidjson::PrettyWriter<rapidjson::StringBuffer> Writer;

// One generated picture of a widget, with the option keys that name it in each format.
struct Picture {
    // Suffix of the picture's file name, as in "<widget>_<role>.png".
    const char* role;
    // Option key in the current format, written as an object holding resourceType and path.
    const char* currentKey;
    // Option key in the legacy format, written as a plain path string.
    const char* legacyKey;
    Canvas canvas;
};

// Rounds to the nearest pixel with a floor of 4, so a tiny or zero box still gets a drawable
// canvas: 110.5 gives 111, 2.4 gives 4.
int Pixels(float points)
{
    return std::max(4, static_cast<int>(std::lround(points)));
}

// A box with a cross, for check-box marks.
Canvas Cross(int width, int height, Colour colour)
{
    Canvas canvas(width, height);
    // One eighth of the shorter side and at least 2: a 32 by 32 box gets strokes 4 pixels thick.
    const int thickness = std::max(2, std::min(width, height) / 8);
    // One step per pixel of the longer side, so the squares along each diagonal leave no gaps.
    const int steps = std::max(width, height);
    for (int i = 0; i < steps; ++i) {
        const int x = i * width / steps, y = i * height / steps;
        canvas.FillRect(x, y, thickness, thickness, colour);
        // The same step mirrored from the right edge draws the other diagonal.
        canvas.FillRect(width - 1 - x - thickness, y, thickness, thickness, colour);
    }
    return canvas;
}

// A border round an empty middle, for a highlight laid over a card: what it marks shows through.
Canvas Outline(int width, int height, Colour colour)
{
    Canvas canvas(width, height);
    // One sixteenth of the shorter side and at least 2: a 120 by 120 card gets a 7-pixel border.
    const int thickness = std::max(2, std::min(width, height) / 16);
    canvas.FillRect(0, 0, width, thickness, colour);
    canvas.FillRect(0, height - thickness, width, thickness, colour);
    canvas.FillRect(0, 0, thickness, height, colour);
    canvas.FillRect(width - thickness, 0, thickness, height, colour);
    return canvas;
}

// The ImageView look decides the drawing. Dot and Marker ignore the node's colour, while Frame and
// Socket give only a border. Panel, Switch and Pale fall through to a caption box in the node's
// colour with its text.
Canvas ImagePicture(const WidgetNode& node, int width, int height)
{
    const Colour gold = {250, 200, 40, 255}, slot = {70, 70, 80, 255};
    switch (node.look) {
        case Look::Token:
            return Token(width, height, node.colour, node.text);
        case Look::Star:
            return Star(width, height, gold);
        case Look::StarSlot:
            return Star(width, height, slot);
        case Look::Dot:
            return Token(width, height, {150, 150, 160, 255});
        case Look::Marker:
            return Token(width, height, kWhite);
        case Look::Padlock:
            return Padlock(width, height, node.colour);
        case Look::Sky:
            return Sky(width, height, {28, 40, 96, 255});
        case Look::Cloud:
            return Cloud(width, height, {236, 240, 250, 255});
        case Look::Frame:
            return Outline(width, height, gold);
        case Look::Socket:
            return Outline(width, height, slot);
        case Look::Panel:
        case Look::Switch:
        case Look::Pale:
            break;
    }
    return Captioned(width, height, node.colour, node.text);
}

// A check box with words shows them on its box, grey when off and green when ticked; one
// without words is a white box with a cross.
std::vector<Picture> CheckBoxPictures(const WidgetNode& node, int w, int h)
{
    // Without words there are five plain pictures; with words each state is a caption box, so the
    // badge's letter stays readable whether ticked or not.
    if (node.text.empty()) {
        return {{"back", "backGroundBoxData", "backGroundBox", Canvas::Flat(w, h, kWhite)},
                {"back_selected", "backGroundBoxSelectedData", "backGroundBoxSelected",
                 Canvas::Flat(w, h, Shade(kWhite, 0.8f))},
                {"cross", "frontCrossData", "frontCross", Cross(w, h, node.colour)},
                {"back_disabled", "backGroundBoxDisabledData", "backGroundBoxDisabled",
                 Canvas::Flat(w, h, kGrey)},
                {"cross_disabled", "frontCrossDisabledData", "frontCrossDisabled",
                 Cross(w, h, Shade(kGrey, 0.6f))}};
    }
    const Colour off = {96, 96, 104, 255}, on = {64, 176, 80, 255};
    return {{"back", "backGroundBoxData", "backGroundBox", Captioned(w, h, off, node.text)},
            {"back_selected", "backGroundBoxSelectedData", "backGroundBoxSelected",
             Captioned(w, h, Shade(off, 0.8f), node.text)},
            {"cross", "frontCrossData", "frontCross", Captioned(w, h, on, node.text)},
            {"back_disabled", "backGroundBoxDisabledData", "backGroundBoxDisabled",
             Captioned(w, h, kGrey, node.text)},
            {"cross_disabled", "frontCrossDisabledData", "frontCrossDisabled",
             Captioned(w, h, Shade(on, 0.6f), node.text)}};
}

// A bevelled button with a token of its state at its right end, clear of its centred title.
Canvas SwitchPicture(int width, int height, Colour colour, Colour mark, const std::string& state)
{
    Canvas picture = Bevelled(width, height, colour);
    // A quarter of the width, but no taller than the height less 12 pixels, and at least 4. A 124
    // by 48 button gets a 31-pixel token at x 85, y 8.
    const int size = std::max(4, std::min(height - 12, width / 4));
    picture.Draw(Token(size, size, mark, state), width - size - 8, (height - size) / 2);
    return picture;
}

std::vector<Picture> ButtonPictures(const WidgetNode& node, int w, int h)
{
    const Colour c = node.colour;
    // Normal and pressed show the ON token; disabled turns grey and shows OFF.
    if (node.look == Look::Switch) {
        return {{"normal", "normalData", "normal", SwitchPicture(w, h, c, kSwitchOnColour, "ON")},
                {"pressed", "pressedData", "pressed",
                 SwitchPicture(w, h, Shade(c, 0.7f), kSwitchOnColour, "ON")},
                {"disabled", "disabledData", "disabled",
                 SwitchPicture(w, h, kGrey, kSwitchOffColour, "OFF")}};
    }
    return {{"normal", "normalData", "normal", Bevelled(w, h, c)},
            {"pressed", "pressedData", "pressed", Bevelled(w, h, Shade(c, 0.7f))},
            {"disabled", "disabledData", "disabled", Bevelled(w, h, kGrey)}};
}

// Kinds with no case (labels, text fields and every container) get no pictures, hence no image
// keys in the JSON and no files. The first entry is the one Draw() blits in the preview.
std::vector<Picture> PicturesOf(const WidgetNode& node)
{
    const int w = Pixels(node.box.width), h = Pixels(node.box.height);
    const Colour c = node.colour;
    switch (node.kind) {
        case Kind::Button:
            return ButtonPictures(node, w, h);
        case Kind::CheckBox:
            return CheckBoxPictures(node, w, h);
        case Kind::Widget:
            return {{"image", "fileNameData", "fileName", Canvas::Flat(w, h, c)}};
        case Kind::ImageView:
            return {{"image", "fileNameData", "fileName", ImagePicture(node, w, h)}};
        case Kind::LoadingBar:
            return {{"bar", "textureData", "texture", Canvas::Flat(w, h, c)}};
        case Kind::Slider:
            // The slider's balls are squares as wide as the bar is tall.
            return {
                {"bar", "barFileNameData", "barFileName", Canvas::Flat(w, h, Shade(c, 0.4f))},
                {"ball_normal", "ballNormalData", "ballNormal", Canvas::Flat(h, h, kWhite)},
                {"ball_pressed", "ballPressedData", "ballPressed",
                 Canvas::Flat(h, h, Shade(kWhite, 0.7f))},
                {"ball_disabled", "ballDisabledData", "ballDisabled", Canvas::Flat(h, h, kGrey)},
                {"progress", "progressBarData", "progressBarFileName", Canvas::Flat(w, h, c)}};
        default:
            return {};
    }
}

void JsonKey(Writer& out, const char* key)
{
    out.Key(key);
}

// Whole numbers as integers, others with six significant digits, as a person would write them.
void Number(Writer& out, const char* key, double value)
{
    out.Key(key);
    if (value == std::floor(value) && std::fabs(value) < 1e9) {
        out.Int(static_cast<int>(value));
    } else {
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%.6g", value);
        out.RawValue(text, static_cast<size_t>(length), rapidjson::kNumberType);
    }
}

void Int(Writer& out, const char* key, int value)
{
    out.Key(key);
    out.Int(value);
}

void Bool(Writer& out, const char* key, bool value)
{
    out.Key(key);
    out.Bool(value);
}

void Text(Writer& out, const char* key, const std::string& value)
{
    out.Key(key);
    out.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

void ImageObject(Writer& out, const char* key, int resourceType, const std::string& path)
{
    out.Key(key);
    out.StartObject();
    Int(out, "resourceType", resourceType);
    Text(out, "path", path);
    out.EndObject();
}

// Writes three keys, prefix plus R, G and B (for example bgColorR); no alpha key is written.
void ColourKeys(Writer& out, const char* prefix, Colour colour)
{
    const std::string p(prefix);
    Int(out, (p + "R").c_str(), colour.r);
    Int(out, (p + "G").c_str(), colour.g);
    Int(out, (p + "B").c_str(), colour.b);
}

}  // namespace

// A plain Widget is written as an ImageView, which matches its single fileName picture from
// PicturesOf. "Widget" is returned only for a value outside the listed kinds.
const char* ClassName(Kind kind)
{
    switch (kind) {
        case Kind::Widget:
            return "ImageView";
        case Kind::Layout:
            return "Layout";
        case Kind::Button:
            return "Button";
        case Kind::CheckBox:
            return "CheckBox";
        case Kind::ImageView:
            return "ImageView";
        case Kind::Label:
            return "Label";
        case Kind::LabelAtlas:
            return "LabelAtlas";
        case Kind::LabelBMFont:
            return "LabelBMFont";
        case Kind::LoadingBar:
            return "LoadingBar";
        case Kind::Slider:
            return "Slider";
        case Kind::TextField:
            return "TextField";
        case Kind::ScrollView:
            return "ScrollView";
        case Kind::ListView:
            return "ListView";
        case Kind::PageView:
            return "PageView";
    }
    return "Widget";
}

// Only three kinds differ from ClassName: Layout and PageView become Panel, and ListView becomes
// ScrollView.
const char* LegacyClassName(Kind kind)
{
    switch (kind) {
        case Kind::Layout:
        case Kind::PageView:
            return "Panel";  // the legacy format has no page view
        case Kind::ListView:
            return "ScrollView";
        default:
            return ClassName(kind);
    }
}

// Used both for a container's background keys in the JSON and for its fill in the preview, so the
// two agree. Pale nodes are moved to a fixed luminance; all others take half their colour's shade.
Colour Background(const WidgetNode& node)
{
    // Between white words (about 4 to 1 against it) and dark ones.
    const float kPaleLuminance = 0.21f;
    return node.look == Look::Pale ? AtLuminance(node.colour, kPaleLuminance)
                                   : Shade(node.colour, 0.5f);
}

// Containers are placed by their lower-left corner and everything else by its centre, which
// matches the anchor points 0 and 0.5 that ColourOptions writes. A button at {8, 656, 110, 56} is
// written at (63, 684).
std::pair<float, float> PlacedAt(const WidgetNode& node)
{
    return IsContainer(node.kind)
               ? std::make_pair(node.box.x, node.box.y)
               : std::make_pair(node.box.x + node.box.width / 2, node.box.y + node.box.height / 2);
}

bool IsContainer(Kind kind)
{
    return kind == Kind::Layout || kind == Kind::ScrollView || kind == Kind::ListView ||
           kind == Kind::PageView;
}

WidgetNode* WidgetNode::Find(const std::string& widgetName)
{
    return const_cast<WidgetNode*>(static_cast<const WidgetNode*>(this)->Find(widgetName));
}

// Depth-first and pre-order: the node itself is tested first, then each child's subtree in order,
// and the first match wins when names repeat.
const WidgetNode* WidgetNode::Find(const std::string& widgetName) const
{
    if (name == widgetName) {
        return this;
    }
    for (const WidgetNode& child : children) {
        if (const WidgetNode* found = child.Find(widgetName)) {
            return found;
        }
    }
    return nullptr;
}

namespace {

// Writes a layout file's JSON: one object per widget, then the timelines.
class JsonLayout {
public:
    JsonLayout(Writer& out, LayoutFormat format, bool fromSheet, std::string pictureFolder,
               std::string bitmapFont, std::string characterMap, int itemWidth, int itemHeight,
               char first)
        : m_out(out),
          m_legacy(format == LayoutFormat::Legacy),
          m_fromSheet(fromSheet),
          m_pictureFolder(std::move(pictureFolder)),
          m_bitmapFont(std::move(bitmapFont)),
          m_characterMap(std::move(characterMap)),
          m_itemWidth(itemWidth),
          m_itemHeight(itemHeight),
          m_first(first)
    {
    }

    // Inside options the common keys come first, then the keys of the kind, then the colour and
    // anchor keys; children follow as nested objects of the same shape.
    void Node(const WidgetNode& node)
    {
        m_out.StartObject();
        Text(m_out, "classname", m_legacy ? LegacyClassName(node.kind) : ClassName(node.kind));
        Text(m_out, "name", node.name);
        JsonKey(m_out, "options");
        m_out.StartObject();
        CommonKeys(node);
        KindKeys(node);
        ColourOptions(node);
        m_out.EndObject();
        JsonKey(m_out, "children");
        m_out.StartArray();
        for (const WidgetNode& child : node.children) {
            Node(child);
        }
        m_out.EndArray();
        m_out.EndObject();
    }

    // Writes the "animation" object; each track reaches its widget through ActionTag, which
    // matches the actiontag that CommonKeys writes for the node.
    static void Timelines(Writer& out, const std::vector<Timeline>& timelines)
    {
        out.StartObject();
        Text(out, "classname", "");
        Text(out, "name", "AnimationManager");
        JsonKey(out, "actionlist");
        out.StartArray();
        for (const Timeline& timeline : timelines) {
            out.StartObject();
            Text(out, "name", timeline.name);
            Bool(out, "loop", timeline.loop);
            Number(out, "unittime", timeline.unitTime);
            JsonKey(out, "actionnodelist");
            out.StartArray();
            for (const Track& track : timeline.tracks) {
                out.StartObject();
                Int(out, "ActionTag", track.actionTag);
                JsonKey(out, "actionframelist");
                out.StartArray();
                for (const KeyFrame& frame : track.frames) {
                    Frame(out, frame);
                }
                out.EndArray();
                out.EndObject();
            }
            out.EndArray();
            out.EndObject();
        }
        out.EndArray();
        out.EndObject();
    }

private:
    // Position, scale, rotation, opacity and colour are optional, and each is written only when
    // the frame holds it. The tween parameters go out as raw doubles rather than through Number().
    static void Frame(Writer& out, const KeyFrame& frame)
    {
        out.StartObject();
        Int(out, "frameid", frame.frame);
        Int(out, "tweenType", frame.tween);
        JsonKey(out, "tweenParameter");
        out.StartArray();
        for (float parameter : frame.tweenParameters) {
            out.Double(parameter);
        }
        out.EndArray();
        if (frame.position) {
            Number(out, "positionx", frame.position->first);
            Number(out, "positiony", frame.position->second);
        }
        if (frame.scale) {
            Number(out, "scalex", frame.scale->first);
            Number(out, "scaley", frame.scale->second);
        }
        if (frame.rotation) {
            Number(out, "rotation", *frame.rotation);
        }
        if (frame.opacity) {
            Int(out, "opacity", *frame.opacity);
        }
        if (frame.colour) {
            Int(out, "colorr", frame.colour->r);
            Int(out, "colorg", frame.colour->g);
            Int(out, "colorb", frame.colour->b);
        }
        out.EndObject();
    }

    void CommonKeys(const WidgetNode& node)
    {
        // Labels that do not wrap, atlas and bitmap-font labels and text fields size themselves to
        // their text; a wrapping label keeps its box so its words wrap inside it.
        const bool natural = (node.kind == Kind::Label && !node.wraps) ||
                             node.kind == Kind::LabelAtlas || node.kind == Kind::LabelBMFont ||
                             node.kind == Kind::TextField;
        Bool(m_out, "ignoreSize", natural);
        // The legacy format has no size or position types; the current one is told to use absolute
        // values, with the percentages left at zero.
        if (!m_legacy) {
            Int(m_out, "sizeType", 0);
            Int(m_out, "positionType", 0);
            Number(m_out, "sizePercentX", 0);
            Number(m_out, "sizePercentY", 0);
            Number(m_out, "positionPercentX", 0);
            Number(m_out, "positionPercentY", 0);
        }
        Number(m_out, "width", node.box.width);
        Number(m_out, "height", node.box.height);
        Int(m_out, "tag", node.tag);
        Int(m_out, "actiontag", node.actionTag);
        Bool(m_out, "touchAble", node.touchable);
        Text(m_out, "name", node.name);
        const std::pair<float, float> position = PlacedAt(node);
        Number(m_out, "x", position.first);
        Number(m_out, "y", position.second);
        Number(m_out, "scaleX", node.scale);
        Number(m_out, "scaleY", node.scale);
        Number(m_out, "rotation", node.rotation);
        Bool(m_out, "visible", node.visible);
        Int(m_out, "ZOrder", node.z);
    }

    // Opacity 255 and a white tint for every node: the node's colour reaches the screen through
    // its pictures or its background instead.
    void ColourOptions(const WidgetNode& node)
    {
        const bool container = IsContainer(node.kind);
        Int(m_out, "opacity", 255);
        ColourKeys(m_out, "color", kWhite);
        Number(m_out, "anchorPointX", container ? 0 : 0.5);
        Number(m_out, "anchorPointY", container ? 0 : 0.5);
        Bool(m_out, "flipX", false);
        Bool(m_out, "flipY", false);
    }

    // The current format marks a picture from the sheet with resourceType 1 and a loose file with
    // 0.
    void Image(const char* currentKey, const char* legacyKey, const std::string& name)
    {
        if (m_legacy) {
            Text(m_out, legacyKey, name);
        } else {
            ImageObject(m_out, currentKey, m_fromSheet ? 1 : 0, name);
        }
    }

    void Pictures(const WidgetNode& node)
    {
        for (const Picture& picture : PicturesOf(node)) {
            // The same folder, name and role that CollectPictures uses, so every name written here
            // is a file or sheet entry that WriteTo() saves.
            Image(picture.currentKey, picture.legacyKey,
                  m_pictureFolder + node.name + "_" + picture.role + ".png");
        }
        if (m_legacy) {
            Bool(m_out, "useMergedTexture", m_fromSheet);
        }
    }

    void TextKeys(const WidgetNode& node)
    {
        Text(m_out, "text", node.text);
        Int(m_out, "fontSize", kLabelFontSize);
        // Wrapping labels are centred both ways (1); all others use 0 for both alignments.
        Int(m_out, "hAlignment", node.wraps ? 1 : 0);
        Int(m_out, "vAlignment", node.wraps ? 1 : 0);
    }

    void KindKeys(const WidgetNode& node)
    {
        switch (node.kind) {
            case Kind::Button:
                Bool(m_out, "scale9Enable", false);
                Pictures(node);
                Text(m_out, "text", node.text);
                ColourKeys(m_out, "textColor", kWhite);
                Int(m_out, "fontSize", kButtonFontSize);
                break;
            case Kind::CheckBox:
                Pictures(node);
                Bool(m_out, "selectedState", false);
                break;
            case Kind::Widget:
            case Kind::ImageView:
                Pictures(node);
                Bool(m_out, "scale9Enable", false);
                break;
            case Kind::Label:
                Bool(m_out, "touchScaleEnable", false);
                TextKeys(node);
                break;
            case Kind::LabelAtlas:
                // Every atlas label shares the file's character map, its cell size and its first
                // character.
                Text(m_out, "stringValue", node.text);
                Text(m_out, "charMapFile", m_characterMap);
                if (!m_legacy) {
                    ImageObject(m_out, "charMapFileData", 0, m_characterMap);
                }
                Int(m_out, "itemWidth", m_itemWidth);
                Int(m_out, "itemHeight", m_itemHeight);
                Text(m_out, "startCharMap", std::string(1, m_first));
                break;
            case Kind::LabelBMFont:
                if (m_legacy) {
                    Text(m_out, "fileName", m_bitmapFont);
                } else {
                    ImageObject(m_out, "fileNameData", 0, m_bitmapFont);
                }
                Text(m_out, "text", node.text);
                break;
            case Kind::LoadingBar:
                Pictures(node);
                Bool(m_out, "scale9Enable", false);
                Int(m_out, "direction", 0);
                Int(m_out, "percent", node.percent);
                break;
            case Kind::Slider:
                Bool(m_out, "scale9Enable", false);
                Bool(m_out, "barTextureScale9Enable", false);
                // Written in addition to the barFileNameData object that Pictures() writes next.
                if (!m_legacy) {
                    // The reader loads the bar only when this key is present.
                    Text(m_out, "barFileName", m_pictureFolder + node.name + "_bar.png");
                }
                Pictures(node);
                Number(m_out, "length", node.box.width);
                Int(m_out, "percent", node.percent);
                break;
            case Kind::TextField:
                // The node's text becomes the placeholder; the field starts empty, and a length
                // limit is written only when maxLength is positive.
                Text(m_out, "placeHolder", node.text);
                Text(m_out, "text", "");
                Int(m_out, "fontSize", kLabelFontSize);
                Bool(m_out, "maxLengthEnable", node.maxLength > 0);
                if (node.maxLength > 0) {
                    Int(m_out, "maxLength", node.maxLength);
                }
                Bool(m_out, "passwordEnable", false);
                break;
            case Kind::Layout:
            case Kind::ScrollView:
            case Kind::ListView:
            case Kind::PageView:
                LayoutKeys(node);
                break;
        }
    }

    void LayoutKeys(const WidgetNode& node)
    {
        const Colour background = Background(node);
        Bool(m_out, "adaptScreen", false);
        // Scroll, list and page views always clip their content; a plain Layout clips only when
        // the node asks for it.
        Bool(m_out, "clipAble", node.kind != Kind::Layout || node.clips);
        Bool(m_out, "backGroundScale9Enable", false);
        ColourKeys(m_out, "bgColor", background);
        ColourKeys(m_out, "bgStartColor", background);
        // The gradient keys run from the background down to half its shade. colorType below picks
        // 1 for filled nodes and 0 for unfilled ones.
        ColourKeys(m_out, "bgEndColor", Shade(background, 0.5f));
        Number(m_out, "vectorX", 0);
        Number(m_out, "vectorY", -0.5);
        Int(m_out, "colorType", node.filled ? 1 : 0);
        Int(m_out, "bgColorOpacity", 255);
        Int(m_out, "layoutType", 0);
        if (node.kind == Kind::ScrollView || node.kind == Kind::ListView) {
            // The inner height reaches the top of the highest child, and never falls below the
            // view's own height. A 500-high list whose children reach 620 gets 620. The inner
            // width stays the view's width and the direction is 1.
            float innerHeight = node.box.height;
            for (const WidgetNode& child : node.children) {
                innerHeight = std::max(innerHeight, child.box.y + child.box.height);
            }
            Number(m_out, "innerWidth", node.box.width);
            Number(m_out, "innerHeight", innerHeight);
            Int(m_out, "direction", 1);
            Bool(m_out, "bounceEnable", true);
        }
        if (node.kind == Kind::ListView) {
            Int(m_out, "gravity", 0);
            Number(m_out, "itemMargin", 0);
        }
    }

    Writer& m_out;
    bool m_legacy;
    bool m_fromSheet;
    std::string m_pictureFolder;
    std::string m_bitmapFont;
    std::string m_characterMap;
    int m_itemWidth;
    int m_itemHeight;
    char m_first;
};

void CollectPictures(const WidgetNode& node, const std::string& folder,
                     std::vector<std::pair<std::string, Canvas>>& pictures)
{
    // PicturesOf returns a fresh vector on each call, so its canvases can be moved out rather than
    // copied. Parents come before their children in the list.
    for (Picture& picture : PicturesOf(node)) {
        pictures.emplace_back(folder + node.name + "_" + picture.role + ".png",
                              std::move(picture.canvas));
    }
    for (const WidgetNode& child : node.children) {
        CollectPictures(child, folder, pictures);
    }
}

// Draws the node with its lower-left corner at (left, bottom) of the picture (y upwards).
void Draw(Canvas& canvas, const WidgetNode& node, float left, float bottom)
{
    // A hidden node or one at scale zero is skipped along with all its children; any other scale
    // is ignored when drawing.
    if (!node.visible || node.scale == 0) {
        return;
    }
    const int x = static_cast<int>(left + node.box.x);
    // Canvas rows run downwards, so the box's top edge is flipped. On a 720-high canvas a button
    // at y 656 with height 56 starts on row 720 - 712 = 8.
    const int top = canvas.Height() - static_cast<int>(bottom + node.box.y + node.box.height);
    const int w = Pixels(node.box.width), h = Pixels(node.box.height);
    const std::vector<Picture> pictures = PicturesOf(node);
    if (IsContainer(node.kind)) {
        if (node.filled) {
            canvas.FillRect(x, top, w, h, Background(node));
        }
    } else if (!pictures.empty()) {
        canvas.Blit(pictures.front().canvas, x, top);
    }
    const bool hasText = node.kind == Kind::Button || node.kind == Kind::Label ||
                         node.kind == Kind::LabelAtlas || node.kind == Kind::LabelBMFont ||
                         node.kind == Kind::TextField;
    if (hasText) {
        // The words start 4 pixels in from the left and are centred on a 10-pixel line, at size 2
        // in white.
        canvas.Text(x + 4, top + std::max(0, (h - 10) / 2), node.text, 2, kWhite);
    }
    for (const WidgetNode& child : node.children) {
        // Children's boxes are relative to their parent's lower-left corner, so the parent's
        // offset is added to the running origin.
        Draw(canvas, child, left + node.box.x, bottom + node.box.y);
    }
}

}  // namespace

LayoutFile::LayoutFile(std::string path, float designWidth, float designHeight)
    : m_path(std::move(path)), m_designWidth(designWidth), m_designHeight(designHeight)
{
    // The root is a Layout named after the file's stem, covering the whole design size, in a
    // colour derived from that name.
    m_root.kind = Kind::Layout;
    m_root.name = StemOf(m_path);
    m_root.box = {0, 0, designWidth, designHeight};
    m_root.colour = ColourFor(m_root.name);
}

std::string LayoutFile::Key() const
{
    // The path with its folder removed, which leaves the file name.
    return m_path.substr(FolderOf(m_path).size());
}

LayoutFile& LayoutFile::SetImageSource(ImageSource source)
{
    m_imageSource = source;
    return *this;
}

LayoutFile& LayoutFile::SetFormat(LayoutFormat format)
{
    m_format = format;
    return *this;
}

LayoutFile& LayoutFile::SetFonts(std::string bitmapFont, std::string characterMap, int itemWidth,
                                 int itemHeight, char firstCharacter)
{
    m_bitmapFont = std::move(bitmapFont);
    m_characterMap = std::move(characterMap);
    m_itemWidth = itemWidth;
    m_itemHeight = itemHeight;
    m_firstCharacter = firstCharacter;
    return *this;
}

LayoutFile& LayoutFile::ListSharedSheet(std::string sheet)
{
    m_sharedSheets.push_back(std::move(sheet));
    return *this;
}

std::string LayoutFile::SheetPath() const
{
    // The sheet sits in the layout's own folder; Json() lists it without that folder, relative to
    // the layout.
    return FolderOf(m_path) + StemOf(m_path) + ".plist";
}

std::vector<std::pair<std::string, Canvas>> LayoutFile::Pictures() const
{
    std::vector<std::pair<std::string, Canvas>> pictures;
    // The picture paths are relative to the layout's folder; WriteTo() adds the folder for loose
    // files.
    CollectPictures(m_root, StemOf(m_path) + "/", pictures);
    return pictures;
}

std::string LayoutFile::Json() const
{
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.SetIndent(' ', 2);
    out.StartObject();
    if (m_format == LayoutFormat::Current) {
        Text(out, "version", "1.2.0.1");
    }
    JsonKey(out, "textures");
    out.StartArray();
    // The layout's own sheet is listed only when it has pictures, which matches WriteTo() writing
    // no sheet for a file without them. Shared sheets follow whatever the case.
    const bool fromSheet = m_imageSource == ImageSource::Sheet && !Pictures().empty();
    if (fromSheet) {
        out.String((StemOf(m_path) + ".plist").c_str());
    }
    for (const std::string& sheet : m_sharedSheets) {
        out.String(sheet.c_str());
    }
    out.EndArray();
    Number(out, "designWidth", m_designWidth);
    Number(out, "designHeight", m_designHeight);
    JsonKey(out, "widgetTree");
    JsonLayout(out, m_format, m_imageSource == ImageSource::Sheet, StemOf(m_path) + "/",
               m_bitmapFont, m_characterMap, m_itemWidth, m_itemHeight, m_firstCharacter)
        .Node(m_root);
    JsonKey(out, "animation");
    JsonLayout::Timelines(out, m_timelines);
    out.EndObject();
    // The document ends with a newline.
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

Canvas LayoutFile::Preview() const
{
    // A black canvas the size of the design. The offset cancels the root box's own position, so
    // the root's lower-left corner lands on the canvas corner.
    Canvas canvas(Pixels(m_designWidth), Pixels(m_designHeight), kBlack);
    Draw(canvas, m_root, -m_root.box.x, -m_root.box.y);
    return canvas;
}

bool LayoutFile::WriteTo(ContentFolder& folder) const
{
    // Every write is attempted even after one fails. Each write comes before "&& written", so it
    // is never short-circuited, and the result is true only if all of them succeeded.
    bool written = folder.Write(m_path, Json());
    const std::vector<std::pair<std::string, Canvas>> pictures = Pictures();
    if (m_imageSource == ImageSource::Sheet) {
        // With no pictures, no sheet is written, which matches Json() leaving the sheet out of the
        // textures list.
        if (!pictures.empty()) {
            SpriteSheet sheet(SheetPath());
            for (const auto& picture : pictures) {
                sheet.Add(picture.first, picture.second);
            }
            written = sheet.WriteTo(folder) && written;
        }
    } else {
        for (const auto& picture : pictures) {
            written =
                folder.Write(FolderOf(m_path) + picture.first, picture.second.Png()) && written;
        }
    }
    return written;
}

}  // namespace contentkit
