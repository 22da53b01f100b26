#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Packet.h"

// Login at the login server, hand-over to the game server, reconnection, the
// server's notices, the nickname and the beginner-guide progress.

// Client to login server.
class CLAskLogin : public Packet {
public:
    static const PacketID_t PACKET_ID = 3;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nGuid = -1;  // remembered on the device, -1 when none
    std::string m_strAccountId;
    std::string m_strToken;  // a secret: never logged
    std::string m_strDeviceId;
    std::string m_strDeviceName;
    std::string m_strSystemName;
    std::string m_strSystemVersion;
    std::string m_strModel;
    std::string m_strLocalizedModel;
    int32_t m_nChannelId = 0;
};

// Login server to client: where and with which key to log in to the game server.
class LCAskLoginRet : public Packet {
public:
    static const PacketID_t PACKET_ID = 4;
    static const int ADDRESS_SIZE = 17;
    static const int KEY_SIZE = 129;

    LCAskLoginRet();

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    // Longer texts are cut to the field (16 and 128 bytes).
    void SetAddress(const std::string& address);
    void SetKey(const std::string& key);
    std::string GetAddress() const;
    std::string GetKey() const;

    int32_t m_nGuid = -1;  // above 0: the login succeeded
    int32_t m_nSecondValue = -1;
    int32_t m_nPort = 0;
    char m_szAddress[ADDRESS_SIZE];
    char m_szKey[KEY_SIZE];  // a secret: never logged
};

// Client to game server.
class CSAskLoginGame : public Packet {
public:
    static const PacketID_t PACKET_ID = 5;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nGuid = -1;
    std::string m_strKey;  // a secret: never logged
    std::string m_strDeviceId;
};

class SCAskLoginGameRet : public Packet {
public:
    static const PacketID_t PACKET_ID = 6;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 8; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nFirstValue = -1;
    int32_t m_nGuid = -1;
};

class CSAskReconnectGame : public Packet {
public:
    static const PacketID_t PACKET_ID = 7;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nGuid = -1;
    std::string m_strDeviceId;
};

class SCAskReconnectGameRet : public Packet {
public:
    static const PacketID_t PACKET_ID = 8;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 4; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nResult = -1;  // 0: the session was resumed
};

class SCOperationResponse : public Packet {
public:
    static const PacketID_t PACKET_ID = 51;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 8; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nResult = 0;  // 1: success
    int32_t m_nOperationData = 0;
};

class SCErrorCode : public Packet {
public:
    static const PacketID_t PACKET_ID = 72;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 8; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    int32_t m_nErrorCode = -1;
    int32_t m_nSecondValue = -1;
};

// A notice for the scrolling notice bar: a notice-table template and its texts.
class SCSendBroadcast : public Packet {
public:
    static const PacketID_t PACKET_ID = 73;
    // A parameter's reading buffer is 512 bytes.
    static const uint32_t MAX_PARAM_LENGTH = 511;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    std::vector<std::string> getParams() const { return m_vParams; }

    int32_t m_nKind = -1;  // row of the notice table
    std::vector<std::string> m_vParams;
};

class CSInputNickName : public Packet {
public:
    static const PacketID_t PACKET_ID = 65;
    static const uint32_t MAX_NICKNAME_LENGTH = 511;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override;
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    std::string m_strNickName;
};

class CSUpdateBeginnerGuideFlags : public Packet {
public:
    static const PacketID_t PACKET_ID = 66;

    PacketID_t GetPacketID() const override { return PACKET_ID; }
    int GetPacketSize() const override { return 4; }
    bool Read(InputPacketStream& stream) override;
    void Write(OutputPacketStream& stream) const override;

    void setFlags(int flags) { m_nFlags = flags; }
    int getFlags() const { return m_nFlags; }

private:
    int32_t m_nFlags = 0;
};
