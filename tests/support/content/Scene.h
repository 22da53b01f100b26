#ifndef TESTS_SUPPORT_CONTENT_SCENE_H
#define TESTS_SUPPORT_CONTENT_SCENE_H

#include <string>
#include <vector>

#include "tests/support/content/ContentFolder.h"

namespace contentkit {

// One component of a scene game object: its class name and the file it loads.
struct SceneComponent {
    std::string classname;  // "CCSprite", "CCParticleSystemQuad", "CCArmature", "GUIComponent",
                            // "CCComAudio", "CCBackgroundAudio", "CCComAttribute", ...
    std::string path = "";
    int resourceType = 0;        // 0 a file, 1 a sprite frame
    std::string plistFile = "";  // sheet of a sprite taken from a frame
    bool loop = false;           // background music
    std::string action = "";     // armature: the movement played at once
};

// A game object of a scene file ("CCNode") with its components and children.
struct SceneObject {
    std::string name;
    float x = 0;
    float y = 0;
    int tag = -1;
    int zorder = 0;
    std::vector<SceneComponent> components = {};
    std::vector<SceneObject> children = {};
};

// The JSON text of a scene file whose root game object is given (no triggers).
std::string SceneJson(const SceneObject& root);
bool WriteScene(ContentFolder& folder, const std::string& path, const SceneObject& root);

}  // namespace contentkit

#endif
