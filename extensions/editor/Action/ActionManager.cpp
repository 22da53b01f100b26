/*
 * Keeps each layout's timelines as a CCArray of ActionObjects in a dictionary keyed by layoutKey.
 * initWithDictionary builds one list per file. getActionByName and playActionByName search a
 * single list, while findActionByName, stopAllActions and releaseActions walk every list through
 * forEachAction. The shared instance is created once and never deleted.
 */
#include "extensions/editor/Action/ActionManager.h"

#include <cstring>

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/platform/CCCommon.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/Action/TimelineJson.h"
#include "extensions/editor/Json/DictionaryHelper.h"
#include "extensions/editor/Json/JsonDocument.h"

namespace engine {
namespace extension {

// The dictionary belongs to the manager and is released only in the destructor.
ActionManager::ActionManager() : m_pActionDic(new CCDictionary()) {}

ActionManager::~ActionManager()
{
    // Stopping comes before the dictionary is emptied, so no timeline is dropped while still
    // running.
    releaseActions();
    m_pActionDic->release();
}

ActionManager* ActionManager::shareManager()
{
    // A function-local static is initialised only once; the object is never deleted, so this
    // destructor does not run for the shared manager.
    static ActionManager* const manager = new ActionManager();
    return manager;
}

std::string ActionManager::layoutKey(const char* fileName)
{
    if (fileName == nullptr) {
        return std::string();
    }
    const char* slash = std::strrchr(fileName, '/');
    // For example, "ui/hero/ui_hero.ExportJson" keys as "ui_hero.ExportJson", and a name with no
    // "/" is kept whole.
    return slash != nullptr ? std::string(slash + 1) : std::string(fileName);
}

void ActionManager::initWithDictionary(const char* fileName, const rapidjson::Value& animation,
                                       CCObject* root)
{
    DictionaryHelper* helper = DictionaryHelper::shareHelper();
    timelinejson::checkType(animation, "actionlist", timelinejson::Expect::Array, "layout");
    CCArray* actions = CCArray::create();
    const int count = helper->getArrayCount_json(animation, "actionlist");
    for (int i = 0; i < count; ++i) {
        const rapidjson::Value& element = helper->getSubDictionary_json(animation, "actionlist", i);
        // Entries that are not objects are skipped, so a timeline's position in the stored list
        // can differ from its index in the file.
        if (!element.IsObject()) {
            CCLog("Layout timeline: entry %d of the timelines of %s is not an object; skipped", i,
                  fileName != nullptr ? fileName : "(no file)");
            continue;
        }
        auto* action = new ActionObject();
        action->initWithDictionary(element, root);
        actions->addObject(action);
        // This release balances the new, leaving the list to hold the timeline.
        action->release();
    }
    // Only the name past the last "/" keys the list, so files of the same name in different
    // folders share one slot, and the later load replaces the earlier.
    m_pActionDic->setObject(actions, layoutKey(fileName));
}

ActionObject* ActionManager::getActionByName(const char* layoutKey, const char* actionName)
{
    if (layoutKey == nullptr || actionName == nullptr) {
        return nullptr;
    }
    // The cast relies on initWithDictionary being the only place that stores values, always as
    // CCArrays.
    auto* actions = static_cast<CCArray*>(m_pActionDic->objectForKey(layoutKey));
    if (actions == nullptr) {
        return nullptr;
    }
    for (unsigned int i = 0; i < actions->count(); ++i) {
        auto* action = static_cast<ActionObject*>(actions->objectAtIndex(i));
        // Names compare exactly, byte for byte, and the first match in file order wins.
        if (std::strcmp(action->getName(), actionName) == 0) {
            return action;
        }
    }
    return nullptr;
}

ActionObject* ActionManager::playActionByName(const char* layoutKey, const char* actionName)
{
    ActionObject* action = getActionByName(layoutKey, actionName);
    if (action != nullptr) {
        action->play();
    }
    return action;
}

template <typename Visit>
void ActionManager::forEachAction(Visit visit)
{
    CCDictElement* element = nullptr;
    // When a name appears under two keys, which one findActionByName returns follows the
    // dictionary's iteration order.
    CCDICT_FOREACH(m_pActionDic, element)
    {
        auto* actions = static_cast<CCArray*>(element->getObject());
        for (unsigned int i = 0; i < actions->count(); ++i) {
            visit(static_cast<ActionObject*>(actions->objectAtIndex(i)));
        }
    }
}

ActionObject* ActionManager::findActionByName(const char* actionName)
{
    if (actionName == nullptr) {
        return nullptr;
    }
    ActionObject* found = nullptr;
    // Every timeline is still visited after a match; the null test keeps the first one found.
    forEachAction([&found, actionName](ActionObject* action) {
        if (found == nullptr && std::strcmp(action->getName(), actionName) == 0) {
            found = action;
        }
    });
    return found;
}

void ActionManager::stopAllActions()
{
    forEachAction([](ActionObject* action) { action->stop(); });
}

void ActionManager::releaseActions()
{
    stopAllActions();
    m_pActionDic->removeAllObjects();
}

}  // namespace extension
}  // namespace engine
