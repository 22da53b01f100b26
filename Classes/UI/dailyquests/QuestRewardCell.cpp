/*
 * Fills quest reward cells, each a picture and a number, from reward triples in the tables.
 * ShowQuestRewards reads two triples from a row, three columns apart. It may swap the first count
 * for the player's VIP row value, then hands each triple to ShowQuestReward. ShowQuestReward takes
 * the picture from the hero, hero-part or treasure tables for kinds that name a row, and from
 * UI_RewardItem's amount pictures for every other kind. It loads the picture at its natural size
 * and scales it to fit a square of side kQuestRewardSide.
 */
#include "Classes/UI/dailyquests/QuestRewardCell.h"

#include <algorithm>
#include <string>

#include "Classes/Game/Game.h"
#include "Classes/UI/UI_RewardItem.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PlayerData.h"
#include "Classes/table/TableDefine.h"
#include "Public/Packets/CampaignRecords.h"
#include "Public/PublicFunc.h"
#include "Public/TableRows.h"
#include "base/Utility.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/GUI/Label.h"

namespace {

// The count a VIP-paid quest gives, in the VIP row of the player's level.
const int kVipQuestCountColumn = 6;

// The picture of a reward that names a row, and whether it comes from a sprite sheet; null
// when the tables lack the row.
const char* rowPicture(int kind, int id, bool& fromSheet)
{
    // Heroes and hero parts use the hero's image from a sprite sheet; treasures and items use the
    // treasure row's image as a plain file.
    fromSheet = kind == eRes_Hero || kind == eRes_HeroPart;
    int heroId = id;
    if (kind == eRes_HeroPart) {
        const _DBC_T_HEROPART* part = GetHeroPartStaticData(id);
        if (part == nullptr) {
            SDK_Log("undefined heropart %d", id);
            return nullptr;
        }
        // A hero part shows the picture of the hero it belongs to.
        heroId = part->nHeroId;
    }
    if (fromSheet) {
        const _DBC_T_HERO* hero = GetHeroStaticData(heroId);
        // A missing hero row returns null while fromSheet stays true; the caller returns before it
        // reads fromSheet.
        return hero != nullptr ? static_cast<const char*>(hero->szImage) : nullptr;
    }
    const _DBC_T_TREASURE* item = GetTreasureStaticData(id);
    return item != nullptr ? static_cast<const char*>(item->szImage) : nullptr;
}

// The picture takes the size of what it loads, undistorted, so that the fit below scales the
// picture itself.
void showWholePicture(engine::ui::ImageView* picture)
{
    picture->ignoreContentAdaptWithSize(true);
}

int playerVipLevel()
{
    return Game::sharedGame()->GetDataCenter()->getPlayerData()->m_playerInfo.m_nVipLevel;
}

}  // namespace

void ShowQuestReward(int kind, int a, int b, engine::ui::ImageView* picture,
                     engine::ui::Label* number)
{
    switch (kind) {
        case eRes_Hero:
        case eRes_HeroPart:
        case eRes_Treasure:
        case eRes_Item: {
            bool fromSheet = false;
            const char* file = rowPicture(kind, a, fromSheet);
            if (file == nullptr) {
                return;
            }
            showWholePicture(picture);
            picture->loadTexture(
                file, fromSheet ? engine::ui::UI_TEX_TYPE_PLIST : engine::ui::UI_TEX_TYPE_LOCAL);
            // Kinds that name a row show the third value of the triple, the count.
            number->setText(std::to_string(b));
            break;
        }
        default: {
            const char* file = UI_RewardItem::amountPicture(kind);
            if (file == nullptr) {
                return;
            }
            showWholePicture(picture);
            picture->loadTexture(file, engine::ui::UI_TEX_TYPE_LOCAL);
            // Amount kinds show the second value, a; b goes unused here.
            number->setText(std::to_string(a));
            break;
        }
    }
    const engine::CCSize& size = picture->getSize();
    // A zero side would divide by zero, so the scale is then left as it was. The smaller ratio
    // keeps the whole picture inside the square: an 80×40 picture gets min(0.5, 1) = 0.5 and is
    // drawn 40×20.
    if (size.width > 0 && size.height > 0) {
        picture->setScale(std::min(kQuestRewardSide / size.width, kQuestRewardSide / size.height));
    }
}

void ShowQuestRewards(int tableId, const FIELD* row, int firstColumn, bool countFromVip,
                      engine::ui::ImageView* const pictures[2], engine::ui::Label* const numbers[2])
{
    for (int reward = 0; reward < 2; ++reward) {
        // Each reward takes three columns (kind, row id or amount, count). With firstColumn 10,
        // reward 2 starts at column 13.
        const int column = firstColumn + reward * 3;
        // The default of -1 also covers a missing kind cell, and such a reward's cell is hidden.
        const int kind = TableCellInt(tableId, row, column, -1);
        if (kind == -1) {
            pictures[reward]->setVisible(false);
            numbers[reward]->setText("");
            continue;
        }
        int count = TableCellInt(tableId, row, column + 2);
        if (reward == 0 && countFromVip) {
            const FIELD* vip = GetVipCfg(playerVipLevel());
            // The table's count is passed as the fallback, so it stands when the VIP cell gives no
            // value.
            count = TableCellInt(TABLE_VIP, vip, kVipQuestCountColumn, count);
        }
        ShowQuestReward(kind, TableCellInt(tableId, row, column + 1), count, pictures[reward],
                        numbers[reward]);
    }
}
