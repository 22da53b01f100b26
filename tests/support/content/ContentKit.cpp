#include "tests/support/content/ContentKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <set>

#include "Classes/UI/hero/HeroCardGrid.h"
#include "Classes/data/SortedHeroList.h"
#include "Classes/table/TableDefine.h"
#include "tests/support/content/Armature.h"
#include "tests/support/content/DemoArt.h"
#include "tests/support/content/Downloads.h"
#include "tests/support/content/FriendManifests.h"
#include "tests/support/content/HeroObtainManifests.h"
#include "tests/support/content/LotteryManifests.h"
#include "tests/support/content/MailManifests.h"
#include "tests/support/content/Particles.h"
#include "tests/support/content/PixelFont.h"
#include "tests/support/content/RewardHubManifests.h"
#include "tests/support/content/SpriteSheet.h"
#include "tests/support/content/TowerManifests.h"

namespace contentkit {

namespace {

const float kMargin = 8;
const int kRootActionTag = 1;
// Seconds per timeline frame: generated timelines last a fraction of a second.
const float kUnitTime = 0.05f;

Box DefaultBox(Kind kind)
{
    switch (kind) {
        case Kind::Button:
            return {0, 0, 160, 56};
        case Kind::CheckBox:
            return {0, 0, 48, 48};
        case Kind::Label:
        case Kind::LabelBMFont:
            return {0, 0, 200, 32};
        case Kind::LabelAtlas:
            return {0, 0, 120, 24};
        case Kind::LoadingBar:
            return {0, 0, 240, 20};
        case Kind::Slider:
            return {0, 0, 240, 24};
        case Kind::TextField:
            return {0, 0, 240, 40};
        case Kind::ScrollView:
        case Kind::ListView:
        case Kind::PageView:
            return {0, 0, 520, 300};
        case Kind::Layout:
            return {0, 0, 240, 120};
        case Kind::Widget:
        case Kind::ImageView:
            return {0, 0, 96, 96};
    }
    return {0, 0, 64, 64};
}

const Placement* PlacementOf(const LayoutManifest& manifest, const std::string& name)
{
    for (const Placement& placement : manifest.placements) {
        if (name == placement.name) {
            return &placement;
        }
    }
    return nullptr;
}

void Place(WidgetNode& node, const Placement& placement)
{
    node.box = placement.box;
    node.scale = placement.scale;
    node.filled = placement.filled;
    node.look = placement.look;
    node.visible = !placement.hidden;
    node.clips = placement.clips;
    node.touchable = node.touchable || placement.touchable;
    node.rotation = placement.rotation;
    node.wraps = placement.wraps;
}

WidgetNode NodeFor(const WidgetEntry& entry, int actionTag, float scale)
{
    WidgetNode node;
    node.kind = entry.kind;
    node.name = entry.name;
    node.tag = entry.tag;
    node.actionTag = actionTag;
    node.box = DefaultBox(entry.kind);
    node.box.width = std::max(8.0f, std::floor(node.box.width * scale));
    node.box.height = std::max(8.0f, std::floor(node.box.height * scale));
    // Pictures (and buttons and check boxes, which are pictures too) carry words only when
    // their entry gives them; other texts default to the name.
    const bool picture =
        entry.kind == Kind::ImageView || entry.kind == Kind::Button || entry.kind == Kind::CheckBox;
    node.text = entry.text[0] != '\0'            ? entry.text
                : entry.kind == Kind::LabelAtlas ? "0"
                : picture                        ? ""
                                                 : entry.name;
    node.colour = ColourFor(entry.name);
    node.touchable = entry.kind == Kind::Button || entry.kind == Kind::CheckBox ||
                     entry.kind == Kind::Slider || entry.kind == Kind::TextField;
    return node;
}

// The entries whose parent is the given widget, as nodes with their own children; entries that
// name no widget of the manifest as parent go to the root.
std::vector<WidgetNode> ChildrenOf(const LayoutManifest& manifest, const std::string& parent,
                                   const std::set<std::string>& names, float scale)
{
    std::vector<WidgetNode> children;
    for (size_t i = 0; i < manifest.widgets.size(); ++i) {
        const WidgetEntry& entry = manifest.widgets[i];
        const std::string own = entry.parent;
        const bool atRoot = own.empty() || own == entry.name || names.count(own) == 0;
        if ((parent.empty() && atRoot) || (!parent.empty() && !atRoot && own == parent)) {
            WidgetNode node = NodeFor(entry, kRootActionTag + 1 + static_cast<int>(i), scale);
            if (const Placement* placement = PlacementOf(manifest, entry.name)) {
                Place(node, *placement);
            }
            node.children = ChildrenOf(manifest, entry.name, names, scale);
            children.push_back(node);
        }
    }
    return children;
}

// Places the children of a container in rows, left to right and top down, inside the given
// width; a container with children takes the whole width and the height its rows need, unless
// it has a place of its own. Returns that height. Placed widgets keep their boxes and stay out
// of the rows.
float Arrange(WidgetNode& node, float width, bool keepsSize, const std::set<std::string>& placed)
{
    if (!IsContainer(node.kind) || node.children.empty()) {
        return node.box.height;
    }
    const float margin = std::min(kMargin, std::floor(width / 16));
    const float inner = width - 2 * margin;
    struct Spot {
        WidgetNode* child;
        float x, top;
    };
    std::vector<Spot> spots;
    float x = margin, top = margin, rowHeight = 0;
    for (WidgetNode& child : node.children) {
        if (placed.count(child.name) != 0) {
            Arrange(child, child.box.width, true, placed);
            continue;
        }
        Arrange(child, inner, false, placed);
        child.box.width = std::min(child.box.width, inner);
        if (x > margin && x + child.box.width > width - margin) {
            x = margin;
            top += rowHeight + margin;
            rowHeight = 0;
        }
        spots.push_back({&child, x, top});
        x += child.box.width + margin;
        rowHeight = std::max(rowHeight, child.box.height);
    }
    const float needed = top + rowHeight + margin;
    if (!keepsSize) {
        node.box.width = width;
        node.box.height = needed;
    }
    for (const Spot& spot : spots) {
        spot.child->box.x = spot.x;
        spot.child->box.y = node.box.height - spot.top - spot.child->box.height;
    }
    return needed;
}

void Preorder(const WidgetNode& node, std::vector<const WidgetNode*>& nodes)
{
    for (const WidgetNode& child : node.children) {
        nodes.push_back(&child);
        Preorder(child, nodes);
    }
}

KeyFrame Fade(int frame, int opacity)
{
    KeyFrame key;
    key.frame = frame;
    key.opacity = opacity;
    return key;
}

KeyFrame Scale(int frame, float scale)
{
    KeyFrame key;
    key.frame = frame;
    key.scale = std::make_pair(scale, scale);
    return key;
}

std::vector<const WidgetNode*> FoldedWidgets(const WidgetNode& root)
{
    std::vector<const WidgetNode*> nodes, folded;
    Preorder(root, nodes);
    std::copy_if(nodes.begin(), nodes.end(), std::back_inserter(folded),
                 [](const WidgetNode* node) { return node->scale == 0; });
    return folded;
}

// A track per widget, each going between the two scales.
std::vector<Track> Unfold(const std::vector<const WidgetNode*>& widgets, float from, float to)
{
    std::vector<Track> tracks;
    for (const WidgetNode* widget : widgets) {
        tracks.push_back({widget->actionTag, {Scale(0, from), Scale(4, to)}});
    }
    return tracks;
}

// In a layout with folded widgets "open" unfolds them and "close" folds them again; elsewhere
// "enter" and "open" fade the layout in, "quit" and "close" fade it out. Any other timeline
// makes one widget (a different one per timeline) pulse once.
Timeline TimelineFor(const std::string& name, size_t index, const WidgetNode& root)
{
    Timeline timeline{name, false, kUnitTime, {}};
    const std::vector<const WidgetNode*> folded = FoldedWidgets(root);
    if (!folded.empty() && (name == "open" || name == "close")) {
        timeline.tracks = name == "open" ? Unfold(folded, 0, 1) : Unfold(folded, 1, 0);
    } else if (name == "enter" || name == "open") {
        timeline.tracks.push_back({kRootActionTag, {Fade(0, 0), Fade(4, 255)}});
    } else if (name == "quit" || name == "close") {
        timeline.tracks.push_back({kRootActionTag, {Fade(0, 255), Fade(4, 0)}});
    } else {
        std::vector<const WidgetNode*> nodes;
        Preorder(root, nodes);
        const int target = nodes.empty() ? kRootActionTag : nodes[index % nodes.size()]->actionTag;
        timeline.tracks.push_back({target, {Scale(0, 1), Scale(3, 1.15f), Scale(6, 1)}});
    }
    return timeline;
}

void AddFades(LayoutFile& file, const std::vector<TimelineFade>& fades, const WidgetNode& root)
{
    for (const TimelineFade& fade : fades) {
        const WidgetNode* widget = root.Find(fade.widget);
        for (Timeline& timeline : file.Timelines()) {
            if (widget != nullptr && timeline.name == fade.timeline) {
                timeline.tracks.push_back(
                    {widget->actionTag, {Fade(0, fade.opacity), Fade(1, fade.opacity)}});
            }
        }
    }
}

KeyFrame MoveTo(int frame, std::pair<float, float> position)
{
    KeyFrame key;
    key.frame = frame;
    key.position = position;
    return key;
}

void AddSlides(LayoutFile& file, const std::vector<TimelineSlide>& slides, const WidgetNode& root)
{
    for (const TimelineSlide& slide : slides) {
        const WidgetNode* widget = root.Find(slide.widget);
        if (widget == nullptr) {
            continue;
        }
        const std::pair<float, float> home = PlacedAt(*widget);
        const std::pair<float, float> off = {home.first + slide.dx, home.second + slide.dy};
        for (Timeline& timeline : file.Timelines()) {
            if (timeline.name == slide.timeline) {
                timeline.tracks.push_back(
                    {widget->actionTag, slide.away ? std::vector{MoveTo(0, home), MoveTo(4, off)}
                                                   : std::vector{MoveTo(0, off), MoveTo(4, home)}});
            }
        }
    }
}

std::string RelativeToUi(const std::string& path)
{
    return path.rfind("ui/", 0) == 0 ? path.substr(3) : path;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The picture turned upside down.
Canvas UpsideDown(const Canvas& picture)
{
    Canvas turned(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            turned.FillRect(x, picture.Height() - 1 - y, 1, 1, picture.At(x, y));
        }
    }
    return turned;
}

// The battle's banners between turns: one bone per banner, each shown by its own movement and
// hidden on that movement's last frame, so that a banner passes over the field and leaves it
// clear; "enter" and "quit" show none.
ArmatureFile InterludeBanners(const std::string& path, const std::string& name)
{
    struct Banner {
        const char* movement;
        const char* text;
        Colour colour;
    };
    static const Banner kBanners[] = {{"fightstart", "FIGHT", {214, 64, 48, 255}},
                                      {"fightround", "YOUR TURN", {52, 120, 226, 255}},
                                      {"enemyround", "ENEMY TURN", {140, 72, 190, 255}}};
    constexpr int kWidth = 360, kHeight = 72, kScale = 4, kShownFrames = 50;
    ArmatureFile file(path, name);
    for (const Banner& banner : kBanners) {
        ArmatureFile::Bone bone{banner.movement, "", 0, 0, kWidth, kHeight};
        bone.look = Bevelled(kWidth, kHeight, banner.colour);
        const int textWidth = Canvas(1, 1).Text(0, 0, banner.text, kScale, kWhite);
        bone.look.Text((kWidth - textWidth) / 2, (kHeight - PixelFont::kHeight * kScale) / 2,
                       banner.text, kScale, kWhite);
        file.Bones().push_back(bone);
    }
    ArmatureFile::Frame hidden;
    hidden.display = -1;
    for (const char* movement : {"fightstart", "fightround", "enemyround", "enter", "quit"}) {
        ArmatureFile::Movement entry{movement, kShownFrames + 10, false, {}};
        for (const Banner& banner : kBanners) {
            if (std::strcmp(banner.movement, movement) == 0) {
                ArmatureFile::Frame gone = hidden;
                gone.frame = kShownFrames;
                entry.tracks.push_back({banner.movement, {{0}, gone}});
            } else {
                entry.tracks.push_back({banner.movement, {hidden}});
            }
        }
        file.Movements().push_back(entry);
    }
    return file;
}

// The armatures the screens and the battle name, with the bones and movements they use; any
// other armature file gets the sample armature.
ArmatureFile ArmatureFor(const std::string& path)
{
    const std::string name = StemOf(path);
    if (name == "anim_npc_story") {
        return ArmatureFile::Simple(path, name, {"enemy"}, {"1", "2", "wait"});
    }
    if (name == "anim_lose") {
        return ArmatureFile::Simple(path, name, {"body"}, {"lose_in"});
    }
    // A hero at his top level: the word in place of his level.
    if (name == "lvmax") {
        return ArmatureFile::Simple(path, name, {"body"}, {"stand"})
            .Dress(Captioned(60, 24, {200, 60, 140, 255}, "Max"));
    }
    // A hero's ball: its figure (the face the battle puts on the bone; nothing of its own), the
    // ring of the choice and the ring of its star count.
    if (name == "anim_npc_hero") {
        return ArmatureFile::Simple(path, name, {"hero"},
                                    {"wait", "pull", "lose", "lose_all", "win", "zhandou"})
            .Dress(Canvas(4, 4));
    }
    if (name == "anim_effect_selectnpc") {
        return ArmatureFile::Simple(path, name, {"body"}, {"select_1", "select_2"})
            .Dress(Ring(104, 6, kWhite));
    }
    // An enemy: its figure on the bone the battle dresses, in small and large figures' moves.
    if (name == "anim_npc_enemy") {
        return ArmatureFile::Simple(path, name, {"enemy"},
                                    {"enter", "enter_1", "wait", "wait_1", "attack", "attack_1",
                                     "anger", "anger_1", "die", "die_1", "zhandou"})
            .Dress(Canvas(4, 4));
    }
    // Gold buying's effect over a result.
    if (name == "anim_goldeff_01") {
        return ArmatureFile::Simple(path, name, {"body"}, {"Animation1"})
            .Dress(Ring(120, 8, {250, 200, 40, 255}));
    }
    if (name == "anim_npc_hitkey") {
        return ArmatureFile::Simple(path, name, {"body"}, {"ui_weakness"})
            .Dress(Ring(48, 6, {250, 220, 60, 255}));
    }
    if (name == "anim_sill_hit_wall") {
        return ArmatureFile::Simple(path, name, {"body"}, {"hit_wall"})
            .Dress(Burst(72, {255, 240, 160, 255}));
    }
    // The enemies' strike: a red burst over the field, once.
    if (name == "eff_enemy_strike") {
        return ArmatureFile::Simple(path, name, {"body"}, {"strike"})
            .Dress(Burst(360, {236, 72, 56, 255}));
    }
    // Hits and skill impacts: a burst in the sample's movements.
    if (EndsWith(name, "_bhit01")) {
        return ArmatureFile::Sample(path, name).Dress(Burst(80, {255, 180, 60, 255}));
    }
    // The battle's banners between steps.
    if (name == "anim_fight_interlude") {
        return InterludeBanners(path, name);
    }
    // Beside an enemy while aiming: an arrow up where the hero's element beats the enemy's,
    // down where the enemy's beats the hero's.
    if (name == "eff_vs_kz_s") {
        return ArmatureFile::Simple(path, name, {"body"}, {"play"})
            .Dress(AimArrow(40, 96, {90, 220, 90, 255}));
    }
    if (name == "eff_vs_bkz_s") {
        return ArmatureFile::Simple(path, name, {"body"}, {"play"})
            .Dress(UpsideDown(AimArrow(40, 96, {230, 70, 60, 255})));
    }
    // The ring of a hero's star count, golder for more stars.
    if (name.rfind("anim_eff_blv_", 0) == 0) {
        const int stars = std::atoi(name.c_str() + std::strlen("anim_eff_blv_"));
        return ArmatureFile::Simple(path, name, {"body"}, {"anim"})
            .Dress(Ring(92, 3 + stars, Shade({255, 214, 90, 255}, 0.6f + 0.08f * stars)));
    }
    // Any other effect: the sample's moves, looking like a flash rather than two plain squares.
    return ArmatureFile::Sample(path, name).Dress(Burst(48, ColourFor(name)));
}

// Every loading bar gets a dark track of its own size beneath it (a child drawn before its
// parent's fill, which the bar draws at -1), so that the part a bar has not filled still shows
// where it ends.
void AddBarTracks(WidgetNode& node, int& nextActionTag)
{
    for (WidgetNode& child : node.children) {
        AddBarTracks(child, nextActionTag);
    }
    if (node.kind != Kind::LoadingBar) {
        return;
    }
    WidgetNode track;
    track.kind = Kind::ImageView;
    track.name = node.name + "_track";
    track.actionTag = nextActionTag++;
    // A loading bar sets out its children from its centre.
    track.box = {-node.box.width / 2, -node.box.height / 2, node.box.width, node.box.height};
    track.colour = Shade(node.colour, 0.3f);
    track.z = -2;
    node.children.push_back(track);
}

bool g_pictureNamesDrawn = false;

}  // namespace

void SetPictureNamesDrawn(bool drawn)
{
    g_pictureNamesDrawn = drawn;
}

bool PictureNamesDrawn()
{
    return g_pictureNamesDrawn;
}

BitmapFont KitFont()
{
    return BitmapFont(kBitmapFontPath, 4, kWhite);
}

CharacterMap KitDigits()
{
    return CharacterMap(kDigitsPath);
}

bool WriteFonts(ContentFolder& folder)
{
    if (folder.Has(kBitmapFontPath) && folder.Has(kDigitsPath)) {
        return true;
    }
    const bool font = KitFont().WriteTo(folder);
    return KitDigits().WriteTo(folder) && font;
}

LayoutFile LayoutFor(const LayoutManifest& manifest, const LayoutOptions& options)
{
    const std::string name = manifest.file;
    LayoutFile file(name.find('/') == std::string::npos ? "ui/" + name : name, manifest.width,
                    manifest.height);
    const CharacterMap digits = KitDigits();
    file.SetImageSource(options.images)
        .SetFormat(options.format)
        .SetFonts(RelativeToUi(kBitmapFontPath), RelativeToUi(digits.Path()), digits.ItemWidth(),
                  digits.ItemHeight(), digits.First());
    if (manifest.sharedPictures) {
        file.ListSharedSheet(RelativeToUi(kSharedSheetPath));
    }
    WidgetNode& root = file.Root();
    root.actionTag = kRootActionTag;
    if (const Placement* placement = PlacementOf(manifest, root.name)) {
        Place(root, *placement);
    }
    std::set<std::string> names, placed;
    for (const WidgetEntry& entry : manifest.widgets) {
        names.insert(entry.name);
    }
    for (const Placement& placement : manifest.placements) {
        placed.insert(placement.name);
    }
    // Small layouts (list rows, badges) get smaller widgets until everything fits.
    for (float scale = 1; scale > 0.05f; scale *= 0.8f) {
        root.children = ChildrenOf(manifest, "", names, scale);
        if (Arrange(root, root.box.width, true, placed) <= root.box.height) {
            break;
        }
    }
    for (size_t i = 0; i < manifest.timelines.size(); ++i) {
        file.Timelines().push_back(TimelineFor(manifest.timelines[i], i, root));
    }
    AddFades(file, manifest.fades, root);
    AddSlides(file, manifest.slides, root);
    int nextActionTag = kRootActionTag + 1 + static_cast<int>(manifest.widgets.size());
    AddBarTracks(root, nextActionTag);
    return file;
}

bool WriteLayout(ContentFolder& folder, const std::string& file, const LayoutOptions& options)
{
    const LayoutManifest* manifest = FindManifest(file);
    if (manifest == nullptr) {
        std::fprintf(stderr, "content kit: no manifest for the layout %s\n", file.c_str());
        return false;
    }
    const bool fonts = WriteFonts(folder);
    return LayoutFor(*manifest, options).WriteTo(folder) && fonts;
}

tablefixture::TableTree ContentTables()
{
    using tablefixture::Columns;
    using tablefixture::TableFile;
    tablefixture::TableTree tree = tablefixture::TableTree::Standard();
    tree.Table(TABLE_TIPS)
        .Row({{0, "2"}, {1, "点击按钮开始"}})
        .Row({{0, "3"}, {1, "每天登录可领取奖励"}});
    tree.SetTable(TABLE_RANDOMNAME,
                  TableFile(tree.Table(TABLE_RANDOMNAME).Path(), Columns{3, {1, 2}}.Words()));
    tree.Table(TABLE_RANDOMNAME)
        .Row({{0, "1"}, {1, "赵"}, {2, "子龙"}})
        .Row({{0, "2"}, {1, "吕"}, {2, "奉先"}});
    tree.Table(TABLE_WORDSHIELD).Row({{0, "1"}, {1, "badword"}});
    tree.SetTable(TABLE_UNLOCKLEVEL,
                  TableFile(tree.Table(TABLE_UNLOCKLEVEL).Path(), Columns{5, {2, 3}}.Words()));
    tree.Table(TABLE_UNLOCKLEVEL)
        .Row({{0, "2"}, {1, "3"}, {2, "活动副本"}, {3, "ui_all/ui_lock_2.png"}, {4, "10"}})
        .Row({{0, "10"}, {1, "5"}, {2, "城镇"}, {3, "ui_all/ui_lock_2.png"}, {4, "12"}})
        .Row({{0, "12"}, {1, "8"}, {2, "抽奖"}, {3, "ui_all/ui_lock_2.png"}, {4, "0"}});
    tree.Table(TABLE_NOTICE)
        .Row({{0, "1"}, {2, "%s 获得了 %s"}, {3, "ui_all/ui_redpoint.png"}, {4, "16776960"}});
    // Stars, star slots and element; top level; HP, attack and speed at level 0 and per level.
    tree.Table(TABLE_HERO)
        .Row({{0, "1002"},
              {1, "张飞"},
              {3, "h_1002.png"},
              {11, "4"},
              {12, "5"},
              {13, "1"},
              {18, "60"},
              {23, "12000"},
              {24, "60"},
              {25, "900"},
              {26, "12.5"},
              {27, "110.5"},
              {28, "0.25"}})
        .Row({{0, "1003"},
              {1, "赵云"},
              {3, "h_1003.png"},
              {11, "5"},
              {12, "7"},
              {13, "4"},
              {18, "40"},
              {23, "8000"},
              {24, "150"},
              {25, "1500"},
              {26, "20"},
              {27, "140"},
              {28, "0.5"}});
    return tree;
}

// What a loose picture says: a resource's, where a figure beside it counts that resource ("5000"
// on a box of colour reads as nothing, on the word for gold as gold), and a system mail's.
static const char* PictureWord(const std::string& path)
{
    static const std::pair<const char*, const char*> kWords[] = {
        {"item/item_gold_01.png", "Gold"},   {"item/ui_gold.png", "Gold"},
        {"item/item_diamond.png", "Gems"},   {"ui_all/item_diamond.png", "Gems"},
        {"item/item_tili.png", "Energy"},    {"item/item_moon.png", "Moon"},
        {"item/item_exp.png", "Exp"},        {"item/ui_hj.png", "Points"},
        {"ui/other/mail_system.png", "Mail"}};
    for (const auto& [file, word] : kWords) {
        if (path == file) {
            return word;
        }
    }
    return nullptr;
}

// The health bar's track and its red fill, which a tower token carries over or under its figure
// and an enemy in battle under its own: a strip as long as the bar the code sets out (90 points),
// whatever size the caller asks for; null for any other picture.
static std::optional<Canvas> HealthBarPicture(const std::string& path)
{
    constexpr int kLength = 90, kThickness = 12, kBorder = 2;
    if (path == "ui/other/ui_bar_monster_b.png") {
        Canvas track(kLength, kThickness, {230, 220, 200, 255});
        track.FillRect(kBorder, kBorder, kLength - 2 * kBorder, kThickness - 2 * kBorder,
                       {40, 32, 44, 255});
        return track;
    }
    if (path == "ui/other/ui_bar_monster_a.png") {
        Canvas fill(kLength, kThickness);
        fill.FillRect(0, kBorder, kLength, kThickness - 2 * kBorder, {220, 56, 48, 255});
        return fill;
    }
    return std::nullopt;
}

// An item without a word of its own is a round token on its card, as the items that draw their
// own: a box of colour on a card's box reads as nothing.
static Canvas LoosePicture(const std::string& path, int width, int height)
{
    if (std::optional<Canvas> bar = HealthBarPicture(path)) {
        return *bar;
    }
    if (const char* word = PictureWord(path)) {
        return Captioned(width, height, ColourFor(path), word);
    }
    if (path.rfind("item/", 0) == 0) {
        return Token(width, height, ColourFor(path));
    }
    return Canvas::Flat(width, height, ColourFor(path));
}

bool WritePicture(ContentFolder& folder, const std::string& path, int width, int height)
{
    Canvas picture = LoosePicture(path, width, height);
    if (g_pictureNamesDrawn) {
        picture.Text(6, 6, StemOf(path).substr(0, static_cast<size_t>(width - 12) / 8), 2, kWhite);
    }
    const bool jpeg = EndsWith(path, ".jpg") || EndsWith(path, ".jpeg");
    return folder.Write(path, jpeg ? picture.Jpeg() : picture.Png());
}

// The hero lists' sort names and titles, and the kinds of skill slot, each with its words.
static void AddHeroListPictures(SpriteSheet& sheet)
{
    for (int sort = PROPERTY_LEVEL; sort <= PROPERTY_BATTLE_SCORE; ++sort) {
        if (sort != PROPERTY_HANDBOOK) {
            sheet.Add(HeroSortPicture(sort),
                      Captioned(92, 44, ColourFor(HeroSortPicture(sort)), HeroSortCaption(sort)));
        }
    }
    const std::pair<const char*, const char*> worded[] = {
        {"ui_all/ui_title_w_8.png", "Skills"},
        {"ui_all/ui_head_title_sell.png", "Sell"},
        {"ui_all/ui_skill_w_f_1.png", "Friend"},
        {"ui_all/ui_skill_w_f_2.png", "Active"},
        {"ui_all/ui_title_w_4.png", "Bloodline"},
        {"ui_all/ui_title_w_2.png", "Decompose"},
        {"ui_all/ui_title_w_1.png", "Destiny"},
        {"ui_all/ui_head_title_herohome.png", "Palace"},
        {"ui_all/ui_head_title_pic.png", "Handbook"},
        {"ui_all/ui_head_title_hero.png", "Heroes"},
        {"ui_all/ui_head_title_int.png", "Enhance"},
        {"ui_all/ui_head_title_evo.png", "Evolve"},
        {"ui_all/ui_head_title_itemc.png", "Synthesis"},
        {"ui_all/ui_head_title_itemgive.png", "Drops"}};
    for (const auto& [name, words] : worded) {
        sheet.Add(name, Captioned(160, 44, ColourFor(name), words));
    }
}

// The grey of a caption on a button that takes no touch.
const Colour kDimmedCaption = {120, 120, 128, 255};

bool WriteSharedSheet(ContentFolder& folder)
{
    SpriteSheet sheet(kSharedSheetPath);
    sheet.Add("ui_all/ui_redpoint.png", Canvas::Flat(24, 24, {220, 30, 30, 255}));
    sheet.Add("ui_all/ui_lock_2.png", Padlock(55, 55, ColourFor("ui_lock_2")));
    // The strip under a tip: dark and half see-through, so that white words read over any screen.
    sheet.Add("ui_all/ui_di.png", Canvas::Flat(560, 56, {16, 16, 24, 190}));
    // Each element a token in its colour with its initial.
    static const char* const kElements[][2] = {{"no", ""},     {"fire", "F"},  {"water", "W"},
                                               {"earth", "E"}, {"light", "L"}, {"dark", "D"}};
    for (size_t nature = 0; nature < std::size(kElements); ++nature) {
        const std::string name = std::string("ui_all/ui_element_") + kElements[nature][0] + ".png";
        sheet.Add(name,
                  Token(32, 32, ElementColour(static_cast<int>(nature)), kElements[nature][1]));
    }
    AddPartSortPictures(sheet);
    AddStageMarkPictures(sheet);
    AddRevealPictures(sheet);
    for (const auto& [name, words] : FriendSheetFrames()) {
        sheet.Add(name, Captioned(70, 34, ColourFor(name), words));
    }
    for (const auto& [name, colour] : LotterySheetFrames()) {
        sheet.Add(name, Token(100, 140, colour, ""));
    }
    for (const auto& [name, words] : TowerSheetFrames()) {
        sheet.Add(name, Captioned(92, 56, kDimmedCaption, words));
    }
    // A reward taken, on a button that no longer takes a touch: the friends' gifts, the tower's
    // rewards and the reward calendars show the same one.
    sheet.Add("ui_all/ui_batton_ylq.png", Captioned(92, 56, kDimmedCaption, "Taken"));
    // The hero cards' frames by grade and their marks.
    for (const char* frame :
         {"ui_tou_1", "ui_tou_2", "ui_tou_3", "ui_tou_4", "ui_tou_5", "ui_head_back_select"}) {
        const std::string name = std::string("ui_all/") + frame + ".png";
        sheet.Add(name, Canvas::Flat(120, 120, ColourFor(name)));
    }
    // The reward icons' frames by item quality.
    for (const char* frame :
         {"ui_item_empty", "ui_item_2", "ui_item_3", "ui_item_4", "ui_item_5", "ui_item_6"}) {
        const std::string name = std::string("ui_all/") + frame + ".png";
        sheet.Add(name, Canvas::Flat(100, 100, ColourFor(name)));
    }
    // A card's star not yet earned, and its marks: new, in a team, in a destiny chain.
    sheet.Add("ui_all/ui_lvstar_1.png", Star(20, 20, {90, 90, 100, 255}));
    const std::pair<const char*, const char*> cardMarks[] = {
        {"ui_newhero", "New"}, {"ui_equip", "Team"}, {"ui_word_ljz", "Fate"}};
    for (const auto& [mark, words] : cardMarks) {
        const std::string name = std::string("ui_all/") + mark + ".png";
        sheet.Add(name, Captioned(44, 22, ColourFor(name), words));
    }
    // The campaign's marks, switch buttons by kind of stage and titles.
    const std::pair<const char*, const char*> stageMarks[] = {{"ui_icon_new", "New"},
                                                              {"ui_icon_defeat", "Won"}};
    for (const auto& [mark, words] : stageMarks) {
        const std::string name = std::string("ui_all/") + mark + ".png";
        sheet.Add(name, Captioned(60, 32, ColourFor(name), words));
    }
    // A switch button says the kind of stage it leads to, its pressed picture darker.
    const std::pair<const char*, const char*> kinds[] = {
        {"normal", "Normal"}, {"essence", "Elite"}, {"huodong", "Events"}};
    for (const auto& [kind, words] : kinds) {
        const std::string stem = std::string("ui_all/ui_batton_") + kind;
        const Colour colour = ColourFor(stem + "_a.png");
        sheet.Add(stem + "_a.png", Captioned(84, 64, colour, words));
        sheet.Add(stem + "_b.png", Captioned(84, 64, Shade(colour, 0.7f), words));
    }
    // The map's chapter buttons, older and newest, and the lucky drop's mark.
    for (const char* mark : {"ui_map_p_1", "ui_map_p_2", "ui_lucky"}) {
        const std::string name = std::string("ui_all/") + mark + ".png";
        sheet.Add(name, Canvas::Flat(96, 96, ColourFor(name)));
    }
    const std::pair<const char*, const char*> titles[] = {{"ui_head_title_common", "Campaign"},
                                                          {"ui_head_title_elite", "Elite stages"},
                                                          {"ui_head_title_act", "Events"}};
    for (const auto& [title, words] : titles) {
        const std::string name = std::string("ui_all/") + title + ".png";
        sheet.Add(name, Captioned(180, 60, ColourFor(name), words));
    }
    // The guide's stars, side by side in a row.
    sheet.Add("ui_all/ui_lvstar.png", Star(24, 24, {250, 200, 40, 255}));
    // A star earned and the slot of one not yet earned.
    sheet.Add("ui_all/ui_star1.png", Star(24, 24, {250, 200, 40, 255}));
    sheet.Add("ui_all/ui_star2.png", Star(24, 24, {90, 90, 100, 255}));
    // The common skill's kinds, on the details popup and the team cards.
    sheet.Add("ui_all/ui_skill_reflex.png", Token(32, 32, {70, 150, 220, 255}, "R"));
    sheet.Add("ui_all/ui_skill_cross.png", Token(32, 32, {220, 120, 50, 255}, "X"));
    // The back of a hero card the timed shop has not turned over.
    sheet.Add("ui_all/ui_tou_b.png", Bevelled(120, 120, {60, 50, 110, 255}));
    AddHeroListPictures(sheet);
    AddRankingPictures(sheet);
    AddRewardHubSheetPictures(sheet);
    return sheet.WriteTo(folder);
}

static std::string PictureStem(const std::string& picture)
{
    const size_t dot = picture.find('.');
    return dot == std::string::npos ? picture : picture.substr(0, dot);
}

bool WriteHeroSheet(ContentFolder& folder, const std::string& picture)
{
    return WriteHeroSheet(folder, picture, ColourFor(PictureStem(picture)));
}

bool WriteHeroSheet(ContentFolder& folder, const std::string& picture, Colour colour)
{
    const std::string stem = PictureStem(picture);
    SpriteSheet sheet("hero_ios/role/" + stem + ".plist");
    Canvas figure = HeroFigure(120, 180, colour);
    if (g_pictureNamesDrawn) {
        figure.Text(8, 8, stem, 2, kWhite);
    }
    sheet.Add(picture, figure);
    // Without packed pictures ("usepvrfile" off, as in the demo) the portraits load the figure
    // as a file of its own.
    return sheet.WriteTo(folder) && folder.Write(picture, figure.Png());
}

bool WriteHeroFaces(ContentFolder& folder, const std::string& headIcon, const std::string& picture,
                    Colour colour)
{
    const int headIconSize = 96;
    const bool headWritten = folder.Write(headIcon, FaceBall(headIconSize, colour).Png());
    return WriteHeroSheet(folder, picture, colour) && headWritten;
}

bool WriteState(ContentFolder& folder, const std::string& name)
{
    const StateContent* state = FindState(name);
    if (state == nullptr) {
        std::fprintf(stderr, "content kit: no state %s\n", name.c_str());
        return false;
    }
    bool ok = WriteFonts(folder) && WriteSharedSheet(folder);
    for (const char* layout : state->layouts) {
        ok = WriteLayout(folder, layout) && ok;
    }
    for (const char* effect : state->particles) {
        ParticleEffect particles;
        particles.path = effect;
        ok = particles.WriteTo(folder) && ok;
    }
    for (const char* picture : state->pictures) {
        ok = WritePicture(folder, picture) && ok;
    }
    for (const char* sound : state->sounds) {
        ok = folder.Write(sound, SilentWav()) && ok;
    }
    for (const char* armature : state->armatures) {
        ok = ArmatureFor(armature).WriteTo(folder) && ok;
    }
    for (const char* hero : state->heroes) {
        ok = WriteHeroSheet(folder, hero) && ok;
    }
    ContentTables().WriteTo(folder.Root());
    return ok;
}

bool WriteEverything(ContentFolder& folder)
{
    bool ok = true;
    for (const StateContent& state : States()) {
        ok = WriteState(folder, state.name) && ok;
    }
    return ok;
}

}  // namespace contentkit
