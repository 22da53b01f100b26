// The replies that keep the player's town: the building records of the personal base.
#include "Classes/Game/Game.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/network/MsgHandler.h"
#include "Public/Packets/TownPackets.h"

namespace MSG_HANDLER {

// The complete town is added record by record and announced even when empty, since the home
// state waits for it; an update overwrites the stored buildings it names and skips the rest.
MSG_HANDLER_RETURN OnSCSendAllBuildingData(IMsgHandler* /*handler*/, Packet* packet)
{
    auto* reply = static_cast<SCSendAllBuildingData*>(packet);
    Game* game = Game::sharedGame();
    PersonalBaseData* base = game->GetDataCenter()->getPersonalBaseData();
    if (reply->m_nUpdateFlag == 0) {
        for (const Building& building : reply->m_vecBuildings) {
            base->addBuilding(&building);
        }
        game->TransformEvent(EVENT_BUILDINGS_RECEIVED, 0, 0, 0);
        return MSG_RETURN_OK;
    }
    for (const Building& building : reply->m_vecBuildings) {
        if (Building* stored = base->getBuildingDataByObjID(building.m_nObjectId)) {
            *stored = building;
        }
    }
    return MSG_RETURN_OK;
}

}  // namespace MSG_HANDLER
