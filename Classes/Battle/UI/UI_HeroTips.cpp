/*
 * Fills the battle's hero tip card from the hero table and the skill tables, and cycles through
 * the hero's skills. SetHeroIndex reads the hero's row for portrait, frame, element, stars,
 * common-skill icon, name and character text. It then gathers the skill ids in the hero's three
 * active and three friend slots and schedules onAlternateDisplaySkillsInfo. Each run of that shows
 * the front id of each list and moves it to the back, so a repeating schedule cycles through every
 * skill. Widgets are found by name each time, and the text and image helpers do nothing for a name
 * they cannot find.
 */
#include "Classes/Battle/UI/UI_HeroTips.h"

#include <cstdio>
#include <string>

#include "Classes/Battle/BattleLayouts.h"
#include "Classes/Battle/BattleTables.h"
#include "Classes/Battle/CorpsBall.h"
#include "Classes/UI/ScreenFeedback.h"
#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/hero/UIHeroCardBase.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/GameConfig.h"
#include "Public/PublicFunc.h"
#include "Public/TableLookups.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/LabelAtlas.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "extensions/editor/Reader/GUIReader.h"

using engine::ui::Widget;

namespace {

const char* const kLayout = "ui_zhandou_skill.ExportJson";
const char* const kEmptyStar = "ui_all/ui_lvstar_1.png";
// The name of the star images the card adds beside its model.
const char* const kStarCopy = "tips_star";
// Hero table columns.
constexpr int kGradeColumn = 101;
constexpr int kCharacterColumn = 17;
constexpr int kCommonSkillColumn = 38;
// Skill table columns.
constexpr int kNameColumn = 1;
constexpr int kDescriptionColumn = 2;
constexpr int kIconColumn = 3;
constexpr int kCountdownColumn = 12;
constexpr int kPowerBaseColumn = 30;
constexpr int kPowerGrowthColumn = 31;

// The layout may hold either an atlas or a plain label under a name. The atlas is tried first.
void setText(Widget* root, const char* name, const std::string& text)
{
    if (auto* atlas = FindWidget<engine::ui::LabelAtlas>(root, name)) {
        atlas->setStringValue(text);
    } else if (auto* label = FindWidget<engine::ui::Label>(root, name)) {
        label->setText(text);
    }
}

void setImage(Widget* root, const char* name, const char* path,
              engine::ui::TextureResType type = engine::ui::UI_TEX_TYPE_LOCAL)
{
    if (auto* image = FindWidget<engine::ui::ImageView>(root, name)) {
        image->loadTexture(path, type);
    }
}

// Table text in GBK is turned into UTF-8 through the word dictionary before it reaches a label.
std::string utf8(const char* gbk)
{
    return WordDictory::sharedWordDictory()->ToUTF8(gbk);
}

std::string number(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// The list must not be empty. The front id moves to the back, so [a, b, c] becomes [b, c, a].
void rotate(std::list<int>& ids)
{
    ids.push_back(ids.front());
    ids.pop_front();
}

}  // namespace

UI_HeroTips* UI_HeroTips::create()
{
    UI_HeroTips* tips = new UI_HeroTips();
    return engine::autoreleasedIf(tips, tips->init());
}

UI_HeroTips::~UI_HeroTips() = default;

bool UI_HeroTips::init()
{
    if (!engine::CCNode::init()) {
        return false;
    }
    m_pLayout = battle::LoadLayout(std::string("ui/") + kLayout);
    if (m_pLayout == nullptr) {
        return false;
    }
    battle::HostInTouchGroup(this, m_pLayout, 0, kTagContent);
    PlayTimeline(m_pLayout, "enter_skill");
    // The level stays 1 until SetHeroIndex gives the hero's level, and the friend skill's power is
    // worked out from it.
    m_nLevel = 1;
    return true;
}

void UI_HeroTips::SetHeroIndex(CorpsBall* hero)
{
    if (hero == nullptr) {
        return;
    }
    // The level is taken before the row test, so it is kept even when the hero has no row.
    m_nLevel = hero->getlevel();
    const BattleRow row(TABLE_HERO, hero->getheroindex());
    if (!row) {
        return;
    }
    // Portrait, frame and element are set only when the layout has the portrait group.
    if (FindWidget<Widget>(m_pLayout, "layer_tou") != nullptr) {
        // When the config asks for packed files, the portrait comes from a sprite sheet. Otherwise
        // it is loaded as a file.
        const bool sheet = GameConfig::GetInstancePtr()->m_nUsePvrFile > 0;
        setImage(m_pLayout, "hero_tou", row.s(5),
                 sheet ? engine::ui::UI_TEX_TYPE_PLIST : engine::ui::UI_TEX_TYPE_LOCAL);
        setImage(m_pLayout, "kuang",
                 UIHeroCardBase::getFramePathOfNatureProperty(row.i(kGradeColumn)),
                 engine::ui::UI_TEX_TYPE_PLIST);
        setImage(m_pLayout, "element", UIHeroCardBase::getImgPathOfNatureProperty(row.i(13)),
                 engine::ui::UI_TEX_TYPE_PLIST);
    }
    showStars(row.i(11), row.i(12));
    // A value of 1 in the common-skill column picks icon 1, and any other value picks icon 0.
    setImage(m_pLayout, "skill_b_icon",
             UIHeroCardBase::getImgPathOfCommonSkill(row.i(kCommonSkillColumn) == 1 ? 1 : 0),
             engine::ui::UI_TEX_TYPE_PLIST);
    setText(m_pLayout, "role_name", gGetHeroName(&hero->getDynamicData(), hero->getHeroRow()));
    char key[48];
    std::snprintf(key, sizeof key, "IDS_2014_0626_character_%d", row.i(kCharacterColumn));
    setText(m_pLayout, "role_tezheg", WordDictory::sharedWordDictory()->GetWordDictoryByKey(key));
    // The lists are cleared so a second call replaces the skills rather than adding to them. Slots
    // with an id of 0 or below are skipped.
    m_lActiveSkills.clear();
    m_lFriendSkills.clear();
    for (int slot = 0; slot < 3; ++slot) {
        if (hero->getActiveSkillInfo(slot).nSkillId > 0) {
            m_lActiveSkills.push_back(hero->getActiveSkillInfo(slot).nSkillId);
        }
        if (hero->getFriendSkillInfo(slot).nSkillId > 0) {
            m_lFriendSkills.push_back(hero->getFriendSkillInfo(slot).nSkillId);
        }
    }
    // The earlier timer is stopped first. With two or more skills in either list, the display
    // alternates every kAlternateSeconds. Otherwise it runs once with no delay to show the single
    // skills.
    unschedule(schedule_selector(UI_HeroTips::onAlternateDisplaySkillsInfo));
    if (m_lActiveSkills.size() > 1 || m_lFriendSkills.size() > 1) {
        schedule(schedule_selector(UI_HeroTips::onAlternateDisplaySkillsInfo), kAlternateSeconds);
    } else {
        scheduleOnce(schedule_selector(UI_HeroTips::onAlternateDisplaySkillsInfo), 0);
    }
}

void UI_HeroTips::showStars(int stars, int maxStars)
{
    Widget* model = FindWidget<Widget>(m_pLayout, "star_1");
    Widget* row = model != nullptr ? model->getWidgetParent() : nullptr;
    if (row == nullptr) {
        return;
    }
    // The loop walks backwards so removing a child does not shift the ones still to be checked.
    // Only copies from an earlier call carry kStarCopy, so the model stays.
    for (unsigned i = row->getChildren()->count(); i-- > 0;) {
        auto* old = dynamic_cast<Widget*>(row->getChildren()->objectAtIndex(i));
        if (old != nullptr && std::string(old->getName()) == kStarCopy) {
            row->removeChild(old, true);
        }
    }
    // Each star sits 2 points closer than the model's width, so neighbouring stars overlap
    // slightly.
    const float step = model->getSize().width - 2;
    Widget* pattern = model;
    // Copies of the model fill slots up to index stars. The star at that index is a new empty
    // star, and later copies are cloned from it. For example, 3 of 5 gives three filled stars and
    // two empty ones, the first filled star lying over the model.
    for (int i = 0; i < maxStars; ++i) {
        Widget* star = nullptr;
        if (i == stars) {
            auto* empty = engine::ui::ImageView::create();
            empty->loadTexture(kEmptyStar, engine::ui::UI_TEX_TYPE_PLIST);
            star = pattern = empty;
        } else {
            star = pattern->clone();
        }
        star->setName(kStarCopy);
        star->setPosition(
            engine::CCPoint(model->getPosition().x + i * step, model->getPosition().y));
        row->addChild(star, model->getZOrder());
    }
}

void UI_HeroTips::onAlternateDisplaySkillsInfo(float /*dt*/)
{
    showActiveSide();
    showFriendSide();
}

void UI_HeroTips::showActiveSide()
{
    if (m_lActiveSkills.empty()) {
        return;
    }
    const BattleRow skill(TABLE_ACTIVESKILLDATA, m_lActiveSkills.front());
    // The active side is filled only when all three labels exist. The list rotates either way.
    if (skill && FindWidget<engine::ui::Label>(m_pLayout, "w_kill_name") != nullptr &&
        FindWidget<engine::ui::Label>(m_pLayout, "w_kill_s") != nullptr &&
        FindWidget<engine::ui::LabelAtlas>(m_pLayout, "num_h") != nullptr) {
        setText(m_pLayout, "w_kill_name", utf8(skill.s(kNameColumn)));
        setText(m_pLayout, "w_kill_s", utf8(skill.s(kDescriptionColumn)));
        setText(m_pLayout, "num_h", number(skill.i(kCountdownColumn)));
        setImage(m_pLayout, "skill_f_icon_2", skill.s(kIconColumn));
    }
    rotate(m_lActiveSkills);
}

void UI_HeroTips::showFriendSide()
{
    auto* icon = FindWidget<engine::ui::ImageView>(m_pLayout, "skill_f_icon_3");
    // With no friend skill, an id of -1 is looked up. When the row test fails, the icon is hidden
    // and the list is not rotated.
    const BattleRow skill(TABLE_SKILLDATA, m_lFriendSkills.empty() ? -1 : m_lFriendSkills.front());
    if (!skill) {
        if (icon != nullptr) {
            icon->setVisible(false);
        }
        return;
    }
    setText(m_pLayout, "w_f_name", utf8(skill.s(kNameColumn)));
    setText(m_pLayout, "w_f_s", utf8(skill.s(kDescriptionColumn)));
    // The shown power comes from the base and growth columns at the hero's level.
    setText(m_pLayout, "num_skill",
            number(gGetHeroWholeAttribValue(skill.f(kPowerBaseColumn), skill.f(kPowerGrowthColumn),
                                            m_nLevel)));
    if (icon != nullptr) {
        icon->setVisible(true);
        icon->loadTexture(skill.s(kIconColumn));
    }
    rotate(m_lFriendSkills);
}

void UI_HeroTips::BeginHide()
{
    // Hiding removes the tip at once, and cleanup also ends its schedules.
    removeFromParentAndCleanup(true);
}
