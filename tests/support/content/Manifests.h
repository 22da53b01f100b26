#ifndef TESTS_SUPPORT_CONTENT_MANIFESTS_H
#define TESTS_SUPPORT_CONTENT_MANIFESTS_H

#include <string>
#include <vector>

#include "tests/support/content/Layout.h"

namespace contentkit {

// A widget a screen binds in a layout: its name and kind, the widget it sits in (empty: the
// root), the tag the layout gives it (0: none) and the text it starts with.
struct WidgetEntry {
    const char* name;
    Kind kind;
    const char* parent = "";
    int tag = 0;
    const char* text = "";
};

// Where a widget of a layout sits, for layouts that a person looks at as a whole (the login
// screens, the hub and its home page, the battle's display): its box in its parent (the root: named
// after the file, its box the design size; a container's children from its lower-left corner,
// those of any other widget from its middle, as the widgets set them out), its starting scale (0:
// folded until a timeline opens it) and, for containers, whether they paint their background.
// Widgets without a place are set out in rows.
//
// A placed widget lies inside the design size, apart from its siblings, with its text inside its
// box, unless it overlays: drawn over or under its siblings on purpose (a background, bars
// stacked in one place, a strip a carousel sets out past the page's edge).
struct Placement {
    const char* name;
    Box box;
    float scale = 1;
    bool filled = true;
    bool overlays = false;
    Look look = Look::Panel;  // image views: what their picture shows
    bool hidden = false;      // shown only when the screen says so
    bool clips = false;       // containers: nothing of their children shows outside their box
    bool touchable = false;   // takes touches its kind does not (a scroll view the finger moves)
    float rotation = 0;       // degrees clockwise, as the screen turns it
    // Roots: the screen sets the layout's position itself, and the box is the area the layout
    // covers around that point; otherwise the root stands where its box says.
    bool placedByScreen = false;
    bool wraps = false;  // labels: the text breaks into lines within the box
};

// The placement turned a quarter about its centre, as screens stand their scroll bars up.
Placement Upright(Placement placement);
// The placement of a label whose text breaks into lines within its box, as a message box's
// prompt of any length does.
Placement Wrapped(Placement placement);

// A widget that a timeline shows or hides from its first frame: how one layout serves a screen's
// variants (a single draw's timeline leaves one egg of the ten on the stand).
struct TimelineFade {
    const char* timeline;
    const char* widget;
    int opacity;
};

// A widget that a timeline moves by an offset from its place: away from it, or from there back to
// it, how a screen clears its view for a show that plays under it and brings it back.
struct TimelineSlide {
    const char* timeline;
    const char* widget;
    float dx, dy;
    bool away;
};

// What a screen needs of one layout file: the widgets it binds and the timelines it plays.
// Screens, their tests and the demo content all read these, so a layout and its users agree.
struct LayoutManifest {
    const char* file;  // under "ui/", unless it names its own folder (layouts of no manifest)
    std::vector<WidgetEntry> widgets;
    std::vector<const char*> timelines = {};
    float width = 640;  // design size; the root widget has it
    float height = 960;
    std::vector<Placement> placements = {};
    // Whether the screen shows pictures of the shared sheet (red points, elements, locks), which
    // reading its layout then loads.
    bool sharedPictures = false;
    std::vector<TimelineFade> fades = {};
    std::vector<TimelineSlide> slides = {};
};

const std::vector<LayoutManifest>& Manifests();
// The manifest of a layout file name (with or without "ui/"); null when there is none.
const LayoutManifest* FindManifest(const std::string& file);

// Everything one game state or screen group reads besides tables: its layouts, particle
// effects, loose pictures, sounds and armature files, all relative to the content root.
struct StateContent {
    const char* name;
    std::vector<const char*> layouts;
    std::vector<const char*> particles = {};
    std::vector<const char*> pictures = {};
    std::vector<const char*> sounds = {};
    std::vector<const char*> armatures = {};
    // Hero pictures as the hero table names them, each in its own sheet under "hero_ios/role/".
    std::vector<const char*> heroes = {};
};

const std::vector<StateContent>& States();
const StateContent* FindState(const std::string& name);

}  // namespace contentkit

#endif
