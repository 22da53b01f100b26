/*
 * Keeps a fixed table, indexed by packet id, of owned factories and reply handler functions. Init
 * sizes the table and must come before any registration. RegisterFactory fills slots and aborts on
 * a duplicate id. For each frame, CreatePacket builds the object, ExcutePacket passes it to its
 * slot's handler, and DestroyPacket returns it to the factory of its own id.
 */
#include "base/PacketFactoryManager.h"

#include <cstdio>
#include <cstdlib>

#include "base/Utility.h"

namespace {

// Unlike assert(), this also stops optimised builds: a doubly registered id
// would silently route frames to the wrong class.
[[noreturn]] void FailRegistration(const char* message, const char* function)
{
    std::fprintf(stderr, "Assertion failed: %s, function %s, file %s\n", message, function,
                 __FILE__);
    std::abort();
}

}  // namespace

PacketFactoryManager::PacketFactoryManager() : m_nMaxPID(0) {}

PacketFactoryManager::~PacketFactoryManager() = default;

bool PacketFactoryManager::Init(unsigned short count)
{
    // Replaces any earlier table; every slot starts with no factory and a null handler.
    m_ppFactorys.reset(new Entry[count]);
    m_nMaxPID = count;
    return true;
}

bool PacketFactoryManager::RegisterFactory(PacketFactory* factory, PacketHandlerFunc handler)
{
    // The factory is moved into a unique_ptr first, so it is deleted on each failing return.
    std::unique_ptr<PacketFactory> owned(factory);
    if (!m_ppFactorys || !owned || owned->GetPacketID() >= m_nMaxPID) {
        SDK_Log("ERROR! RegisterFactory Failed!!");
        return false;
    }
    Entry& entry = m_ppFactorys[owned->GetPacketID()];
    if (entry.factory) {
        SDK_Log("PacketFactory already registered! msgid:%d", owned->GetPacketID());
        FailRegistration("PacketFactory already registered", "RegisterFactory");
    }
    entry.factory = std::move(owned);
    entry.pFunc = handler;
    return true;
}

PacketFactoryManager::Entry* PacketFactoryManager::FindEntry(unsigned short id) const
{
    // Ids at or above the table size have no slot, so callers get nullptr.
    if (id >= m_nMaxPID) {
        return nullptr;
    }
    return &m_ppFactorys[id];
}

Packet* PacketFactoryManager::CreatePacket(unsigned short id)
{
    Entry* entry = FindEntry(id);
    if (!entry) {
        return nullptr;
    }
    if (!entry->factory) {
        SDK_Log("unkown msgid:%d", id);
        return nullptr;
    }
    // A throwing factory yields nullptr, which ReadPacketFrame reports as FRAME_CREATE_FAILED
    // after skipping the frame.
    try {
        return entry->factory->CreatePacket();
    } catch (...) {
        return nullptr;
    }
}

void PacketFactoryManager::DestroyPacket(Packet* packet)
{
    if (!packet) {
        return;
    }
    // The lookup uses the packet's own id, so the factory that created it also destroys it.
    Entry* entry = FindEntry(packet->GetPacketID());
    if (entry && entry->factory) {
        entry->factory->DestroyPacket(packet);
    }
}

MSG_HANDLER_RETURN PacketFactoryManager::ExcutePacket(IMsgHandler* handler, Packet* packet)
{
    Entry* entry = packet ? FindEntry(packet->GetPacketID()) : nullptr;
    if (!entry || !handler) {
        SDK_Log(
            "PacketFactoryManager::ExcutePacket: NULL == pPacket || pPacket->GetPacketID() >= "
            "m_nMaxPID || pMsgHandler == NULL");
        return MSG_RETURN_FAILED;
    }
    if (!entry->pFunc) {
        SDK_Log(
            "PacketFactoryManager::ExcutePacket: NULL == "
            "m_ppFactorys[pPacket->GetPacketID()]->pFunc, "
            "Packet ID is %d",
            packet->GetPacketID());
        return MSG_RETURN_FAILED;
    }
    // The handler function's verdict goes back unchanged; every failure above yields
    // MSG_RETURN_FAILED.
    return entry->pFunc(handler, packet);
}
