/*
 * Builds one fate line for the details screen. stackLines creates lines stacked under a holder.
 * initData looks up the fate's row, lists the partner names through partnerNames and writes the
 * fate name and description through showTexts. The overload taking hero data also decides whether
 * the fate is complete and tints the star and text. For a complete fate it turns the fate's rates
 * into flat HP, attack and speed bonuses that the getters return. The overload taking a hero id
 * writes the percentages only.
 */
#include "Classes/UI/destiny/UI_DestinyItem.h"

#include <cstdio>
#include <vector>

#include "Classes/UI/WidgetBinding.h"
#include "Classes/UI/destiny/UI_Destiny.h"
#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Classes/utility/TextFormat.h"
#include "Public/Packets/HeroDynamicData.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"
#include "extensions/editor/GUI/Layout.h"

namespace {

const char* const kLayout = "ui_mysl_3_ys.ExportJson";
const char* const kActiveStar = "ui_all/ui_star1.png";
const char* const kInactiveStar = "ui_all/ui_star2.png";
const char* const kLineFormat = "IDS_20141204_fate_xinxi_1";
const char* const kAttackWord = "IDS_20141204_fate_xinxi_2";
const char* const kSpeedWord = "IDS_20141204_fate_xinxi_3";
const char* const kHpWord = "IDS_20141204_fate_xinxi_4";
const engine::ccColor3B kActiveText = {255, 230, 150};

std::string Word(const char* key)
{
    return WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
}

// format takes the dictionary word first and the value second, as a double.
std::string Part(const char* format, const char* key, double value)
{
    char text[256];
    std::snprintf(text, sizeof text, format, Word(key).c_str(), value);
    return text;
}

// Flat bonus text: the word, a plus sign and the whole number.
std::string Part(const char* key, int value)
{
    char text[256];
    std::snprintf(text, sizeof text, "%s+%d", Word(key).c_str(), value);
    return text;
}

// The fate's percentages: "+8%" for a rate of 0.08, each stat only when its rate is above 0.
std::string PercentParts(const _DBC_T_DESTINY_CHAIN& fate)
{
    std::string parts;
    // The parts always come out in the order attack, HP, speed, joined with no separator.
    const std::pair<float, const char*> rates[] = {
        {fate.col4, kAttackWord}, {fate.col3, kHpWord}, {fate.col5, kSpeedWord}};
    for (const auto& [rate, key] : rates) {
        if (rate > 0) {
            parts += Part("%s+%0.f%%", key, static_cast<double>(rate) * 100);
        }
    }
    return parts;
}

}  // namespace

UI_DestinyItem* UI_DestinyItem::create()
{
    auto* line = new UI_DestinyItem();
    return engine::autoreleasedIf(line, line->init());
}

void UI_DestinyItem::stackLines(engine::ui::Layout* holder, UI_DestinyItem** lines, int count)
{
    // Clearing first drops lines from an earlier call, so the holder holds only this batch.
    holder->removeAllChildrenWithCleanup(true);
    for (int i = 0; i < count; ++i) {
        lines[i] = create();
        if (lines[i] != nullptr) {
            lines[i]->setPosition(engine::CCPoint(0, -lines[i]->getSize().height * (i + 1)));
            holder->addChild(lines[i]);
        }
    }
}

UI_DestinyItem::UI_DestinyItem()
    : m_pStar(nullptr),
      m_pName(nullptr),
      m_pText(nullptr),
      m_pFate(nullptr),
      m_pHero(nullptr),
      m_nAttack(0),
      m_nHp(0),
      m_fSpeed(0),
      m_bActive(false)
{
}

bool UI_DestinyItem::init()
{
    if (!engine::ui::Widget::init() || !loadLayout(kLayout)) {
        return false;
    }
    bool bound = BindWidget(m_pRootWidget, kLayout, "pic_light_1", m_pStar);
    bound &= BindWidget(m_pRootWidget, kLayout, "t_name_1", m_pName);
    bound &= BindWidget(m_pRootWidget, kLayout, "t_maoshu_1", m_pText);
    // All three binds run, and the result is false if any of them fails.
    return bound;
}

engine::CCSize UI_DestinyItem::getSize() const
{
    // The size of the loaded layout, which stackLines uses for spacing.
    return m_pRootWidget->getSize();
}

