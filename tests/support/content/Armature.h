#ifndef TESTS_SUPPORT_CONTENT_ARMATURE_H
#define TESTS_SUPPORT_CONTENT_ARMATURE_H

#include <string>
#include <utility>
#include <vector>

#include "tests/support/content/Canvas.h"
#include "tests/support/content/ContentFolder.h"

namespace contentkit {

// A skeletal-animation file: one armature of named bones, each showing one picture, and its
// movements with key frames and frame events. Written as JSON (".ExportJson" or ".json",
// with a sprite sheet "<stem>0.plist" beside it) or as the XML twin (".xml").
//
//     ArmatureFile hero = ArmatureFile::Sample("anim/hero.ExportJson", "hero");
//     hero.WriteTo(folder);
class ArmatureFile {
public:
    struct Bone {
        std::string name;
        std::string parent;  // empty: a top bone
        float x = 0;
        float y = 0;
        int width = 32;  // of the bone's picture
        int height = 32;
        // Instead of a picture, the bone may show another armature of the file's sheet (by its
        // name) or a particle effect (its property list, relative to this file's folder).
        std::string armature = "";
        std::string particle = "";
        int z = 0;
        // The bone's picture; empty: a flat panel of the width and height in the bone's colour.
        Canvas look = {};
        // The name of a picture other bones show too; empty: the bone's own picture.
        std::string picture = "";
    };
    struct Frame {
        int frame = 0;  // frame id; frames are 1/60 s
        float x = 0;
        float y = 0;
        float scaleX = 1;
        float scaleY = 1;
        float skew = 0;  // radians, both axes
        std::string event = "";
        int display = 0;             // index into the bone's displays; -1 hides the bone
        int blendSource = 1;         // GL_ONE
        int blendDestination = 771;  // GL_ONE_MINUS_SRC_ALPHA
    };
    struct Movement {
        std::string name;
        int duration = 30;
        bool loop = true;
        std::vector<std::pair<std::string, std::vector<Frame>>> tracks = {};  // bone, frames
        int durationTo = 0;  // frames of blending in from the movement before
    };

    ArmatureFile(std::string path, std::string name);

    // Two bones ("body" and its child "head") with a looping "stand" and a one-shot "attack"
    // whose frame 10 carries the event "hit".
    static ArmatureFile Sample(const std::string& path, const std::string& name);

    // The given bones (the first one the parent of the others) and movements of 20 frames, each
    // moving every bone a little; movements named "wait" or "stand" loop.
    static ArmatureFile Simple(const std::string& path, const std::string& name,
                               const std::vector<std::string>& bones,
                               const std::vector<std::string>& movements);

    // Every bone showing the picture given, at its size.
    ArmatureFile& Dress(const Canvas& look);

    // A chain of `depth` bones ("b0", "b1", ...), each hanging below the one before and all
    // showing one small picture, with a looping "wave" that moves the first bone and shows the
    // last; the shape of a hostile file that nests its bones deeply.
    static ArmatureFile Chain(const std::string& path, const std::string& name, int depth);

    const std::string& Path() const { return m_path; }
    const std::string& Name() const { return m_name; }
    std::vector<Bone>& Bones() { return m_bones; }
    std::vector<Movement>& Movements() { return m_movements; }
    bool IsXml() const;
    // The sheet named in the JSON form's "config_file_path", beside the file.
    std::string SheetPath() const;
    // The sprite-frame name of a bone's picture.
    std::string PictureName(const Bone& bone) const;
    // Whether the bone shows a picture of the sheet (not an armature or particles).
    static bool ShowsPicture(const Bone& bone);

    std::string Json() const;
    std::string Xml() const;
    bool WriteTo(ContentFolder& folder) const;

private:
    std::string m_path;
    std::string m_name;
    std::vector<Bone> m_bones;
    std::vector<Movement> m_movements;
};

}  // namespace contentkit

#endif
