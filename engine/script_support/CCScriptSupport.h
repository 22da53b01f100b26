#ifndef ENGINE_SCRIPT_SUPPORT_CCSCRIPTSUPPORT_H
#define ENGINE_SCRIPT_SUPPORT_CCSCRIPTSUPPORT_H

#include "engine/cocoa/CCObject.h"

namespace engine {

enum ccScriptType {
    kScriptTypeNone = 0,
};

// What a scripting language would implement to receive node, layer and action events. This
// program installs none, so nodes and actions behave as if no scripting existed.
class CCScriptEngineProtocol {
public:
    virtual ~CCScriptEngineProtocol() = default;
    virtual ccScriptType getScriptType() { return kScriptTypeNone; }
    // Forgets a script-side function reference.
    virtual void removeScriptHandler(int handler) = 0;
};

// Holds the script engine, if any.
class CCScriptEngineManager {
public:
    // Created on first use, with no engine; never destroyed.
    static CCScriptEngineManager* sharedManager();

    CCScriptEngineProtocol* getScriptEngine() const { return m_pScriptEngine; }
    // The manager does not own the engine.
    void setScriptEngine(CCScriptEngineProtocol* scriptEngine) { m_pScriptEngine = scriptEngine; }
    void removeScriptEngine() { m_pScriptEngine = nullptr; }

private:
    CCScriptEngineManager() = default;

    CCScriptEngineProtocol* m_pScriptEngine = nullptr;
};

// A script-side function registered for some event, with a process-wide id (the first is 1).
class CCScriptHandlerEntry : public CCObject {
public:
    ~CCScriptHandlerEntry() override;

    int getHandler() const { return m_nHandler; }
    int getEntryId() const { return m_nEntryId; }

protected:
    explicit CCScriptHandlerEntry(int handler);

    int m_nHandler;
    int m_nEntryId;
};

// A script-side touch registration of a layer.
class CCTouchScriptHandlerEntry : public CCScriptHandlerEntry {
public:
    // Autoreleased.
    static CCTouchScriptHandlerEntry* create(int handler, bool isMultiTouches, int priority,
                                             bool swallowsTouches);

    bool isMultiTouches() const { return m_bIsMultiTouches; }
    int getPriority() const { return m_nPriority; }
    bool getSwallowsTouches() const { return m_bSwallowsTouches; }

private:
    CCTouchScriptHandlerEntry(int handler, bool isMultiTouches, int priority, bool swallowsTouches);

    bool m_bIsMultiTouches;
    int m_nPriority;
    bool m_bSwallowsTouches;
};

}  // namespace engine

#endif  // ENGINE_SCRIPT_SUPPORT_CCSCRIPTSUPPORT_H
