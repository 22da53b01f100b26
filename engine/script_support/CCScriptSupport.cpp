/*
 * Keeps the process's one script engine manager and the entries that refer to script-side
 * functions. Each entry takes the next id from a counter shared by every entry kind when built,
 * and when destroyed asks whatever engine the manager holds at that moment to forget its handler.
 */
#include "engine/script_support/CCScriptSupport.h"

namespace engine {

namespace {

// The last id handed out; pre-increment makes the first id 1.
int s_newEntryId = 0;

}  // namespace

CCScriptEngineManager* CCScriptEngineManager::sharedManager()
{
    static CCScriptEngineManager manager;
    return &manager;
}

CCScriptHandlerEntry::CCScriptHandlerEntry(int handler)
    : m_nHandler(handler), m_nEntryId(++s_newEntryId)
{
}

CCScriptHandlerEntry::~CCScriptHandlerEntry()
{
    CCScriptEngineProtocol* engine = CCScriptEngineManager::sharedManager()->getScriptEngine();
    // A handler of 0 means none; nothing is removed when no engine is installed.
    if (m_nHandler != 0 && engine) {
        engine->removeScriptHandler(m_nHandler);
    }
    m_nHandler = 0;
}

CCTouchScriptHandlerEntry::CCTouchScriptHandlerEntry(int handler, bool isMultiTouches, int priority,
                                                     bool swallowsTouches)
    : CCScriptHandlerEntry(handler),
      m_bIsMultiTouches(isMultiTouches),
      m_nPriority(priority),
      m_bSwallowsTouches(swallowsTouches)
{
}

CCTouchScriptHandlerEntry* CCTouchScriptHandlerEntry::create(int handler, bool isMultiTouches,
                                                             int priority, bool swallowsTouches)
{
    auto* entry = new CCTouchScriptHandlerEntry(handler, isMultiTouches, priority, swallowsTouches);
    entry->autorelease();
    return entry;
}

}  // namespace engine
