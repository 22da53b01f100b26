#include "tests/support/content/DemoHeroStories.h"

#include <cstdlib>
#include <map>

namespace contentkit {

namespace {

const std::map<int, const char*>& Stories()
{
    static const std::map<int, const char*> stories = {
        // The player's own heroes.
        {1001, "温酒斩华雄，千里走单骑，义薄云天。"},
        {1002, "当阳桥头一声怒吼，喝退曹军百万。"},
        {1003, "长坂坡前七进七出，一身是胆。"},
        {1004, "年近七旬犹开硬弓，定军山下斩夏侯。"},
        {1005, "西凉锦马超，白袍银枪，勇冠三军。"},
        // The recruits fed to others.
        {1020, "初入军营的新兵，盼着立下头功。"},
        {1021, "百步之外取敌首级的弓手。"},
        {1022, "长枪如林，死守阵前一寸土。"},
        {1023, "马蹄声碎，来去如风的轻骑。"},
        {1024, "夜行百里，最先探知敌军动向。"},
        {1025, "战鼓一响，全军士气大振。"},
        // The destiny chains' partners.
        {105001, "月下焚香的歌姬，一计连环离间董吕。"},
        {105101, "辕门射戟，方天画戟所向无敌。"},
        {105201, "东吴郡主，弓马娴熟，侍婢皆持刀。"},
        // The evolution line.
        {1100, "公孙瓒麾下的白马精骑，胡人望而生畏。"},
        {1101, "白马义从之首，统领一营精骑。"},
        {1102, "白马义从的传说，一骑可当千人。"},
        {1103, "白马营中的寻常骑兵，忠勇可嘉。"},
        // The bloodline's heroes.
        {1120, "锦帆游侠出身，百骑夜劫曹营。"},
        {1121, "腰悬铜铃的江上豪客，闻铃者避走。"},
        // The hero decomposed.
        {1140, "仗剑四方的游侠，路见不平拔刀相助。"},
        // The heroes of the draws.
        {1200, "美髯公手提青龙偃月刀，重八十二斤。"},
        {1201, "燕人张翼德，丈八蛇矛在手。"},
        {1202, "常山赵子龙，怀抱阿斗杀出重围。"},
        {1203, "老当益壮，百步之外穿杨。"},
        // The login calendar's hero.
        {1210, "江东二乔之幼，与周郎琴瑟和鸣。"},
        // The tower's enemies.
        {1220, "头裹黄巾，力能扛鼎的壮士。"},
        {1221, "黄巾军中的弓手，箭如飞蝗。"},
        {1222, "地公将军，能呼风唤雨。"},
        {1223, "人公将军，率众死守广宗。"},
        {1224, "天公将军：苍天已死，黄天当立。"},
    };
    return stories;
}

}  // namespace

std::string HeroStory(int heroId)
{
    const auto found = Stories().find(heroId);
    return found != Stories().end() ? found->second : "";
}

void TellHeroStories(tablefixture::TableFile& heroes)
{
    const int storyColumn = 2;
    heroes.FillEmptyCells(storyColumn, [](const std::vector<std::string>& cells) {
        return HeroStory(std::atoi(cells[0].c_str()));
    });
}

}  // namespace contentkit
