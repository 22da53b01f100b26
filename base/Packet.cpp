/*
 * Default extension hooks: ReadEx succeeds without reading, and WriteEx writes nothing.
 */
#include "base/Packet.h"

bool Packet::ReadEx(InputPacketStream&, int, unsigned char, unsigned char)
{
    return true;
}

void Packet::WriteEx(OutputPacketStream&, unsigned char, unsigned char) const {}
