#ifndef ENGINE_LAYERS_SCENES_TRANSITIONS_NODES_CCSCENE_H
#define ENGINE_LAYERS_SCENES_TRANSITIONS_NODES_CCSCENE_H

#include "engine/base_nodes/CCNode.h"

namespace engine {

// The root node the director shows. It fills the window; its position is its bottom-left corner
// and it scales and rotates about its centre.
class CCScene : public CCNode {
public:
    CCScene();
    ~CCScene() override;

    static CCScene* create();

    bool init() override;
};

}  // namespace engine

#endif  // ENGINE_LAYERS_SCENES_TRANSITIONS_NODES_CCSCENE_H
