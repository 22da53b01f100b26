#ifndef CLASSES_UI_BABEL_BABELSECONDHERO_H
#define CLASSES_UI_BABEL_BABELSECONDHERO_H

#include "engine/base_nodes/CCNode.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"

// A survivor of the first tower battle in the second: the enemy-style figure, entering and then
// fighting. The caller loads the hero's sheet first.
class BabelSecondHero : public engine::CCNode {
public:
    static BabelSecondHero* create(int heroId);

    BabelSecondHero();
    virtual bool initBall();

    int getHeroId() const { return m_nHeroId; }
    engine::extension::CCArmature* getFigure() const { return m_pFigure; }

private:
    void onEnemyAnimCallback(engine::extension::CCArmature* armature,
                             engine::extension::MovementEventType type, const char* movement);

    int m_nHeroId;
    engine::extension::CCArmature* m_pFigure;  // a child of the node's touch group
};

#endif
