/*
 * Describes the shop's screens as layout manifests. They cover the hub's shop tab, the timed shop
 * with its good cell and buy popup, gold buying with its result row, the VIP screen with one page
 * per level, and the gift-code page. Each builder returns a file name, its widgets with kind,
 * parent and text, a list of names, a size and the widgets' boxes, and ShopManifests gathers them
 * in a fixed order. The sizes fit one another: the 280 by 190 cell matches the timed shop's good
 * buttons and the popup's icon layer, the 560-wide result row matches the results scroll view, and
 * each 560 by 420 VIP page matches the page view.
 */
#include "tests/support/content/ShopManifests.h"

#include <string>
#include <vector>

#include "tests/peer/DemoShop.h"

namespace contentkit {

namespace {

using K = Kind;

// The names list shared by the manifests that need only these two entries.
const std::vector<const char*> kEnterQuit = {"enter", "quit"};
// The hub's content area, between its top bar and its tab bar.
const float kTabPageHeight = 740;
// The back button of the full 960-high screens: 888 + 56 ends at 944, inside the top.
const Box kBackButton = {16, 888, 110, 56};
// Pages of the hub's stack lie in its content area, under its top bar.
const Box kPageBackButton = {16, 672, 110, 56};

// The tab fills the content area. Its four buttons stand 150 apart (y 560, 410, 260, 110), each
// 110 high, which leaves 40 points between them.
LayoutManifest ShopTab()
{
    return {"ui_shop.ExportJson",
            {{"ScrollView", K::ScrollView},
             {"Button_tili", K::Button, "", 0, "Energy"},
             {"Button_gezi", K::Button, "", 0, "Hero slots"},
             {"Button_gezi_Copy0", K::Button, "", 0, "Gold"},
             {"Button_sshop", K::Button, "", 0, "Timed shop"}},
            {},
            640,
            kTabPageHeight,
            {{"ui_shop", {0, 0, 640, kTabPageHeight}, 1, false},
             {"ScrollView", {0, 0, 640, kTabPageHeight}, 1, false, true},
             {"Button_tili", {120, 560, 400, 110}},
             {"Button_gezi", {120, 410, 400, 110}},
             {"Button_gezi_Copy0", {120, 260, 400, 110}},
             {"Button_sshop", {120, 110, 400, 110}}}};
}

LayoutManifest TimerShop()
{
    std::vector<WidgetEntry> widgets = {{"button_back", K::Button, "", 0, "Back"},
                                        {"number", K::LabelAtlas, "", 0, "0"},
                                        {"Label_time_1", K::Label, "", 0, "Renewal"},
                                        {"Button_shuaxin", K::Button, "", 0, "Renew"}};
    // The root placement carries the file's own name without the extension, here "ui_sshop_1".
    std::vector<Placement> places = {{"ui_sshop_1", {0, 0, 640, 960}},
                                     {"button_back", kBackButton},
                                     {"number", {460, 896, 120, 40}},
                                     {"Label_time_1", {30, 86, 380, 40}},
                                     {"Button_shuaxin", {440, 70, 180, 72}}};
    // What the points are; no screen touches this.
    widgets.push_back({"caption_points", K::Label, "", 0, "积分"});
    // The caption sits just left of the points figure: 412 + 44 ends at 456, before "number"
    // starts at 460.
    places.push_back({"caption_points", {412, 902, 44, 28}});
    static const char* const kTabs[3] = {"Button_1", "Button_2", "Button_3"};
    static const char* const kTitles[3] = {"pic_word_clear1", "pic_word_clear2", "pic_word_clear3"};
    static const char* const kTitleWords[3] = {"Normal", "Advanced", "Super"};
    // Each tab button steps 210 to the right, at x 20, 230 and 440. With a width of 180 the last
    // one ends at 620. Each title sits 10 in from its tab and 12 above its foot, inside the tab's
    // box.
    for (int tab = 0; tab < 3; ++tab) {
        widgets.push_back({kTabs[tab], K::Button});
        widgets.push_back({kTitles[tab], K::ImageView, "", 0, kTitleWords[tab]});
        places.push_back({kTabs[tab], {20 + 210.0f * tab, 796, 180, 72}});
        places.push_back({kTitles[tab], {30 + 210.0f * tab, 808, 160, 48}, 1, true, true});
    }
    static const char* const kGoods[6] = {"Button_item_1", "Button_item_2", "Button_item_3",
                                          "Button_item_4", "Button_item_5", "Button_item_6"};
    for (int good = 0; good < 6; ++good) {
        widgets.push_back({kGoods[good], K::Button});
        // Two columns and three rows. good % 2 picks x 30 or 330 and good / 2 steps y down 210
        // from 572, so good 3 lands at (330, 362). The bottom row ends at 342, clear of the renew
        // button's top at 142.
        places.push_back(
            {kGoods[good], {30 + 300.0f * (good % 2), 572 - 210.0f * (good / 2), 280, 190}});
    }
    // The widget list is built up in order, so the three tabs and six goods follow the fixed
    // widgets and the caption.
    return {"ui_sshop_1.ExportJson", widgets, kEnterQuit, 640, 960, places};
}

// A good: its picture in its frame with its stars beneath, its name, amount and price beside.
LayoutManifest TimerShopCell()
{
    return {"ui_sshop_ys.ExportJson",
            {{"item_b", K::ImageView},
             {"hero_kuang", K::ImageView},
             {"item_icon", K::ImageView},
             {"star", K::Layout},
             {"star1", K::ImageView, "star"},
             {"itme_name", K::Label, "", 0, "Good"},
             {"word_num_3", K::LabelAtlas, "", 0, "1"},
             {"icon", K::ImageView},
             {"itme_num", K::Label, "", 0, "0"},
             {"over_icon", K::ImageView, "", 0, "Sold out"},
             {"effect_item", K::Layout}},
            {},
            280,
            190,
            {{"ui_sshop_ys", {0, 0, 280, 190}},
             {"item_b", {12, 48, 120, 120}, 1, true, true},
             {"hero_kuang", {12, 48, 120, 120}, 1, true, true},
             {"item_icon", {22, 58, 100, 100}, 1, true, true},
             {"star", {12, 16, 130, 24}, 1, false},
             {"star1", {0, 2, 20, 20}},
             {"itme_name", {140, 128, 132, 36}},
             {"word_num_3", {140, 90, 132, 30}},
             {"icon", {140, 46, 32, 32}},
             {"itme_num", {176, 44, 96, 36}},
             {"over_icon", {20, 70, 240, 50}, 1, true, true},
             {"effect_item", {0, 0, 280, 190}, 1, false, true}}};
}

// The popup's layer_icon is exactly the cell's 280 by 190, so one good's cell fits inside it.
LayoutManifest TimerShopBuyPopup()
{
    return {"ui_sshop_2.ExportJson",
            {{"Label_name", K::Label, "", 0, "Name"},
             {"layer_icon", K::Layout},
             {"miaoshu_2", K::Label, "", 0, "1"},
             {"icon", K::ImageView},
             {"money", K::Label, "", 0, "0"},
             {"Label_maoshu", K::Label, "", 0, "Description"},
             {"button_back", K::Button, "", 0, "Close"},
             {"Button_shuaxin", K::Button, "", 0, "Buy"}},
            {},
            640,
            960,
            {{"ui_sshop_2", {0, 0, 640, 960}},
             {"Label_name", {120, 680, 400, 40}},
             {"layer_icon", {180, 460, 280, 190}, 1, false},
             {"miaoshu_2", {120, 390, 160, 36}},
             {"icon", {320, 392, 32, 32}},
             {"money", {360, 390, 160, 36}},
             {"Label_maoshu", {60, 280, 520, 80}},
             {"button_back", {80, 140, 200, 72}},
             {"Button_shuaxin", {360, 140, 200, 72}}}};
}

// Gold buying, a page of the hub's stack under its top bar: the count of the day, the next
// purchase's price and gold with the critical hint, the two buy buttons (the single one moves to
// the middle when alone), or at the limit, in its place, the way to the VIP screen; the results
// scroll beneath.
LayoutManifest GoldBuying()
{
    // Panel_2 takes exactly Panel_1's box, so the limit words and the VIP button stand where the
    // price and gold figures would be. layer_anim, from 220 to 420, is centred on Panel_1's middle
    // at 320. The two buy buttons are centred at 197 and 443.
    return {"ui_baozang.ExportJson",
            {{"pic_back", K::ImageView},
             {"button_back", K::Button, "", 0, "Back"},
             {"pic_times_num", K::LabelAtlas, "", 0, "0/0"},
             {"Panel_1", K::Layout},
             {"nom_z", K::LabelAtlas, "Panel_1", 0, "0"},
             {"nom_j", K::LabelAtlas, "Panel_1", 0, "0"},
             {"Label_2", K::ImageView, "Panel_1", 0, "Critical next"},
             {"Panel_2", K::Layout},
             {"Label_limit", K::Label, "Panel_2", 0, "Daily limit reached"},
             {"Button_one", K::Button, "", 0, "Buy"},
             {"Button_x", K::Button, "", 0, "Buy all"},
             // The batch's size, with its word, goes with its button when the screen hides it.
             {"LabelAtlas_x", K::LabelAtlas, "Button_x", 0, "0"},
             // Only at the limit does it lead anywhere, so it shows with the limit's words.
             {"Button_tequan", K::Button, "Panel_2", 0, "VIP"},
             {"ScrollView_text", K::ScrollView},
             {"layer_anim", K::Layout},
             // What the figures are; no screen touches these.
             {"caption_times", K::Label, "", 0, "次数"},
             {"caption_price", K::Label, "Panel_1", 0, "消耗钻石"},
             {"caption_gold", K::Label, "Panel_1", 0, "获得金币"},
             {"caption_batch", K::Label, "Button_x", 0, "次数"}},
            {"enter", "quit", "light"},
            640,
            kTabPageHeight,
            {{"ui_baozang", {0, 0, 640, kTabPageHeight}},
             {"pic_back", {0, 0, 640, kTabPageHeight}, 1, true, true},
             {"button_back", kPageBackButton},
             {"caption_times", {348, 686, 48, 28}},
             {"pic_times_num", {400, 680, 120, 40}},
             {"Panel_1", {40, 470, 560, 190}},
             {"nom_z", {20, 120, 240, 40}},
             {"nom_j", {300, 120, 240, 40}},
             {"caption_price", {20, 162, 240, 26}},
             {"caption_gold", {300, 162, 240, 26}},
             {"Label_2", {160, 30, 240, 50}},
             {"Panel_2", {40, 470, 560, 190}, 1, true, true},
             {"Label_limit", {80, 120, 400, 40}},
             {"Button_tequan", {200, 24, 160, 64}},
             {"Button_one", {117, 366, 160, 80}},
             {"Button_x", {363, 366, 160, 80}},
             // Under the button, which sets them out from its middle.
             {"caption_batch", {-92, -76, 48, 28}},
             {"LabelAtlas_x", {-40, -78, 80, 32}},
             {"ScrollView_text", {40, 20, 560, 210}, 1, false},
             {"layer_anim", {220, 470, 200, 190}, 1, false, true}}};
}

LayoutManifest GoldResultRow()
{
    // Each gem and gold figure follows its caption by 4 points, at 20/68 and 240/288, and the
    // critical mark sits at the right end.
    return {"ui_baozang_ys.ExportJson",
            {{"Label_z", K::Label, "", 0, "0"},
             {"Label_j", K::Label, "", 0, "0"},
             {"baoji", K::ImageView, "", 0, "x2"},
             // What the figures are; no screen touches these.
             {"caption_gems", K::Label, "", 0, "钻石"},
             {"caption_gold", K::Label, "", 0, "金币"}},
            {"enter", "baoji"},
            560,
            60,
            {{"ui_baozang_ys", {0, 0, 560, 60}},
             {"caption_gems", {20, 16, 44, 28}},
             {"Label_z", {68, 10, 152, 40}},
             {"caption_gold", {240, 16, 44, 28}},
             {"Label_j", {288, 10, 152, 40}},
             {"baoji", {460, 10, 80, 40}}}};
}

LayoutManifest VipLevels()
{
    // Panel_1 and Panel_2 share one box, and the top-level words are a child of Panel_2. The page
    // view's 560 by 420 is the size every VipPage is built with.
    return {"ui_vip.ExportJson",
            {{"button_back", K::Button, "", 0, "Back"},
             {"num_vip", K::LabelAtlas, "", 0, "0"},
             {"LoadingBar_1", K::LoadingBar},
             {"Panel_1", K::Layout},
             {"Panel_2", K::Layout},
             {"Label_top", K::Label, "Panel_2", 0, "Highest VIP level"},
             {"PageView_recharge", K::PageView},
             {"Button_1", K::Button, "", 0, "<"},
             {"Button_2", K::Button, "", 0, ">"},
             {"pic_num", K::LabelAtlas, "", 0, "0"},
             // What the figures are; no screen touches these.
             {"caption_vip", K::Label, "", 0, "VIP"},
             {"caption_page_vip", K::Label, "", 0, "VIP"}},
            kEnterQuit,
            640,
            kTabPageHeight,
            {{"ui_vip", {0, 0, 640, kTabPageHeight}},
             {"button_back", kPageBackButton},
             {"caption_vip", {428, 686, 48, 28}},
             {"num_vip", {480, 680, 80, 40}},
             {"LoadingBar_1", {40, 620, 560, 30}},
             {"Panel_1", {40, 556, 560, 50}, 1, false},
             {"Panel_2", {40, 556, 560, 50}, 1, false, true},
             {"Label_top", {100, 5, 360, 40}},
             {"PageView_recharge", {40, 120, 560, 420}, 1, false},
             {"Button_1", {40, 24, 120, 72}},
             {"Button_2", {480, 24, 120, 72}},
             {"caption_page_vip", {238, 46, 48, 28}},
             {"pic_num", {290, 40, 60, 40}}}};
}

// One VIP level's benefits, a page of the VIP screen.
LayoutManifest VipPage(const char* file, const char* root, const char* words)
{
    // The file and root names come in separately because each page's root is named without the
    // extension. The words are the page's only label.
    return {file, {{"Label_benefits", K::Label, "", 0, words}},
            {},   560,
            420,  {{root, {0, 0, 560, 420}, 1, false}, {"Label_benefits", {40, 340, 480, 60}}}};
}

LayoutManifest GiftCode()
{
    // The field box frames the text field by 8 points on every side: 112 against 120, and 416
    // against 400.
    return {"ui_dhm.ExportJson",
            {{"button_back", K::Button, "", 0, "Back"},
             // The box the code is typed in; no screen touches it.
             {"field_box", K::Layout},
             {"TextField_import", K::TextField, "", 0, "Gift code"},
             {"Button_search", K::Button, "", 0, "Redeem"}},
            kEnterQuit,
            640,
            kTabPageHeight,
            {{"ui_dhm", {0, 0, 640, kTabPageHeight}},
             {"button_back", kPageBackButton},
             {"field_box", {112, 412, 416, 76}, 1, true, true},
             {"TextField_import", {120, 420, 400, 60}},
             {"Button_search", {220, 300, 200, 72}}}};
}

}  // namespace

std::vector<LayoutManifest> ShopManifests()
{
    // Both arrays hold four names each. The static_assert ties kShopVipLevels to the demo shop's
    // level count, so the loops below and demoshop::kVipLevels agree on the same number of levels.
    static const char* const kPages[kShopVipLevels] = {
        "ui_vip_vs0.ExportJson", "ui_vip_vs1.ExportJson", "ui_vip_vs2.ExportJson",
        "ui_vip_vs3.ExportJson"};
    static const char* const kRoots[kShopVipLevels] = {"ui_vip_vs0", "ui_vip_vs1", "ui_vip_vs2",
                                                       "ui_vip_vs3"};
    // Each page says the gold buys a day of its level, as the shop's tables give them.
    static_assert(kShopVipLevels == demoshop::kVipLevelCount);
    // Built once, on the first call, by the lambda. Because the vector is static and never
    // changed, the c_str() pointers given to VipPage below stay valid for the rest of the program.
    static const std::vector<std::string> kBenefits = [] {
        std::vector<std::string> benefits;
        for (int level = 0; level < kShopVipLevels; ++level) {
            // Each text starts with "VIP n" and puts that level's goldBuys from
            // demoshop::kVipLevels between two fixed phrases. Level 0's text, for example, begins
            // "VIP 0:".
            benefits.push_back("VIP " + std::to_string(level) + ":每日可购买金币" +
                               std::to_string(demoshop::kVipLevels[level].goldBuys) + "次");
        }
        return benefits;
    }();
    // The eight fixed manifests come first, then one page per VIP level in level order, for 8 +
    // kShopVipLevels in all.
    std::vector<LayoutManifest> all = {ShopTab(),           TimerShop(),  TimerShopCell(),
                                       TimerShopBuyPopup(), GoldBuying(), GoldResultRow(),
                                       VipLevels(),         GiftCode()};
    for (int level = 0; level < kShopVipLevels; ++level) {
        all.push_back(VipPage(kPages[level], kRoots[level], kBenefits[level].c_str()));
    }
    return all;
}

}  // namespace contentkit
