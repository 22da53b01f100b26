/*
 * Builds a token for a survivor of the first tower battle: an "anim_npc_enemy" armature in a touch
 * group. It plays "enter_1" once, and its callback then switches to "zhandou". Its "enemy" bone is
 * dressed with the hero row's picture and enlarged.
 */
#include "Classes/UI/Babel/BabelSecondHero.h"

#include <string>

#include "Classes/UI/Babel/BabelTokenParts.h"
#include "Classes/table/TableDefine.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/CCBone.h"
#include "extensions/editor/GUI/TouchGroup.h"

namespace {

const int kPictureColumn = 3;
const float kBoneScale = 1.3f;

}  // namespace

BabelSecondHero* BabelSecondHero::create(int heroId)
{
    auto* hero = new BabelSecondHero();
    hero->m_nHeroId = heroId;
    // The id is set before `initBall`, which looks it up.
    return engine::autoreleasedIf(hero, hero->initBall());
}

BabelSecondHero::BabelSecondHero() : m_nHeroId(0), m_pFigure(nullptr) {}

bool BabelSecondHero::initBall()
{
    if (!engine::CCNode::init()) {
        return false;
    }
    const FIELD* hero = FindTableRow(TABLE_HERO, m_nHeroId);
    engine::ui::TouchGroup* group = babeltokens::AddPartsGroup(this, 0);
    if (group == nullptr) {
        return false;
    }
    m_pFigure = engine::extension::CCArmature::create("anim_npc_enemy");
    // A missing armature still counts as success, so callers must expect `getFigure` to return
    // null.
    if (m_pFigure == nullptr) {
        SDK_Log("tower survivor %d drawn without a figure", m_nHeroId);
        return true;
    }
    m_pFigure->getAnimation()->play("enter_1", -1, -1, 0);
    m_pFigure->getAnimation()->setMovementEventCallFunc(
        this, movementEvent_selector(BabelSecondHero::onEnemyAnimCallback));
    group->addChild(m_pFigure);
    babeltokens::DressBone(m_pFigure, "enemy", TableCellText(TABLE_HERO, hero, kPictureColumn));
    // Scaled after dressing, by 1.3, and only when the bone exists.
    if (engine::extension::CCBone* bone = m_pFigure->getBone("enemy")) {
        bone->setScale(kBoneScale);
    }
    return true;
}

void BabelSecondHero::onEnemyAnimCallback(engine::extension::CCArmature* armature,
                                          engine::extension::MovementEventType type,
                                          const char* movement)
{
    // Only the completion of "enter_1" leads into the fight movement.
    if (type == engine::extension::COMPLETE && std::string(movement) == "enter_1") {
        armature->getAnimation()->play("zhandou");
    }
}
