#include <string>

#include "Classes/Game/Game.h"
#include "Classes/Game/ScreenRegistry.h"
#include "Classes/UI/UI_AllReward.h"
#include "Classes/UI/Babel/UI_BabelBattle.h"
#include "Classes/UI/UI_BattlePrize.h"
#include "Classes/UI/UI_BattleResult.h"
#include "Classes/UI/UI_CompetitiveEntry.h"
#include "Classes/UI/UI_CopySceneCategoryList.h"
#include "Classes/UI/UI_HeroMgrEntrance.h"
#include "Classes/UI/UI_CopySceneMap.h"
#include "Classes/UI/UI_HeroPartCompound.h"
#include "Classes/UI/UI_HeroParts.h"
#include "Classes/UI/UI_HeroTeamChoice.h"
#include "Classes/UI/UI_HomePage.h"
#include "Classes/UI/UI_ItemSynthesize.h"
#include "Classes/UI/UI_LevelUpReward.h"
#include "Classes/UI/UI_LoginReward.h"
#include "Classes/UI/UI_MainPanel.h"
#include "Classes/UI/UI_Set.h"
#include "Classes/UI/UI_Shop.h"
#include "Classes/UI/UI_TimerShop.h"
#include "Classes/UI/UI_Town.h"
#include "Classes/UI/UI_TownTree.h"
#include "Classes/UI/UI_TreasureBag.h"
#include "Classes/UI/UI_UnlockInfo.h"
#include "Classes/UI/UI_XinXi.h"
#include "Classes/UI/bloodline/UI_BloodlineJueXing.h"
#include "Classes/UI/bloodline/UI_BloodlineJueXingResult.h"
#include "Classes/UI/bloodline/UI_BloodlineList.h"
#include "Classes/UI/bloodline/UI_BloodlineYangCheng.h"
#include "Classes/UI/bloodline/UI_BloodlineYangChengList.h"
#include "Classes/UI/cdkey/UI_CDKEY.h"
#include "Classes/UI/dailyquests/UI_DailyQuests.h"
#include "Classes/UI/hero/UIHeroInfo.h"
#include "Classes/UI/destiny/UI_Destiny.h"
#include "Classes/UI/destiny/UI_DestinyHeroList.h"
#include "Classes/UI/destiny/UI_DestinyInfo.h"
#include "Classes/UI/friend/FriendScreens.h"
#include "Classes/UI/hero/UI_HeroList.h"
#include "Classes/UI/hero/UI_HeroListForSell.h"
#include "Classes/UI/hero/UI_HeroListForSkillLvup.h"
#include "Classes/UI/hero/UI_HeroSkill.h"
#include "Classes/UI/hero/UI_HeroSkillEvolution.h"
#include "Classes/UI/hero/UI_HeroManual.h"
#include "Classes/UI/hero/UI_HeroPalace.h"
#include "Classes/UI/hero/UI_HeroEnhance.h"
#include "Classes/UI/hero/UI_HeroEnhanceResult.h"
#include "Classes/UI/hero/UI_HeroEvolution.h"
#include "Classes/UI/hero/UI_HeroEvolutionResult.h"
#include "Classes/UI/hero/UI_HeroListForEvolution.h"
#include "Classes/UI/hero/UI_HeroListForEnhance.h"
#include "Classes/UI/hero/UIHeroGetApproach.h"
#include "Classes/UI/hero/UI_HeroReveal.h"
#include "Classes/UI/hero/UI_HeroTeamMgr.h"
#include "Classes/UI/lottery/UI_Lottery.h"
#include "Classes/UI/lottery/UI_LotteryDraw.h"
#include "Classes/UI/lottery/UI_LotteryResult.h"
#include "Classes/UI/mail/UI_MailBox.h"
#include "Classes/UI/rankinglist/UI_RankingList.h"
#include "Classes/UI/midas/UI_HandOfMidas.h"
#include "Classes/UI/reward/UI_OpenReward.h"
#include "Classes/UI/reward/UI_SignInReward.h"
#include "Classes/UI/pay/UI_VIP.h"
#include "Classes/UI/resolve/UI_HeroResolve.h"
#include "Classes/UI/resolve/UI_HeroResolveExplain.h"
#include "Classes/UI/resolve/UI_HeroResolveList.h"
#include "Classes/UI/resolve/UI_HeroResolveResult.h"
#include "Classes/UI/saodang/UI_SaoDang.h"
#include "Classes/UI/strong/UI_Strong.h"

