/*
 * Builds skeletal-animation test files from in-memory bones and movements, in a JSON form or an
 * XML form, and writes them to a content folder together with their pictures. The factories
 * Sample, Simple and Chain fill m_bones and m_movements, and Dress can then give every bone one
 * picture. WriteTo first packs each distinct bone picture into a sprite sheet at SheetPath. It
 * then writes Json or Xml, chosen by the path's suffix. Both forms walk the bones, then the
 * movements with their per-bone tracks, then the distinct pictures. Pictures are deduplicated by
 * PictureName, so bones that share a picture describe it only once.
 */
#include "tests/support/content/Armature.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <tinyxml2.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

#include "tests/support/content/SpriteSheet.h"

namespace contentkit {

namespace {

// Pretty-printing writer; Json sets its indent to two spaces.
typedef rapidjson::PrettyWriter<rapidjson::StringBuffer> Writer;

// The size check comes first so the subtraction below cannot wrap when end is longer than text;
// for example "a.x" against ".xml" returns false without comparing.
bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The length is passed explicitly, so the written string holds every byte of value and not only
// the bytes up to a first null.
void String(Writer& out, const char* key, const std::string& value)
{
    out.Key(key);
    out.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}

void Real(Writer& out, const char* key, double value)
{
    out.Key(key);
    out.Double(value);
}

void Int(Writer& out, const char* key, int value)
{
    out.Key(key);
    out.Int(value);
}

// The transform keys shared by bones and frames.
void Node(Writer& out, float x, float y, float scaleX, float scaleY, float skew, int z = 0)
{
    Real(out, "x", x);
    Real(out, "y", y);
    Int(out, "z", z);
    Real(out, "cX", scaleX);
    Real(out, "cY", scaleY);
    // One skew value goes to both kX and kY unchanged, so the JSON form always skews both axes
    // alike; Xml negates kY instead.
    Real(out, "kX", skew);
    Real(out, "kY", skew);
}

}  // namespace

ArmatureFile::ArmatureFile(std::string path, std::string name)
    : m_path(std::move(path)), m_name(std::move(name))
{
}

ArmatureFile ArmatureFile::Sample(const std::string& path, const std::string& name)
{
    ArmatureFile file(path, name);
    // Aggregate order is name, parent, x, y, width, height: "body" is a 48×64 top bone at the
    // origin, and "head" is its 32×32 child 48 points up.
    file.m_bones = {{"body", "", 0, 0, 48, 64}, {"head", "body", 0, 48, 32, 32}};
    Movement stand{"stand", 30, true, {}};
    // Frame fields run frame, x, y, scaleX, scaleY, skew, event: body rises 2 at frame 15 and
    // returns at 30; head grows to 1.1 by frame 30.
    stand.tracks = {{"body", {{0}, {15, 0, 2}, {30}}}, {"head", {{0}, {30, 0, 0, 1.1f, 1.1f}}}};
    Movement attack{"attack", 20, false, {}};
    // At frame 10 body moves 16 along x and fires "hit"; head skews 0.3 radians by frame 20, the
    // movement's end.
    attack.tracks = {{"body", {{0}, {10, 16, 0, 1, 1, 0, "hit"}, {20}}},
                     {"head", {{0}, {20, 0, 0, 1, 1, 0.3f}}}};
    file.m_movements = {stand, attack};
    return file;
}

ArmatureFile ArmatureFile::Simple(const std::string& path, const std::string& name,
                                  const std::vector<std::string>& bones,
                                  const std::vector<std::string>& movements)
{
    ArmatureFile file(path, name);
    for (size_t i = 0; i < bones.size(); ++i) {
        // The first bone is the top one at y 0; every later bone hangs from it at y 24, with the
        // default 32×32 size. With no bones given, the movements get no tracks.
        file.m_bones.push_back({bones[i], i == 0 ? "" : bones[0], 0, i == 0 ? 0.0f : 24.0f});
    }
    for (const std::string& movement : movements) {
        Movement entry{movement, 20, movement == "wait" || movement == "stand", {}};
        for (const Bone& bone : file.m_bones) {
            // Each bone gets frames at 0, 10 (4 points up) and 20, so every track spans the
            // 20-frame movement.
            entry.tracks.push_back({bone.name, {{0}, {10, 0, 4}, {20}}});
        }
        file.m_movements.push_back(entry);
    }
    return file;
}

ArmatureFile ArmatureFile::Chain(const std::string& path, const std::string& name, int depth)
{
    ArmatureFile file(path, name);
    for (int i = 0; i < depth; ++i) {
        // Bone i is 1 point above b(i-1) and 8×8, and all bones share the picture "link", so the
        // sheet holds a single picture whatever the depth.
        Bone bone{"b" + std::to_string(i), i == 0 ? "" : "b" + std::to_string(i - 1), 0, 1, 8, 8};
        bone.picture = "link";
        file.m_bones.push_back(bone);
    }
    Movement wave{"wave", 20, true, {}};
    wave.tracks = {{"b0", {{0}, {10, 6, 0}, {20}}}};
    // With depth 1 the last bone is b0, which is already tracked; only deeper chains get this
    // second, one-frame track, which shows display 0 from frame 0.
    if (depth > 1) {
        wave.tracks.push_back({file.m_bones.back().name, {{0}}});
    }
    file.m_movements = {wave};
    return file;
}

bool ArmatureFile::IsXml() const
{
    // Case-sensitive: every other suffix, ".ExportJson" and ".json" included, selects the JSON
    // form.
    return EndsWith(m_path, ".xml");
}

std::string ArmatureFile::SheetPath() const
{
    // Built from the file's folder and stem, so it matches the name that Json writes into
    // config_file_path.
    return FolderOf(m_path) + StemOf(m_path) + "0.plist";
}

std::string ArmatureFile::PictureName(const Bone& bone) const
{
    // For example, file name "hero" with bone "head" gives "hero_head.png"; Chain bones, all
    // pictured "link", all give "hero_link.png".
    return m_name + "_" + (bone.picture.empty() ? bone.name : bone.picture) + ".png";
}

bool ArmatureFile::ShowsPicture(const Bone& bone)
{
    return bone.armature.empty() && bone.particle.empty();
}

std::string ArmatureFile::Json() const
{
    rapidjson::StringBuffer buffer;
    Writer out(buffer);
    out.SetIndent(' ', 2);
    out.StartObject();
    Real(out, "content_scale", 1);
    out.Key("armature_data");
    out.StartArray();
    out.StartObject();
    String(out, "name", m_name);
    // 0.3 and above: frames carry frame ids; 1.1 and above: colours are read.
    Real(out, "version", 1.1);
    out.Key("bone_data");
    out.StartArray();
    // Each bone gets exactly one display. The branch order makes an armature win over a particle
    // when a bone names both.
    for (const Bone& bone : m_bones) {
        out.StartObject();
        String(out, "name", bone.name);
        String(out, "parent", bone.parent);
        Node(out, bone.x, bone.y, 1, 1, 0, bone.z);
        out.Key("display_data");
        out.StartArray();
        out.StartObject();
        if (!bone.armature.empty()) {
            String(out, "name", bone.armature);
            Int(out, "displayType", 1);
        } else if (!bone.particle.empty()) {
            String(out, "name", bone.name);
            String(out, "plist", bone.particle);
            Int(out, "displayType", 2);
        } else {
            String(out, "name", PictureName(bone));
            Int(out, "displayType", 0);
            out.Key("skin_data");
            out.StartArray();
            out.StartObject();
            Node(out, 0, 0, 1, 1, 0);
            out.EndObject();
            out.EndArray();
        }
        out.EndObject();
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
    out.EndArray();

    out.Key("animation_data");
    out.StartArray();
    out.StartObject();
    String(out, "name", m_name);
    out.Key("mov_data");
    out.StartArray();
    for (const Movement& movement : m_movements) {
        out.StartObject();
        String(out, "name", movement.name);
        // dr and drTW both take the movement's duration; "to" is the blend-in length.
        Int(out, "dr", movement.duration);
        Int(out, "to", movement.durationTo);
        Int(out, "drTW", movement.duration);
        out.Key("lp");
        out.Bool(movement.loop);
        Int(out, "twE", 0);
        Real(out, "sc", 1);
        out.Key("mov_bone_data");
        out.StartArray();
        for (const auto& track : movement.tracks) {
            out.StartObject();
            String(out, "name", track.first);
            Real(out, "dl", 0);
            out.Key("frame_data");
            out.StartArray();
            for (const Frame& frame : track.second) {
                out.StartObject();
                Node(out, frame.x, frame.y, frame.scaleX, frame.scaleY, frame.skew);
                // Every frame is marked as a tween frame and has no easing; the event key is
                // written only when an event is set.
                Int(out, "fi", frame.frame);
                Int(out, "dI", frame.display);
                Int(out, "bd_src", frame.blendSource);
                Int(out, "bd_dst", frame.blendDestination);
                Int(out, "twE", 0);
                out.Key("tweenFrame");
                out.Bool(true);
                if (!frame.event.empty()) {
                    String(out, "evt", frame.event);
                }
                out.EndObject();
            }
            out.EndArray();
            out.EndObject();
        }
        out.EndArray();
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
    out.EndArray();

    out.Key("texture_data");
    out.StartArray();
    // The same dedup as WriteTo, so each sheet picture gets exactly one texture entry, named by
    // its stem without ".png" and pivoted at its centre.
    std::set<std::string> described;
    for (const Bone& bone : m_bones) {
        if (!ShowsPicture(bone) || !described.insert(PictureName(bone)).second) {
            continue;
        }
        out.StartObject();
        String(out, "name", StemOf(PictureName(bone)));
        Real(out, "width", bone.width);
        Real(out, "height", bone.height);
        Real(out, "pX", 0.5);
        Real(out, "pY", 0.5);
        out.EndObject();
    }
    out.EndArray();
    out.Key("config_file_path");
    out.StartArray();
    // Only the stem plus "0.plist" is written here, a name relative to this file, which is where
    // SheetPath puts the sheet.
    out.String((StemOf(m_path) + "0.plist").c_str());
    out.EndArray();
    out.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

// The XML twin: y downwards, skews in degrees, frames with durations (tool version 2.0, so the
// positions are the "engine_" ones).
std::string ArmatureFile::Xml() const
{
    // Root "skeleton" at version 2.0; the armatures, animations and TextureAtlas sections follow
    // under it in that order.
    tinyxml2::XMLDocument document;
    tinyxml2::XMLElement* root = document.NewElement("skeleton");
    root->SetAttribute("name", m_name.c_str());
    root->SetAttribute("version", "2.0");
    document.InsertEndChild(root);

    tinyxml2::XMLElement* armatures = root->InsertNewChildElement("armatures");
    tinyxml2::XMLElement* armature = armatures->InsertNewChildElement("armature");
    armature->SetAttribute("name", m_name.c_str());
    for (const Bone& bone : m_bones) {
        tinyxml2::XMLElement* b = armature->InsertNewChildElement("b");
        b->SetAttribute("name", bone.name.c_str());
        // A top bone gets no parent attribute at all rather than an empty one.
        if (!bone.parent.empty()) {
            b->SetAttribute("parent", bone.parent.c_str());
        }
        b->SetAttribute("z", bone.z);
        tinyxml2::XMLElement* d = b->InsertNewChildElement("d");
        // The XML form knows pictures and armatures only.
        const bool armature = !bone.armature.empty();
        // A particle bone falls into the picture branch here, so it is written with its picture's
        // stem and isArmature 0.
        d->SetAttribute("name",
                        armature ? bone.armature.c_str() : StemOf(PictureName(bone)).c_str());
        d->SetAttribute("isArmature", armature ? 1 : 0);
    }

    tinyxml2::XMLElement* animations = root->InsertNewChildElement("animations");
    tinyxml2::XMLElement* animation = animations->InsertNewChildElement("animation");
    animation->SetAttribute("name", m_name.c_str());
    for (const Movement& movement : m_movements) {
        tinyxml2::XMLElement* mov = animation->InsertNewChildElement("mov");
        mov->SetAttribute("name", movement.name.c_str());
        mov->SetAttribute("dr", movement.duration);
        mov->SetAttribute("to", movement.durationTo);
        mov->SetAttribute("drTW", movement.duration);
        mov->SetAttribute("lp", movement.loop ? 1 : 0);
        mov->SetAttribute("twE", 0);
        for (const auto& track : movement.tracks) {
            tinyxml2::XMLElement* b = mov->InsertNewChildElement("b");
            b->SetAttribute("name", track.first.c_str());
            b->SetAttribute("sc", 1);
            b->SetAttribute("dl", 0);
            const std::vector<Frame>& frames = track.second;
            for (size_t i = 0; i < frames.size(); ++i) {
                const Frame& frame = frames[i];
                // A frame lasts until the next frame's id, and the last frame lasts until the
                // movement's duration. Stand's body frames 0, 15 and 30 over 30 give 15, 15 and 0.
                const int next = i + 1 < frames.size() ? frames[i + 1].frame : movement.duration;
                tinyxml2::XMLElement* f = b->InsertNewChildElement("f");
                f->SetAttribute("engine_x", frame.x);
                // Y is negated because this form counts y downwards.
                f->SetAttribute("engine_y", -frame.y);
                f->SetAttribute("cX", frame.scaleX);
                f->SetAttribute("cY", frame.scaleY);
                // 57.29578 degrees per radian: a skew of 0.3 gives kX ≈ 17.19 and kY ≈ −17.19,
                // with kY negated along with the y flip.
                f->SetAttribute("kX", frame.skew * 57.29578f);
                f->SetAttribute("kY", -frame.skew * 57.29578f);
                // A last frame at the movement's end lasts 0 frames: the reader repeats the last
                // frame at the total of the durations, which is then the movement's end.
                f->SetAttribute("dr", std::max(next - frame.frame, 0));
                f->SetAttribute("dI", frame.display);
                f->SetAttribute("z", 0);
                if (!frame.event.empty()) {
                    f->SetAttribute("evt", frame.event.c_str());
                }
            }
        }
    }

    // Deduplicated as in the JSON texture list, but the pivot is given in pixels: a 48×64 picture
    // gets 24 and 32.
    tinyxml2::XMLElement* atlas = root->InsertNewChildElement("TextureAtlas");
    atlas->SetAttribute("name", m_name.c_str());
    std::set<std::string> described;
    for (const Bone& bone : m_bones) {
        if (!ShowsPicture(bone) || !described.insert(PictureName(bone)).second) {
            continue;
        }
        tinyxml2::XMLElement* texture = atlas->InsertNewChildElement("SubTexture");
        texture->SetAttribute("name", StemOf(PictureName(bone)).c_str());
        texture->SetAttribute("width", bone.width);
        texture->SetAttribute("height", bone.height);
        texture->SetAttribute("engine_pX", bone.width / 2.0);
        texture->SetAttribute("engine_pY", bone.height / 2.0);
    }

    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // The declaration is prepended by hand because none is inserted into the document.
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + printer.CStr();
}

// Overwrites the look and the size of every bone, including armature and particle bones. Returning
// *this lets the call chain onto a factory.
ArmatureFile& ArmatureFile::Dress(const Canvas& look)
{
    for (Bone& bone : m_bones) {
        bone.look = look;
        bone.width = look.Width();
        bone.height = look.Height();
    }
    return *this;
}

bool ArmatureFile::WriteTo(ContentFolder& folder) const
{
    // Only picture-showing bones are drawn, each distinct PictureName once. The first bone with a
    // given name sets that picture's look or size. A bone without a look gets a flat panel of its
    // size in ColourFor of its name.
    SpriteSheet sheet(SheetPath());
    std::set<std::string> drawn;
    for (const Bone& bone : m_bones) {
        if (ShowsPicture(bone) && drawn.insert(PictureName(bone)).second) {
            sheet.Add(PictureName(bone), bone.look.Empty() ? Canvas::Flat(bone.width, bone.height,
                                                                          ColourFor(bone.name))
                                                           : bone.look);
        }
    }
    // The sheet's result is kept and checked last, so the animation file is written even when the
    // pictures fail; the result is true only if both writes succeed.
    const bool pictures = sheet.WriteTo(folder);
    return folder.Write(m_path, IsXml() ? Xml() : Json()) && pictures;
}

}  // namespace contentkit
