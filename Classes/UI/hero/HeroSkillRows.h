#ifndef CLASSES_UI_HERO_HEROSKILLROWS_H
#define CLASSES_UI_HERO_HEROSKILLROWS_H

#include <string>

#include "base/DataTable.h"

// A skill's row as the skill screens read it: slots 0 to 2 hold friend skills, the others active
// skills, each kind in its own table. A skill without a row reads as nothing: no texts, no next
// skill, no cost and no materials.
class SkillRow {
public:
    // Up to two kinds of items an evolution uses up.
    static const int kMaterials = 2;

    SkillRow(int skillId, int slot);

    bool exists() const { return m_pRow != nullptr; }
    // The name and description in UTF-8.
    std::string name() const;
    std::string description() const;
    // The icon, a file of its own.
    const char* icon() const;
    // The highest level of this stage of the chain: levelling stops there and evolving needs it.
    int maxLevel() const;
    int quality() const;
    // The skill this one evolves into; 0 or less for the last of its chain.
    int nextId() const;
    int upgradeGold() const;
    // The item id and count of an evolution's material k; an id of 0 or less is none.
    int materialId(int k) const;
    int materialCount(int k) const;

private:
    int cell(int column) const;

    int m_nTable;
    const FIELD* m_pRow;
};

#endif