// The screen table's entries for what the hub builds.

namespace {

// A screen made by its class's create, once per opening.
template <typename Screen>
void registerCreate(int id)
{
    ScreenRegistry::Register(id, [](engine::CCNode* existing, const ScreenArgs&) {
        return existing != nullptr ? existing : static_cast<engine::CCNode*>(Screen::create());
    });
}

}  // namespace

void UI_MainPanel::registerScreens()
{
    registerCreate<UI_MainPanel>(SCREEN_MAIN_PANEL);
    registerCreate<UI_HomePage>(SCREEN_TAB_PAGE_FIRST + MAIN_TAB_HOME);
    registerCreate<UI_CopySceneMap>(PANEL_COPY_SCENE_MAP);
    registerCreate<UI_BattleResult>(PANEL_BATTLE_RESULT);
    registerCreate<UI_BattlePrize>(PANEL_BATTLE_PRIZE);
    registerCreate<UI_SaoDang>(PANEL_SAODANG);
    registerCreate<UI_CopySceneCategoryList>(PANEL_COPY_SCENE_CATEGORY_LIST);
    registerCreate<UI_HeroTeamChoice>(PANEL_HERO_TEAM_CHOICE);
    registerCreate<UI_HeroTeamMgr>(PANEL_HERO_TEAM_MGR);
    registerCreate<UI_HeroList>(PANEL_HERO_LIST);
    registerCreate<UI_HeroListForSkillLvup>(PANEL_HERO_LIST_FOR_SKILL_LVUP);
    registerCreate<UI_HeroSkill>(PANEL_HERO_SKILL);
    registerCreate<UI_HeroSkillEvolution>(PANEL_HERO_SKILL_EVOLUTION);
    registerCreate<UI_HeroListForSell>(PANEL_HERO_LIST_FOR_SELL);
    registerCreate<UI_HeroEnhance>(PANEL_HERO_ENHANCE);
    registerCreate<UI_HeroListForEnhance>(PANEL_HERO_LIST_FOR_ENHANCE);
    registerCreate<UI_HeroEnhanceResult>(PANEL_HERO_ENHANCE_RESULT);
    registerCreate<UI_HeroListForEvolution>(PANEL_HERO_LIST_FOR_EVOLUTION);
    registerCreate<UI_HeroEvolution>(PANEL_HERO_EVOLUTION);
    registerCreate<UI_HeroEvolutionResult>(PANEL_HERO_EVOLUTION_RESULT);
    registerCreate<UI_XinXi>(PANEL_XINXI);
    registerCreate<UI_Set>(PANEL_SET);
    registerCreate<UI_UnlockInfo>(PANEL_UNLOCK_INFO);
    registerCreate<UI_Town>(SCREEN_TAB_PAGE_FIRST + MAIN_TAB_TOWN);
    registerCreate<UI_TownTree>(PANEL_TOWN_TREE);
    registerCreate<UI_DailyQuests>(PANEL_DAILY_QUESTS);
    registerCreate<UI_LevelUpReward>(PANEL_LEVEL_UP_REWARD);
    registerCreate<UI_Shop>(SCREEN_TAB_PAGE_FIRST + MAIN_TAB_SHOP);
    registerCreate<UI_TimerShop>(PANEL_TIMER_SHOP);
    registerCreate<UI_HandOfMidas>(PANEL_HAND_OF_MIDAS);
    registerCreate<UI_VIP>(PANEL_VIP);
    registerCreate<UI_CDKEY>(PANEL_CDKEY);
    registerCreate<UI_HeroMgrEntrance>(SCREEN_TAB_PAGE_FIRST + MAIN_TAB_HERO);
    registerCreate<UI_HeroPalace>(PANEL_HERO_PALACE);
    registerCreate<UI_HeroManual>(PANEL_HERO_MANUAL);
    registerCreate<UI_TreasureBag>(PANEL_TREASURE_BAG);
    ScreenRegistry::Register(
        SCREEN_HERO_INFO, [](engine::CCNode* existing, const ScreenArgs& args) {
            return existing != nullptr ? existing
                                       : static_cast<engine::CCNode*>(UIHeroInfo::create(args));
        });
    registerCreate<UI_HeroReveal>(PANEL_HERO_REVEAL);
    registerCreate<UI_HeroParts>(PANEL_HERO_PARTS);
    registerCreate<UI_HeroPartCompound>(PANEL_HERO_PART_COMPOUND);
    registerCreate<UI_ItemSynthesize>(PANEL_ITEM_SYNTHESIZE);
    // Entering empties the popup's stages, so it fills itself for the hero once it is added.
    ScreenRegistry::Register(
        SCREEN_HERO_APPROACH,
        [](engine::CCNode* existing, const ScreenArgs& args) -> engine::CCNode* {
            if (existing != nullptr) {
                return existing;
            }
            UIHeroGetApproach* popup = UIHeroGetApproach::create();
            if (popup != nullptr) {
                popup->showWhenEntered(args.nParam1);
            }
            return popup;
        });
    registerCreate<UI_AllReward>(PANEL_ALL_REWARD);
    registerCreate<UI_SignInReward>(PANEL_SIGN_IN_REWARD);
    registerCreate<UI_OpenReward>(PANEL_OPEN_REWARD);
    registerCreate<UI_LoginReward>(SCREEN_LOGIN_REWARD);
    registerCreate<UI_Destiny>(PANEL_DESTINY);
    registerCreate<UI_DestinyInfo>(PANEL_DESTINY_INFO);
    registerCreate<UI_DestinyHeroList>(PANEL_DESTINY_HERO_LIST);
    registerFriendScreens();
    registerCreate<UI_Lottery>(SCREEN_TAB_PAGE_FIRST + MAIN_TAB_LOTTERY);
    registerCreate<UI_LotteryDraw>(PANEL_LOTTERY_DRAW);
    registerCreate<UI_LotteryResult>(PANEL_LOTTERY_RESULT);
    registerCreate<UI_MailBox>(PANEL_MAIL_BOX);
    registerCreate<UI_RankingList>(PANEL_RANKING_LIST);
    registerCreate<UI_BloodlineList>(PANEL_BLOODLINE_LIST);
    registerCreate<UI_BloodlineJueXing>(PANEL_BLOODLINE_JUEXING);
    registerCreate<UI_BloodlineJueXingResult>(PANEL_BLOODLINE_JUEXING_RESULT);
    registerCreate<UI_BloodlineYangCheng>(PANEL_BLOODLINE_YANGCHENG);
    registerCreate<UI_BloodlineYangChengList>(PANEL_BLOODLINE_YANGCHENG_LIST);
    registerCreate<UI_HeroResolve>(PANEL_HERO_RESOLVE);
    registerCreate<UI_HeroResolveList>(PANEL_HERO_RESOLVE_LIST);
    registerCreate<UI_HeroResolveResult>(PANEL_HERO_RESOLVE_RESULT);
    registerCreate<UI_HeroResolveExplain>(PANEL_HERO_RESOLVE_EXPLAIN);
    registerCreate<UI_Strong>(PANEL_STRONG);
    registerCreate<UI_BabelBattle>(PANEL_BABEL_BATTLE);
    registerCreate<UI_CompetitiveEntry>(SCREEN_TAB_PAGE_FIRST + MAIN_TAB_COMPETITIVE);
}
