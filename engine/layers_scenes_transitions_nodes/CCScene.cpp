/*
 * create hands the new scene and init's result to autoreleasedIf; init sets the content size from
 * the director's window and always succeeds.
 */
#include "engine/layers_scenes_transitions_nodes/CCScene.h"

#include "engine/CCDirector.h"

namespace engine {

CCScene::CCScene()
{
    m_bIgnoreAnchorPointForPosition = true;
    setAnchorPoint(CCPoint(0.5f, 0.5f));
}

CCScene::~CCScene() = default;

CCScene* CCScene::create()
{
    auto* scene = new CCScene();
    return autoreleasedIf(scene, scene->init());
}

bool CCScene::init()
{
    setContentSize(CCDirector::sharedDirector()->getWinSize());
    return true;
}

}  // namespace engine
