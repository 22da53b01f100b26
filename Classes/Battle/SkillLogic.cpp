#include "Classes/Battle/SkillLogic.h"

int SkillTrigger::GetSkillSerialID()
{
    static int next = 10;
    return next++;
}

SkillLogic::SkillLogic(int serial, int skillId, Ball* owner)
    : m_nSerial(serial), m_nSkillId(skillId), m_pOwner(owner), m_nSkillLevel(1), m_bBegun(false)
{
}

void SkillLogic::onBeginSkill(int skillId, const engine::CCPoint& from)
{
    m_nSkillId = skillId;
    m_beginPoint = from;
    m_bBegun = true;
}
