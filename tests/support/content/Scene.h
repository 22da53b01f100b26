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
    std::string name = "";       // the component's name on its node; empty: the class name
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

// One rule of a scene's "Triggers": its id, the event ids that fire it (written as given,
// negative ones included) and the class names of its conditions and actions.
struct SceneTrigger {
    int id = 0;
    std::vector<int> events = {};
    std::vector<std::string> conditions = {};
    std::vector<std::string> actions = {};
};

// The JSON text of a scene file whose root game object is given, with its triggers.
std::string SceneJson(const SceneObject& root, const std::vector<SceneTrigger>& triggers = {});
bool WriteScene(ContentFolder& folder, const std::string& path, const SceneObject& root,
                const std::vector<SceneTrigger>& triggers = {});

}  // namespace contentkit

#endif
