/*
 * Binds the card's widgets by name once, then fills them from a player record. bind must have
 * succeeded before show, because show and showHero use the bound pointers without checking them.
 * When the hero has no static row, the element and the three stats keep whatever the layout held.
 */
#include "Classes/UI/friend/PlayerHeroCard.h"

#include <string>

#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroListCard.h"
#include "Classes/table/TableDefine.h"
#include "Public/PublicFunc.h"
#include "Public/TableLookups.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"

namespace {

const int kStarImages = 7;

}  // namespace

PlayerHeroCard::PlayerHeroCard()
    : m_pRoot(nullptr),
      m_pLevel(nullptr),
      m_pHp(nullptr),
      m_pAttack(nullptr),
      m_pSpeed(nullptr),
      m_pScore(nullptr),
      m_pPlayerName(nullptr),
      m_pRoleName(nullptr),
      m_pRoleHolder(nullptr),
      m_pElement(nullptr)
{
}

// "&=" does not short-circuit, so every BindWidget runs even after a failure, and each missing
// widget gets reported.
bool PlayerHeroCard::bind(engine::ui::Widget* root, const char* layout)
{
    m_pRoot = root;
    bool bound = BindWidget(root, layout, "lv_num", m_pLevel);
    bound &= BindWidget(root, layout, "Label_hp", m_pHp);
    bound &= BindWidget(root, layout, "Label_atk", m_pAttack);
    bound &= BindWidget(root, layout, "Label_speed", m_pSpeed);
    bound &= BindWidget(root, layout, "fightpiont_num", m_pScore);
    bound &= BindWidget(root, layout, "player_name", m_pPlayerName);
    bound &= BindWidget(root, layout, "role_name", m_pRoleName);
    bound &= BindWidget(root, layout, "role_b", m_pRoleHolder);
    bound &= BindWidget(root, layout, "pic_element", m_pElement);
    return bound;
}

void PlayerHeroCard::show(const Player& player)
{
    m_pPlayerName->setText(player.name);
    m_pLevel->setStringValue(std::to_string(player.level));
    if (player.vipLevel > 0) {
        UpdatePlayerVipMark(m_pPlayerName, player.vipLevel);
    }
    showHero(player.hero);
}

void PlayerHeroCard::showHero(const HeroDynamicData& hero)
{
    const _DBC_T_HERO* row = GetHeroStaticData(hero.m_nHeroId);
    const int stars = row != nullptr ? row->nStarRank : 0;
    // Removes star images above the row's star rank. For example, rank 4 removes star5 through
    // star7, and rank 7 removes none. A missing row counts as rank 0 and removes all seven.
    // Removed images are gone, so a later show with more stars cannot bring them back.
    for (int star = stars + 1; star <= kStarImages; ++star) {
        const std::string name = "star" + std::to_string(star);
        if (auto* image = FindWidget<engine::ui::Widget>(m_pRoot, name.c_str())) {
            image->removeFromParent();
        }
    }
    // The holder's old card is replaced only once a new one exists, so a failed create leaves the
    // previous card in place.
    if (UIHeroListCard* card = UIHeroListCard::create()) {
        card->setHideNature(true);
        card->initWithHeroData(hero);
        card->changeBottomShow(PROPERTY_LEVEL);
        m_pRoleHolder->removeAllChildren();
        m_pRoleHolder->addChild(card);
    }
    // The name and battle score are set even without a static row.
    m_pRoleName->setText(gGetHeroName(&hero, row));
    m_pScore->setStringValue(std::to_string(gGetHeroBattleScore(hero)));
    if (row == nullptr) {
        return;
    }
    m_pElement->loadTexture(UIHeroCardBase::getImgPathOfNatureProperty(row->nNature),
                            engine::ui::UI_TEX_TYPE_PLIST);
    // Each stat is computed from a pair of the row's columns and the hero's level.
    const int level = hero.m_nLevel;
    m_pHp->setStringValue(std::to_string(
        gGetHeroWholeAttribValue(static_cast<float>(row->col23), row->col24, level)));
    m_pAttack->setStringValue(std::to_string(
        gGetHeroWholeAttribValue(static_cast<float>(row->col25), row->col26, level)));
    m_pSpeed->setStringValue(
        std::to_string(gGetHeroWholeAttribValue(row->col27, row->col28, level)));
}
