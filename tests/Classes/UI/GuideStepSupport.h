#ifndef TESTS_CLASSES_UI_GUIDESTEPSUPPORT_H
#define TESTS_CLASSES_UI_GUIDESTEPSUPPORT_H

// The beginner guide as a screen test sees it: guide rows for the steps a feature walks through,
// a game state of the test's own whose scene is the test's, so that the overlay stands over the
// screens under test, and what the guide showed, pointed at, recorded and sent.

#include <string>
#include <vector>

#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "Classes/Game/Game.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/gamestate/StateMachine.h"
#include "Classes/table/TableDefine.h"
#include "Public/Packets/SessionPackets.h"
#include "tests/support/SentRequests.h"
#include "tests/support/tables/TableTree.h"

namespace guidetest {

// Puts the guide at a step, as showing one would.
class GuideAt : public BeginnerGuideLayer {
public:
    static void Step(int step) { s_nCurStep = step; }
};

// The layouts a shown step loads: the mask, its character and the arrow.
inline std::vector<std::string> GuideLayouts()
{
    return {"ui_xinshou_mask_3.ExportJson", "ui_xinshou_npc_1.ExportJson",
            "ui_xinshou_arrow.ExportJson"};
}

// A row for each step: a mask that waits for its next button, ending the guide there.
inline void AddGuideSteps(tablefixture::TableTree& tree, const std::vector<int>& steps)
{
    tree.SetTable(TABLE_BEGINNERGUIDE,
                  tablefixture::TableFile(tree.Table(TABLE_BEGINNERGUIDE).Path(),
                                          tablefixture::Columns{11, {2, 6, 7, 8}}.Words()));
    for (int step : steps) {
        tree.Table(TABLE_BEGINNERGUIDE)
            .Row({{0, std::to_string(step)}, {1, "-1"}, {6, "ui/ui_xinshou_mask_3.ExportJson"}});
    }
}

// A game state showing the test's scene.
class GuideHost : public BaseState {
public:
    explicit GuideHost(engine::CCScene* scene) { SetScene(scene); }
};

// The guide over a screen test's scene, from `start` to `stop`.
class GuideWatch {
public:
    void start(engine::CCScene* scene)
    {
        StateManager* states = Game::sharedGame()->GetStateManager();
        states->_AddState(new GuideHost(scene), "guide host");
        states->SwitchState("guide host");
        states->Update(0);
        m_host = states->GetCurrentState();
        BeginnerGuideLayer::registerScreen();
        BeginnerGuideLayer::CleanUp();
    }

    void stop()
    {
        BeginnerGuideLayer::CleanUp();
        ScreenRegistry::Unregister(SCREEN_BEGINNER_GUIDE);
    }

    BeginnerGuideLayer* overlay() const
    {
        return m_host != nullptr ? dynamic_cast<BeginnerGuideLayer*>(m_host->getBeginnerGuideUI())
                                 : nullptr;
    }

    // Where the shown step's arrow points, in the world: an arrow stands 120 points above what
    // it shows, either in the mask (a step shown with a target) or on the overlay's root (one
    // added for a point). False without an arrow.
    bool arrowPoint(engine::CCPoint& point) const
    {
        BeginnerGuideLayer* shown = overlay();
        if (shown == nullptr) {
            return false;
        }
        engine::CCNode* root = shown->getRootWidget();
        engine::CCNode* arrow = root->getChildByTag(BeginnerGuideLayer::kTagArrow);
        if (arrow == nullptr) {
            if (engine::CCNode* mask = root->getChildByTag(BeginnerGuideLayer::kTagMask)) {
                arrow = mask->getChildByTag(BeginnerGuideLayer::kTagArrow);
            }
        }
        if (arrow == nullptr) {
            return false;
        }
        point = arrow->getParent()->convertToWorldSpace(arrow->getPosition()) -
                engine::CCPoint(0, BeginnerGuideLayer::kArrowLift);
        return true;
    }

    // The guide word of the player's record.
    static int word()
    {
        return Game::sharedGame()
            ->GetDataCenter()
            ->getPlayerData()
            ->m_playerInfo.m_nBeginnerGuideFlags;
    }
    static void setWord(int word)
    {
        Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo.m_nBeginnerGuideFlags =
            word;
    }

    // The guide words sent to the server, in order.
    static std::vector<int> wordsSent(testing_support::SentRequests& requests)
    {
        std::vector<int> words;
        for (const auto& ask :
             requests.decoded<CSUpdateBeginnerGuideFlags>(CSUpdateBeginnerGuideFlags::PACKET_ID)) {
            words.push_back(ask != nullptr ? ask->getFlags() : -1);
        }
        return words;
    }

    // The steps shown among the delivered events, in order.
    static std::vector<int> shownSteps(const std::vector<EventDefine>& events)
    {
        std::vector<int> steps;
        for (const EventDefine& event : events) {
            if (event.index == EVENT_GUIDE_STEP) {
                steps.push_back(event.nParam1);
            }
        }
        return steps;
    }

private:
    BaseState* m_host = nullptr;
};

// Step k of the guide word, with the bring-up guide's flag (bit 17) when asked.
inline int GuideWord(int step, bool bringUpGuided = false)
{
    return step | (bringUpGuided ? 1 << 17 : 0);
}

}  // namespace guidetest

#endif
