#ifndef CLASSES_UI_BABEL_BABELHEROBALL_H
#define CLASSES_UI_BABEL_BABELHEROBALL_H

#include <cstdint>
#include <string>

#include "Classes/Battle/SkillLogic.h"
#include "engine/base_nodes/CCNode.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"

struct HeroDynamicData;

namespace engine {
namespace extension {
class CCArmature;
class CCQvValueBar;
}  // namespace extension
namespace ui {
class TouchGroup;
}
}  // namespace engine

// A hero or an enemy standing on a tower floor and fighting its first battle: the figure in its
// grade ring, the wings of a hero record that has them, an optional health bar in score units,
// the restraint mark and the fight and result moves.
class BabelHeroBall : public engine::CCNode {
public:
    enum ChildTag {
        kTagGroup = 10,
        kTagGrade = 11,
        kTagWing = 12,
        kTagFigure = 13,
        kTagBar = 14,
        kTagRestrict = 15,
    };
    // The bar's progress runs this many steps, this far apart.
    static constexpr int kProgressSteps = 10;
    static constexpr float kProgressInterval = 0.05f;
    // Below this fraction the figure has fallen and is drawn grey.
    static constexpr float kFallen = 0.01f;

    // The record is not owned and may be null; it must outlive the token.
    static BabelHeroBall* create(const HeroDynamicData* record, int heroId, int score,
                                 float fraction, bool barAbove, bool showBar);
    // Reseeds the source of the idle animations' first delays (tests replay a seed).
    static void seedDelays(uint32_t seed);

    BabelHeroBall();
    ~BabelHeroBall() override;
    void onExit() override;
    virtual bool initBall();

    int getBattleScore() const { return m_nScore; }
    float getHPPercent() const { return m_fFraction; }
    void setHPPercent(float fraction, bool animate);
    void setRestrict(kNatureRestrictType relation);
    void beginShake();
    void endShake();
    void playcalcanim(bool win);
    // Tokens that show a result keep still otherwise.
    void setResultFlag(bool result) { m_bResult = result; }

    engine::extension::CCArmature* getFigure();
    engine::extension::CCQvValueBar* getBar();
    bool isGrey();

private:
    void onBeginPlayWingAnim(float elapsed);
    void onSetHPPercentProgress(float elapsed);
    void onCorpsAnimCallback(engine::extension::CCArmature* armature,
                             engine::extension::MovementEventType type, const char* movement);
    void dressFigure(engine::extension::CCArmature* figure) const;
    engine::ui::TouchGroup* group();

    int m_nHeroId;
    int m_nScore;
    float m_fFraction;
    bool m_bBarAbove;
    bool m_bShowBar;
    bool m_bResult;
    const HeroDynamicData* m_pRecord;
    std::string m_strGradeFile;
    int m_nProgress;
};

#endif
