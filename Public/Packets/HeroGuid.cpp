/*
 * Serializes a hero guid as 8 bytes: the tag byte, three unused bytes and the 32-bit serial. The
 * stream form takes the whole group before decoding any of it.
 */
#include "Public/Packets/HeroGuid.h"

#include "base/PacketStream.h"

bool HeroGuid::Read(InputPacketStream& stream)
{
    char scratch[WIRE_SIZE];
    PacketFieldView view;
    if (!stream.TakeGroup(WIRE_SIZE, scratch, view)) {
        return false;
    }
    Read(view);
    return true;
}

void HeroGuid::Read(PacketFieldView& view)
{
    view.Read(m_ucTag);
    view.ReadBytes(m_aucUnused, sizeof m_aucUnused);
    view.Read(m_nSerial);
}

void HeroGuid::Write(OutputPacketStream& stream) const
{
    stream.WriteUInt8(m_ucTag);
    stream.WriteBytes(m_aucUnused, sizeof m_aucUnused);
    stream.WriteInt32(m_nSerial);
}
