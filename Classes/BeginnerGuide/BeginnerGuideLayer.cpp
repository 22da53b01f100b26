#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"

#include "Classes/Game/Game.h"
#include "Classes/gamestate/StateMachine.h"

void BeginnerGuideLayer::ShowBeginnerGuide(int step, engine::CCNode* target)
{
    s_pTarget = target;
    StateManager* states = Game::sharedGame()->GetStateManager();
    BaseState* current = states != nullptr ? states->GetCurrentState() : nullptr;
    if (current != nullptr) {
        current->ShowIndicator(step);
    }
}
