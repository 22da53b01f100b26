#pragma once

class InputPacketStream;
class OutputPacketStream;

typedef unsigned short PacketID_t;

// Base of every protocol message. A class's body is what Write appends;
// GetPacketSize must equal that count, and Read must consume exactly it.
class Packet {
public:
    Packet() : m_usIndex(0) {}
    virtual ~Packet() {}

    virtual PacketID_t GetPacketID() const = 0;
    virtual int GetPacketSize() const = 0;
    virtual bool Read(InputPacketStream& stream) = 0;
    virtual void Write(OutputPacketStream& stream) const = 0;

    // Hooks for frames with extension flags; no message uses them.
    virtual bool ReadEx(InputPacketStream& stream, int bodyLength, unsigned char exFlag1,
                        unsigned char exFlag2);
    virtual void WriteEx(OutputPacketStream& stream, unsigned char exFlag1,
                         unsigned char exFlag2) const;

    unsigned short GetPacketIndex() const { return m_usIndex; }
    void SetPacketIndex(unsigned short index) { m_usIndex = index; }

private:
    unsigned short m_usIndex;
};
