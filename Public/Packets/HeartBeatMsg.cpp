/*
 * Serializes the heartbeat as two 32-bit values, eight bytes in all, which matches GetPacketSize.
 */
#include "Public/Packets/HeartBeatMsg.h"

#include "base/PacketStream.h"

bool HeartBeatMsg::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nValue1) && stream.ReadInt32(m_nValue2);
}

void HeartBeatMsg::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nValue1);
    stream.WriteInt32(m_nValue2);
}
