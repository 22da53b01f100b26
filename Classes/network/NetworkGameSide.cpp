/*
 * Answers the network manager's needs through the Game singleton: dictionary tips, the waiting
 * indicator, the battle check through the state manager and the return to splash. It also reads
 * the player's id from a source its owner supplies.
 */
#include "Classes/network/NetworkGameSide.h"

#include "Classes/Game/Game.h"
#include "Classes/gamestate/StateMachine.h"
#include "Classes/table/WordDictory.h"

void GameNetworkSide::ShowTipByKey(const char* key)
{
    const std::string text = WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
    Game::sharedGame()->PopupSystemTips(text.c_str());
}

void GameNetworkSide::BeginWaiting()
{
    Game::sharedGame()->beginWaitingSeverResponse();
}

void GameNetworkSide::EndWaiting()
{
    Game::sharedGame()->endWaitingSeverResponse();
}

bool GameNetworkSide::IsInBattle()
{
    StateManager* states = Game::sharedGame()->GetStateManager();
    // With no state manager yet, the game counts as not in battle.
    return states != nullptr && states->IsInState(kGameStateBattle);
}

void GameNetworkSide::BackToSplash()
{
    Game::sharedGame()->backToSplashAfterTip();
}

int GameNetworkSide::GetChannelId()
{
    return Game::sharedGame()->m_nChannelId;
}

int GameNetworkSide::GetPlayerGuid()
{
    // Without a source set, the player's id reads -1.
    return m_playerGuidSource ? m_playerGuidSource() : -1;
}
