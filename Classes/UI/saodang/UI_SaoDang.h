#ifndef CLASSES_UI_SAODANG_UI_SAODANG_H
#define CLASSES_UI_SAODANG_UI_SAODANG_H

#include <vector>

#include "Public/Packets/CampaignRecords.h"

// The sweep screen: one row per sweep run of the last sweep reply.
class UI_SaoDang {
public:
    inline static std::vector<CopyScene_Result_By_Server> saoDangData;
};

#endif
