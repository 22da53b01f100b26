#include "extensions/editor/Action/ActionManager.h"

#include "engine/cocoa/CCDictionary.h"

namespace engine {
namespace extension {

ActionManager::ActionManager() : m_pActionDic(new CCDictionary()) {}

ActionManager::~ActionManager()
{
    m_pActionDic->removeAllObjects();
    m_pActionDic->release();
}

void ActionManager::releaseActions()
{
    m_pActionDic->removeAllObjects();
}

}  // namespace extension
}  // namespace engine
