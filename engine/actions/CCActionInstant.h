#ifndef ENGINE_ACTIONS_CCACTIONINSTANT_H
#define ENGINE_ACTIONS_CCACTIONINSTANT_H

#include "engine/TypeInfo.h"
#include "engine/actions/CCAction.h"

namespace engine {

// Does its whole work in one progress update and is done at once; its own reverse.
class CCActionInstant : public CCFiniteTimeAction {
public:
    CCActionInstant();
    ~CCActionInstant() override;

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    bool isDone() override;
    void step(float dt) override;
    CCFiniteTimeAction* reverse() override;
};

// Calls a member function without arguments on every update it receives. The object called is
// retained for the action's whole life, so a node calling itself stays alive until the action
// manager lets go of the action.
class CCCallFunc : public CCActionInstant {
public:
    CCCallFunc();
    ~CCCallFunc() override;

    static CCCallFunc* create(CCObject* pSelectorTarget, SEL_CallFunc selector);

    CCObject* copyWithZone(CCZone* pZone) override;
    void update(float time) override;
    virtual bool initWithTarget(CCObject* pSelectorTarget);
    virtual void execute();

    CCObject* getTargetCallback() { return m_pSelectorTarget; }

protected:
    CCObject* m_pSelectorTarget;
    // No script engine sets it in this program.
    int m_nScriptHandler;
    // One storage for both kinds: CCCallFuncN uses the member taking the node.
    union {
        SEL_CallFunc m_pCallFunc;
        SEL_CallFuncN m_pCallFuncN;
    } m_selector;
};

// Calls a member function with the node running the action: the node it was started on
// directly, or the node of the composite it runs inside.
class CCCallFuncN : public CCCallFunc, public TypeInfo {
public:
    CCCallFuncN();
    ~CCCallFuncN() override;

    static CCCallFuncN* create(CCObject* pSelectorTarget, SEL_CallFuncN selector);

    CCObject* copyWithZone(CCZone* pZone) override;
    void execute() override;
    // Shares its id with CCCallFunc: the hash is taken over that class's type name.
    unsigned int getClassTypeInfo() override;
    using CCCallFunc::initWithTarget;
    virtual bool initWithTarget(CCObject* pSelectorTarget, SEL_CallFuncN selector);
};

}  // namespace engine

#endif  // ENGINE_ACTIONS_CCACTIONINSTANT_H
