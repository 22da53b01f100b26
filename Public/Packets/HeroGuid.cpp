#include "Public/Packets/HeroGuid.h"

#include "base/PacketStream.h"

bool HeroGuid::Read(InputPacketStream& stream)
{
    return stream.ReadUInt8(m_ucTag) && stream.ReadBytes(m_aucUnused, sizeof m_aucUnused) &&
           stream.ReadInt32(m_nSerial);
}

void HeroGuid::Write(OutputPacketStream& stream) const
{
    stream.WriteUInt8(m_ucTag);
    stream.WriteBytes(m_aucUnused, sizeof m_aucUnused);
    stream.WriteInt32(m_nSerial);
}
