#ifndef ENGINE_ACTIONS_CCACTIONMANAGER_H
#define ENGINE_ACTIONS_CCACTIONMANAGER_H

#include "engine/cocoa/CCObject.h"

namespace engine {

class CCAction;
struct _hashElement;

// Steps every running action once per frame. Each node with actions has one entry, kept in the
// order the entries were made; the manager retains the node while the entry exists and every
// action while it is in the entry. Callbacks run inside a step may add and remove actions and
// whole targets, the stepped action and target included: those are kept alive until their turn
// ends.
class CCActionManager : public CCObject {
public:
    CCActionManager();
    ~CCActionManager() override;

    // Starts the action on the target at once; it is first stepped in the next update, or in the
    // current one when the target's turn is still to come. An existing entry keeps its paused
    // state whatever paused says.
    void addAction(CCAction* pAction, CCNode* pTarget, bool paused);

    // Removal releases actions without stopping them.
    void removeAction(CCAction* pAction);
    void removeAllActionsFromTarget(CCObject* pTarget);
    void removeAllActions();

    void pauseTarget(CCObject* pTarget);
    void resumeTarget(CCObject* pTarget);

    // One frame: steps every action of every entry that is not paused.
    void update(float dt) override;

protected:
    void removeActionAtIndex(unsigned int uIndex, _hashElement* pElement);
    void actionAllocWithHashElement(_hashElement* pElement);
    void deleteHashElement(_hashElement* pElement);

    _hashElement* m_pTargets;
    _hashElement* m_pCurrentTarget;
    bool m_bCurrentTargetSalvaged;
};

}  // namespace engine

#endif  // ENGINE_ACTIONS_CCACTIONMANAGER_H
