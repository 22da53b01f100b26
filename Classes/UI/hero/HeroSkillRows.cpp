/*
 * Reads one skill's row a cell at a time. The constructor picks the table from the slot and looks
 * the row up once, and each accessor then reads a fixed column through TableCellInt or
 * TableCellText. Texts pass through the word dictionary into UTF-8.
 */
#include "Classes/UI/hero/HeroSkillRows.h"

#include "Classes/table/TableDefine.h"
#include "Classes/table/WordDictory.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"

namespace {

const int kFriendSlots = 3;
const int kName = 1;
const int kDescription = 2;
const int kIcon = 3;
const int kMaxLevel = 4;
const int kQuality = 5;
const int kNext = 6;
const int kUpgradeGold = 7;
const int kFirstMaterial = 8;

}  // namespace

// A skill id of 0 or less skips the lookup and leaves the row null.
SkillRow::SkillRow(int skillId, int slot)
    : m_nTable(slot < kFriendSlots ? TABLE_SKILLDATA : TABLE_ACTIVESKILLDATA),
      m_pRow(skillId > 0 ? gGetSkillBaseCfg(skillId, slot) : nullptr)
{
}

int SkillRow::cell(int column) const
{
    return TableCellInt(m_nTable, m_pRow, column);
}

std::string SkillRow::name() const
{
    return WordDictory::sharedWordDictory()->ToUTF8(TableCellText(m_nTable, m_pRow, kName));
}

std::string SkillRow::description() const
{
    return WordDictory::sharedWordDictory()->ToUTF8(TableCellText(m_nTable, m_pRow, kDescription));
}

const char* SkillRow::icon() const
{
    return TableCellText(m_nTable, m_pRow, kIcon);
}

int SkillRow::maxLevel() const
{
    return cell(kMaxLevel);
}

int SkillRow::quality() const
{
    return cell(kQuality);
}

int SkillRow::nextId() const
{
    return cell(kNext);
}

int SkillRow::upgradeGold() const
{
    return cell(kUpgradeGold);
}

int SkillRow::materialId(int k) const
{
    // Materials take two columns each: k = 0 reads columns 8 and 9, and k = 1 reads 10 and 11. Any
    // other k gives 0 without reading.
    return k >= 0 && k < kMaterials ? cell(kFirstMaterial + 2 * k) : 0;
}

int SkillRow::materialCount(int k) const
{
    return k >= 0 && k < kMaterials ? cell(kFirstMaterial + 2 * k + 1) : 0;
}
