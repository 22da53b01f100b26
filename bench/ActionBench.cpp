/*
 * Times one update of the action manager over 2,500 nodes, each running four endless actions.
 * Setup builds the nodes and their actions, pops the autorelease pool so that the created actions
 * are held by the manager, and runs one update before timing starts.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/CCActionEase.h"
#include "engine/actions/CCActionInterval.h"
#include "engine/actions/CCActionManager.h"
#include "engine/base_nodes/CCNode.h"
#include "engine/cocoa/CCAutoreleasePool.h"

using namespace engine;

namespace {

const int kNodes = 2500;
const int kActionsPerNode = 4;

// The kinds of work game screens run most: endless moves, eased scales, rotations and fades.
void runTypicalActions(CCActionManager* manager, CCNode* node, int i)
{
    // The duration cycles through 1, 2 and 3 with i, so the nodes move out of step, and the
    // reversed move brings each node back toward its start.
    CCMoveBy* move = CCMoveBy::create(1 + i % 3, CCPoint(10, 5));
    manager->addAction(CCRepeatForever::create(CCSequence::create(move, move->reverse(), nullptr)),
                       node, false);
    manager->addAction(CCRepeatForever::create(CCEaseInOut::create(CCScaleTo::create(2, 1.5f), 2)),
                       node, false);
    manager->addAction(CCRepeatForever::create(CCRotateBy::create(3, 360)), node, false);
    manager->addAction(CCRepeatForever::create(CCSequence::create(
                           CCFadeTo::create(0.5f, 100), CCFadeTo::create(0.5f, 255), nullptr)),
                       node, false);
}

// One frame of 10,000 running actions on 2,500 nodes.
void BM_ActionManagerStep(benchmark::State& state)
{
    CCActionManager* manager = new CCActionManager();
    std::vector<CCNode*> nodes;
    for (int i = 0; i < kNodes; ++i) {
        CCNodeRGBA* node = new CCNodeRGBA();
        node->init();
        runTypicalActions(manager, node, i);
        nodes.push_back(node);
    }
    // Popping here releases the autoreleased actions outside the timed loop, so no pool work is
    // measured.
    CCPoolManager::sharedPoolManager()->pop();
    manager->update(1.0f / 60);

    for (auto _ : state) {
        manager->update(1.0f / 60);
    }
    // Items are actions stepped: each iteration updates 2,500 × 4 = 10,000 of them.
    state.SetItemsProcessed(state.iterations() * kNodes * kActionsPerNode);

    // The manager goes first, so the nodes are released only after nothing runs actions on them.
    manager->release();
    for (CCNode* node : nodes) {
        node->release();
    }
}
BENCHMARK(BM_ActionManagerStep)->Unit(benchmark::kMicrosecond);

}  // namespace
