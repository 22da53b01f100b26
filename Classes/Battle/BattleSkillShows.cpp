// The battle layer's skill shows: the start of a super skill.

#include "Classes/Battle/BattleScene.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/CorpsBall.h"
#include "Classes/BeginnerGuide/BeginnerGuideLayer.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/animation/CCArmatureAnimation.h"

namespace {

// Super-skill kinds, t_SuperSkill column 3.
enum SuperSkillKind { kAllLaunch = 0, kConnectAll = 1, kAffectOthers = 2 };

}  // namespace

void BattleScene::onBeginSuperSkill(int code)
{
    BeginnerGuideLayer::RemoveBeginnerGuide();
    removeChildByTag(kTagSpeedLine, true);
    const BattleRow skill(TABLE_SUPERSKILL, code);
    if (!skill) {
        return;
    }
    if (engine::extension::CCArmature* lines = battlefx::armature("anim_sskill_speedline")) {
        lines->setPosition(engine::CCPoint(320, 564));
        addChild(lines, 11, kTagSpeedLine);
        lines->getAnimation()->playWithIndex(0);
    }
    CorpsBall* current = currentHero();
    switch (skill.i(3)) {
        case kAllLaunch:
            m_bSuperAllLaunch = true;
            for (int tag = kTagFirstHero; tag <= 24; ++tag) {
                if (CorpsBall* hero = dynamic_cast<CorpsBall*>(getChildByTag(tag))) {
                    hero->OnSuperSkillBegin(code);
                }
            }
            break;
        case kConnectAll:
        case kAffectOthers:
            (skill.i(3) == kConnectAll ? m_bSuperConnectAll : m_bSuperAffectOthers) = true;
            if (current != nullptr) {
                current->OnSuperSkillBegin(code);
            }
            break;
        default:
            updateAngerUI();
            return;
    }
    m_nSuperSkillId = code;
    updateAngerUI();
}
