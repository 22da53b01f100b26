/*
 * Fills the demo's dictionary table with the texts that screens look up by key and that no
 * screen's own rows supply. Four fixed arrays of key and text pairs go in one after another, and
 * then one generated stage name for each place in a chapter.
 */
#include "tests/support/content/DemoTexts.h"

#include <string>
#include <utility>

#include "Classes/table/TableDefine.h"

namespace contentkit {

namespace {

// Worded as the game says them; a format's conversions are those its screen fills in.
const std::pair<const char*, const char*> kServerRefusals[] = {
    {"IDS_2013_0626_SERVER_FULL", "服务器已满,请稍后再试"},
    {"IDS_2013_0620_ACCOUNT_EXSIT", "该帐号已存在"},
    {"IDS_2013_0620_ACCOUNT_NOT_EXSIT", "该帐号不存在"},
    {"IDS_2013_0620_ACCOUNT_BINDOK", "帐号绑定成功"},
    {"IDS_2013_0620_PASSWD_ERROR", "密码错误"},
    {"IDS_2013_0522_HORSEENEGYNOTINPVP", "体力不足,无法进入竞技场"},
    {"IDS_2013_0604_PVP_GOLDNOTENEF", "金币不足,无法挑战"},
    {"IDS_2013_0522_CANNOTFANDPVP", "暂时找不到对手"},
    {"IDS_2013_0605_PVP_TARGETONLINE", "对手正在线上,暂时无法挑战"},
    {"IDS_2013_0605_PVP_TARGETBATTING", "对手正在战斗中,暂时无法挑战"},
    {"IDS_2013_0529_ADDED_PLAYERS_FRIEND_NUM_GET_LIMIT", "对方的好友已满"},
    {"IDS_2013_0529_ENERGY_GIFT_CAN_NOT_GIVE", "今天已赠送过体力"},
    {"IDS_2013_0718_HEROPART_NOT_ENERGY", "英雄碎片不足"},
    {"IDS_2013_0718_ENERGY2_NOT_ENERGY", "精力不足"},
    {"IDS_2013_0723_LOTTERY_GEM_NOT_ENERGY", "钻石不足,无法抽奖"},
    {"IDS_2014_0910_FriendValueNotEnough", "友情点不足"},
};

// Hub texts. Each %d stands for an integer the screen supplies, so the number of conversions in a
// text must match the number of values its screen passes.
const std::pair<const char*, const char*> kHubTexts[] = {
    {"IDS_2013_0724_PLEASEWAIT", "请稍候"},
    {"IDS_20141006_LOCAL_NOTIFICATION_TEXT", "体力已经回满,快回来继续冒险吧!"},
    {"IDS_Shop_TiLi_1", "体力已满,无需购买"},
    {"IDS_Shop_TiLi_2", "花费%d钻石购买%d点体力?(今日还可购买%d次)"},
    {"IDS_20141010_BUYVIT_TIMES_TO_LIMIT", "今日购买体力的次数已达上限,提升VIP等级可增加次数"},
    {"IDS_Shop_GeWei_1", "英雄格位已达上限"},
    {"IDS_Shop_GeWei_2", "花费%d钻石增加%d个英雄格位?"},
    {"IDS_20141011_RESET_ACS_TIPS", "花费%d钻石重置%d次挑战?(今日还可重置%d次)"},
    {"IDS_20141012_RESET_ACS_TO_LIMIT", "今日重置的次数已用完,提升VIP等级可增加次数"},
    {"IDS_HeroCellFull_GetMailPrize", "英雄格位已满,请先整理英雄再领取"},
};

// Campaign texts: sweeps, VIP gates, stage-entry refusals and activity timers. The timers' %s
// takes a string the screen has already formatted.
const std::pair<const char*, const char*> kCampaignTexts[] = {
    {"IDS_2014_0623_prompt1", "英雄格位已满,请先整理英雄"},
    {"IDS_20141115_2", "确定扫荡%d次吗?"},
    {"IDS_20141115_3", "VIP%d才能使用此功能"},
    {"IDS_20141115_4", "扫荡券不足,提升VIP等级可用钻石扫荡"},
    {"IDS_20141117_Saodang_1", "三星通关后才能扫荡"},
    {"IDS_20150228_times", "次"},
    {"IDS_20141024_NEED_SAME_NORMAL_SCENE_PASSED", "请先通关同名的普通关卡"},
    {"IDS_2014_0910_LowLevelCannotEnterScene", "等级不足,无法进入该关卡"},
    {"IDS_2014_0702_Activity_begin", "%s后开始"},
    {"IDS_2014_0702_Activity_end", "%s后结束"},
    {"IDS_2014_0703_ActivitySceneActiveTips", "活动尚未开始"},
    {"IDS_2014_0704_ActivitySceneActiveTips", "活动已经结束"},
    {"IDS_2014_0707_NewSceneActive", "新关卡%s已开启"},
    {"IDS_2014_0730_ActiveSkillAftSuperSkill", "释放大招后不能再释放主动技能"},
    {"IDS_2014_0730_SuperSkillAftActiveSkill", "释放主动技能后不能再释放大招"},
};

// Team, hero and naming texts. Only the enhance question takes a conversion, a %s for the hero's
// name.
const std::pair<const char*, const char*> kTeamAndHeroTexts[] = {
    {"IDS_2014_0623_prompt3", "队伍不足四人,出战前请补满队伍"},
    {"IDS_2014_0623_prompt4", "队伍不足四人,请先补满队伍"},
    {"IDS_20141120_Nature", "该关卡只能派出指定属性的英雄"},
    {"IDS_NO_SRC_FOR_ENHANCE", "请先选择强化材料"},
    {"IDS_20150312_strength", "该英雄已达到最高等级"},
    {"IDS_Qianghua_Dengji_Man", "%s已达到最高等级,确定作为强化英雄吗?"},
    {"IDS_2013_0723_INPUTTOSHORT", "名字太短了"},
    {"IDS_2013_0723_INPUTTOLONG", "名字太长了"},
    {"IDS_2014_0910_HaseWordShield", "名字中含有不能使用的字"},
    {"IDS_Nickname_Unavailable", "该名字已被使用"},
};

// The most stages a chapter of the demo lists.
const int kStagePlaces = 10;

}  // namespace

// Adds every text of this file to the tree's dictionary table.
void AddGameTextRows(tablefixture::TableTree& tree)
{
    tablefixture::TableFile& dictionary = tree.Table(TABLE_DICT);
    // The arrays go in their declared order: server refusals, hub, campaign, then team and hero
    // texts.
    dictionary.Texts(kServerRefusals);
    dictionary.Texts(kHubTexts);
    dictionary.Texts(kCampaignTexts);
    dictionary.Texts(kTeamAndHeroTexts);
    // A chapter's stage list numbers its rows by key, one per place in the chapter.
    for (int place = 1; place <= kStagePlaces; ++place) {
        // Place 3 yields the key IDS_Chapter3 with the text 第3关. Places run from 1 to
        // kStagePlaces, so a chapter listing more stages finds no key past IDS_Chapter10.
        dictionary.Text("IDS_Chapter" + std::to_string(place), "第" + std::to_string(place) + "关");
    }
}

}  // namespace contentkit
