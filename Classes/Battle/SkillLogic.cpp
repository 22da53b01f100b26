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

int SkillLogic::IsNatureRestrict(int attacker, int target)
{
    switch (attacker) {
        case 1:
            return target == 3   ? kNatureRestrictTypeRestrain
                   : target == 2 ? kNatureRestrictTypeRestrained
                                 : kNatureRestrictTypeNone;
        case 2:
            return target == 1   ? kNatureRestrictTypeRestrain
                   : target == 3 ? kNatureRestrictTypeRestrained
                                 : kNatureRestrictTypeNone;
        case 3:
            return target == 2   ? kNatureRestrictTypeRestrain
                   : target == 1 ? kNatureRestrictTypeRestrained
                                 : kNatureRestrictTypeNone;
        case 4:
            return target == 5 ? kNatureRestrictTypeRestrain : kNatureRestrictTypeNone;
        case 5:
            return target == 4 ? kNatureRestrictTypeRestrain : kNatureRestrictTypeNone;
        default:
            return kNatureRestrictTypeNone;
    }
}