std::string UI_DestinyItem::partnerNames(int heroId, int* present, bool* self) const
{
    std::vector<int> ids;
    // ids lists the fate's heroes. An entry without a hero row is logged and skipped, so it counts
    // toward neither the names nor *present.
    gGetHeroTblIdInDestinyChain(m_pFate, ids);
    const std::vector<int> family = {heroId};
    std::string names;
    for (int id : ids) {
        const _DBC_T_HERO* row = GetHeroStaticData(id);
        if (row == nullptr) {
            SDK_Log("fate %d names hero %d, who has no hero row", static_cast<int>(m_pFate->nId),
                    id);
            continue;
        }
        // The hero himself, as gIsHeroOneOfThem matches him, is flagged through *self instead of
        // being named.
        if (gIsHeroOneOfThem(row->nId, family)) {
            *self = true;
            continue;
        }
        names += WordDictory::sharedWordDictory()->ToUTF8(row->szName) + " ";
        // Presence is judged against UI_Destiny::pGoBattleList.
        if (gIsHeroOneOfThem(row->nId, UI_Destiny::pGoBattleList)) {
            ++*present;
        }
    }
    if (!names.empty()) {
        // Drops the trailing space, so names A and B give A B.
        names.pop_back();
    }
    return names;
}

void UI_DestinyItem::showTexts(const std::string& names, const std::string& bonus)
{
    // Reads the fate row as generic fields so TableCellText can fetch the text of column 1.
    const auto* row = reinterpret_cast<const FIELD*>(m_pFate);
    m_pName->setText(WordDictory::sharedWordDictory()->ToUTF8(TableCellText(TABLE_FATE, row, 1)));
    m_pText->setText(FormatText(Word(kLineFormat), {names, bonus}));
}

bool UI_DestinyItem::initData(int fateId, HeroDynamicData* hero)
{
    // Resets bonuses and state first, so a failed or incomplete fate reports zero bonuses and not
    // complete.
    m_nAttack = 0;
    m_nHp = 0;
    m_fSpeed = 0;
    m_bActive = false;
    m_pFate = GetDestinyChainCfg(fateId);
    // A null hero leaves no hero row, which makes the check below fail.
    m_pHero = hero != nullptr ? GetHeroStaticData(hero->m_nHeroId) : nullptr;
    if (m_pFate == nullptr || m_pHero == nullptr) {
        SDK_Log("fate line %d: no fate or hero row", fateId);
        return false;
    }
    std::vector<int> ids;
    gGetHeroTblIdInDestinyChain(m_pFate, ids);
    int present = 0;
    bool self = false;
    const std::string names = partnerNames(hero->m_nHeroId, &present, &self);
    // A fate listing three heroes, one of them the hero himself, is complete when the other two
    // are present; if he is not listed, all three must be present. An id without a hero row is
    // counted in ids but never in present.
    m_bActive = present == static_cast<int>(ids.size()) - (self ? 1 : 0);
    // An incomplete line is grey and shows the fate's percentages instead of flat bonuses.
    if (!m_bActive) {
        m_pStar->loadTexture(kInactiveStar, engine::ui::UI_TEX_TYPE_PLIST);
        m_pName->setColor(engine::ccGRAY);
        m_pText->setColor(engine::ccGRAY);
        showTexts(names, PercentParts(*m_pFate));
        return true;
    }
    m_pStar->loadTexture(kActiveStar, engine::ui::UI_TEX_TYPE_PLIST);
    m_pName->setColor(engine::ccWHITE);
    m_pText->setColor(kActiveText);
    const _DBC_T_HERO& row = *m_pHero;
    const int level = hero->m_nLevel;
    std::string bonus;
    if (m_pFate->col4 > 0) {
        // Flat attack is the fate's rate times the hero's whole attack value at his level: a rate
        // of 0.1 and a value of 1500 give 150 before ClampToInt.
        m_nAttack =
            ClampToInt(m_pFate->col4 *
                       gGetHeroWholeAttribValue(static_cast<float>(row.col25), row.col26, level));
        bonus += Part(kAttackWord, m_nAttack);
    }
    if (m_pFate->col3 > 0) {
        // HP follows the same rule, using the other pair of hero columns.
        m_nHp = ClampToInt(m_pFate->col3 * gGetHeroWholeAttribValue(static_cast<float>(row.col23),
                                                                    row.col24, level));
        bonus += Part(kHpWord, m_nHp);
    }
    if (m_pFate->col5 > 0) {
        // The speed is cut to a whole number before the rate; the bonus itself keeps its fraction.
        m_fSpeed = m_pFate->col5 *
                   static_cast<float>(gGetHeroWholeAttribValue(row.col27, row.col28, level));
        bonus += Part("%s+%0.2f", kSpeedWord, m_fSpeed);
    }
    showTexts(names, bonus);
    return true;
}

bool UI_DestinyItem::initData(int fateId, int heroId)
{
    m_pFate = GetDestinyChainCfg(fateId);
    // On failure the labels keep their previous text.
    if (m_pFate == nullptr) {
        SDK_Log("fate line %d: no fate row", fateId);
        return false;
    }
    // present and self are filled in but not used here; only the names matter.
    int present = 0;
    bool self = false;
    showTexts(partnerNames(heroId, &present, &self), PercentParts(*m_pFate));
    return true;
}
