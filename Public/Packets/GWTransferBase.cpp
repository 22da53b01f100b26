/*
 * Serializes the 32-bit routing field, which subclasses place ahead of their own fields.
 */
#include "Public/Packets/GWTransferBase.h"

#include "base/PacketStream.h"

bool GWTransferBase::Read(InputPacketStream& stream)
{
    return stream.ReadInt32(m_nRouting);
}

void GWTransferBase::Write(OutputPacketStream& stream) const
{
    stream.WriteInt32(m_nRouting);
}
