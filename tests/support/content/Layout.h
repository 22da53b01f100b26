#ifndef TESTS_SUPPORT_CONTENT_LAYOUT_H
#define TESTS_SUPPORT_CONTENT_LAYOUT_H

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/content/Canvas.h"
#include "tests/support/content/ContentFolder.h"

namespace contentkit {

// The widget kinds of layout files.
enum class Kind {
    Widget,  // a widget whose kind the screen does not care about: written as an image view
    Layout,
    Button,
    CheckBox,
    ImageView,
    Label,
    LabelAtlas,
    LabelBMFont,
    LoadingBar,
    Slider,
    TextField,
    ScrollView,
    ListView,
    PageView,
};

// The class name a layout file gives the kind, in the current and in the legacy format.
const char* ClassName(Kind kind);
const char* LegacyClassName(Kind kind);
// Layouts and the views derived from them: anchored at their lower-left corner.
bool IsContainer(Kind kind);

// The point sizes of generated labels and text fields, and of button titles.
const int kLabelFontSize = 20;
const int kButtonFontSize = 22;

// A rectangle in the parent's coordinates, (x, y) its lower-left corner, y upwards.
struct Box {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;
};

// What an image view's picture shows: a panel in its colour (bevelled with its words when it
// has them), or a thing of its own: a token in its colour with its words on it, a lit star or
// the empty slot of one, a page dot or the marker dot over it, a padlock, the sky or a cloud. A
// button may
// be a switch: its pictures say "ON" beside its title while it is bright and "OFF" while it
// is dimmed.
// Pale is for containers: a background of middle lightness in the container's hue, on which
// white and dark words both read and which stands apart from the darker backgrounds of others.
enum class Look {
    Panel,
    Token,
    Star,
    StarSlot,
    Dot,
    Marker,
    Padlock,
    Sky,
    Cloud,
    Switch,
    Pale,
    Frame,
    Socket  // an empty place that something fills: a grey border round nothing
};

// The marks of a switch's two states.
const Colour kSwitchOnColour = {64, 176, 80, 255};
const Colour kSwitchOffColour = {200, 60, 50, 255};

// One node of a widget tree, with what the generated file needs to show it.
struct WidgetNode {
    Kind kind = Kind::Layout;
    std::string name;
    int tag = 0;
    int actionTag = 0;
    Box box;
    std::string text;  // label, button title, text field, atlas and bitmap-font label text
    Colour colour = kGrey;
    bool visible = true;
    bool touchable = false;
    // A widget at scale 0 is folded away (nothing to see or touch) until a timeline unfolds it.
    float scale = 1;
    // Drawing order among its siblings and its parent: below 0 beneath the parent.
    int z = 0;
    // Containers only: whether they paint their background colour or let what lies under show.
    bool filled = true;
    Look look = Look::Panel;  // image views, buttons that are switches, pale containers
    int percent = 50;         // loading bars and sliders
    int maxLength = 0;        // text fields: the most characters typed; 0 for no limit
    // Plain containers: whether children are cut at their box (views always cut).
    bool clips = false;
    // Degrees clockwise about its centre, as the screen turns it (a scroll bar standing up).
    float rotation = 0;
    std::vector<WidgetNode> children = {};
    // Labels only: the text breaks into lines within the box, each line centred, rather than
    // running on one line as long as it is.
    bool wraps = false;

    // Depth-first search by name; null when absent.
    WidgetNode* Find(const std::string& widgetName);
    const WidgetNode* Find(const std::string& widgetName) const;
};

// The colour a container paints its background in.
Colour Background(const WidgetNode& node);

// The position the file gives a widget in its parent: containers stand on their lower-left
// corner, leaves on their centre.
std::pair<float, float> PlacedAt(const WidgetNode& node);

// One key frame of a timeline track; each value that is set makes a frame of that kind.
struct KeyFrame {
    int frame = 0;
    int tween = 0;
    std::optional<std::pair<float, float>> position = std::nullopt;
    std::optional<std::pair<float, float>> scale = std::nullopt;
    std::optional<float> rotation = std::nullopt;
    std::optional<int> opacity = std::nullopt;
    std::optional<Colour> colour = std::nullopt;
    std::vector<float> tweenParameters = {};  // the custom curve's control values (tween -1)
};

struct Track {
    int actionTag = 0;
    std::vector<KeyFrame> frames;
};

struct Timeline {
    std::string name;
    bool loop = false;
    float unitTime = 0.1f;
    std::vector<Track> tracks = {};
};

// Where the widgets' pictures go: frames of one sprite sheet listed in the file's "textures"
// (resource type 1), or image files beside the layout (resource type 0).
enum class ImageSource { Sheet, Files };
// The current format (version 250 and above) or the legacy one (plain image names).
enum class LayoutFormat { Current, Legacy };

// A layout file with its pictures. The pictures are generated from the tree: panels with a
// border in each widget's colour, buttons bevelled; no text is baked into them (titles and
// labels are text).
//
//     LayoutFile file("ui/ui_login_2.ExportJson");
//     file.Root().children.push_back({Kind::Button, "Button_begin", 0, 2, {240, 100, 160, 56}});
//     file.WriteTo(folder);  // ui/ui_login_2.ExportJson, ui/ui_login_2.plist, ui/ui_login_2.png
class LayoutFile {
public:
    // The path relative to the content root; the root is a layout of the design size.
    explicit LayoutFile(std::string path, float designWidth = 640, float designHeight = 960);

    const std::string& Path() const { return m_path; }
    // The file name alone: the key of the file's timelines.
    std::string Key() const;
    WidgetNode& Root() { return m_root; }
    const WidgetNode& Root() const { return m_root; }
    std::vector<Timeline>& Timelines() { return m_timelines; }

    LayoutFile& SetImageSource(ImageSource source);
    LayoutFile& SetFormat(LayoutFormat format);
    // Fonts the labels use, relative to the layout's folder (the kit writes them once).
    LayoutFile& SetFonts(std::string bitmapFont, std::string characterMap, int itemWidth,
                         int itemHeight, char firstCharacter);

    // A sheet of pictures shared with other layouts, which the file lists in "textures" after its
    // own so that reading the layout loads it (relative to the layout's folder).
    LayoutFile& ListSharedSheet(std::string sheet);

    // The sheet the file lists in "textures" (images from a sheet only).
    std::string SheetPath() const;
    // Every generated picture: its name as the file gives it (a frame name, or a file name
    // relative to the layout's folder) and the picture.
    std::vector<std::pair<std::string, Canvas>> Pictures() const;
    std::string Json() const;
    // How the layout looks, roughly, as one picture of the design size: containers in their
    // background colour, leaves as their pictures, texts in the kit's pixel font. For a person
    // to check a generated layout at a glance.
    Canvas Preview() const;
    // The layout file and its sheet or image files.
    bool WriteTo(ContentFolder& folder) const;

private:
    std::string m_path;
    float m_designWidth;
    float m_designHeight;
    WidgetNode m_root;
    std::vector<Timeline> m_timelines;
    ImageSource m_imageSource = ImageSource::Sheet;
    LayoutFormat m_format = LayoutFormat::Current;
    std::string m_bitmapFont = "font/kit_font.fnt";
    std::string m_characterMap = "font/kit_digits.png";
    int m_itemWidth = 16;
    int m_itemHeight = 24;
    char m_firstCharacter = '+';
    std::vector<std::string> m_sharedSheets;
};

}  // namespace contentkit

#endif
