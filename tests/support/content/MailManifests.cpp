#include "tests/support/content/MailManifests.h"

#include <string>

#include "Classes/table/TableDefine.h"
#include "tests/peer/DemoMail.h"
#include "tests/support/content/Canvas.h"
#include "tests/support/content/DemoArt.h"

namespace contentkit {

namespace {

using K = Kind;

// The hub shows its pages between its player bar and its tab bar.
const float kHubPageHeight = 720;
const float kMailRowWidth = 600, kMailRowHeight = 96;
const float kRankRowWidth = 600, kRankRowHeight = 80;
const char* const kSlotNames[] = {"item1", "item2", "item3", "item4", "item5"};

// The box: back over the list, the caption of an empty box in the list's middle.
LayoutManifest MailBox()
{
    return {"ui_mail.ExportJson",
            {{"button_back", K::Button, "", 0, "Back"},
             {"ListView", K::ListView},
             {"Label_s", K::Label, "", 0, "No mail"}},
            {},
            640,
            kHubPageHeight,
            {{"ui_mail", {0, 0, 640, kHubPageHeight}, 1, false},
             {"button_back", {16, 650, 110, 56}},
             {"ListView", {20, 20, kMailRowWidth, 610}, 1, false},
             {"Label_s", {220, 320, 200, 40}, 1, true, true}}};
}

// One mail: the sender's picture, the title over the sender, the date, and the read or unread
// mark on the right.
LayoutManifest MailRow()
{
    return {"ui_mail_vs.ExportJson",
            {{"pic_item", K::ImageView, "", 0, "Mail"},
             {"Label_title", K::Label, "", 0, "Title"},
             {"Label_name", K::Label, "", 0, "Sender"},
             {"Label_time", K::Label, "", 0, "2024-01-01"},
             {"pic_batton_weidu_yidu", K::ImageView, "", 0, "Read"},
             {"pic_batton_weidu", K::ImageView, "", 0, "New"}},
            {},
            kMailRowWidth,
            kMailRowHeight,
            {{"ui_mail_vs", {0, 0, kMailRowWidth, kMailRowHeight}},
             {"pic_item", {8, 8, 80, 80}},
             {"Label_title", {100, 52, 300, 34}},
             {"Label_name", {100, 10, 180, 34}},
             {"Label_time", {290, 10, 170, 34}},
             {"pic_batton_weidu_yidu", {480, 18, 100, 60}, 1, true, true},
             {"pic_batton_weidu", {480, 18, 100, 60}, 1, true, true}}};
}

// The mail's popup over the box: the panel with the title, the text, five prize slots in a row
// and the claim button; back at its corner.
LayoutManifest MailPopup()
{
    LayoutManifest popup = {"ui_mail_xin.ExportJson",
                            {{"pic_back", K::Layout},
                             {"button_back", K::Button, "pic_back", 0, "X"},
                             {"Label_title", K::Label, "pic_back", 0, "Title"},
                             {"Label_s", K::Label, "pic_back", 0, "Text"},
                             {"Button", K::Button, "pic_back", 0, "Claim"}},
                            {},
                            640,
                            kHubPageHeight,
                            {{"ui_mail_xin", {0, 0, 640, kHubPageHeight}, 1, false},
                             {"pic_back", {30, 110, 580, 500}},
                             {"button_back", {500, 430, 64, 56}},
                             {"Label_title", {30, 430, 440, 40}},
                             {"Label_s", {30, 240, 520, 170}},
                             {"Button", {210, 20, 160, 60}}}};
    for (int slot = 0; slot < 5; ++slot) {
        popup.widgets.push_back({kSlotNames[slot], K::Layout, "pic_back"});
        popup.placements.push_back(
            {kSlotNames[slot], {20 + 112.0f * static_cast<float>(slot), 110, 100, 100}, 1, false});
    }
    return popup;
}

// The rankings: back, the VIP levels and the own rank at the top, the three type tabs, the
// list, and the page button with its two captions at the foot.
LayoutManifest Rankings()
{
    return {"ui_phb_1.ExportJson",
            {{"button_back", K::Button, "", 0, "Back"},
             {"Button_vip", K::Button, "", 0, "VIP"},
             {"fightpiont_num", K::LabelAtlas, "", 0, "0"},
             {"Button_1", K::Button, "", 0, "Power"},
             {"Button_2", K::Button, "", 0, "Level"},
             {"Button_3", K::Button, "", 0, "Tower"},
             {"ListView", K::ListView},
             {"Button_100", K::Button, "", 0, " "},
             {"50", K::Label, "Button_100", 0, "1-50"},
             {"100", K::Label, "Button_100", 0, "51-100"},
             // What the figure is; no screen touches this.
             {"caption_rank", K::Label, "", 0, "排名"}},
            {},
            640,
            kHubPageHeight,
            {{"ui_phb_1", {0, 0, 640, kHubPageHeight}, 1, false},
             {"button_back", {16, 656, 110, 56}},
             {"Button_vip", {504, 656, 120, 56}},
             {"caption_rank", {202, 670, 44, 28}},
             {"fightpiont_num", {250, 664, 140, 40}},
             {"Button_1", {40, 590, 170, 52}},
             {"Button_2", {235, 590, 170, 52}},
             {"Button_3", {430, 590, 170, 52}},
             {"ListView", {20, 84, kRankRowWidth, 490}, 1, false},
             {"Button_100", {240, 14, 160, 56}},
             // The button sets out its words from its centre.
             {"50", {-70, -18, 140, 36}, 1, true, true},
             {"100", {-70, -18, 140, 36}, 1, true, true}},
            true};
}

// One ranked player: the medal or the rank, the name, the type's caption and the value.
LayoutManifest RankingRow()
{
    return {"ui_phb_ys_1.ExportJson",
            {{"Button_back", K::Button, "", 0, " "},
             {"icon_1", K::ImageView},
             {"pm_num", K::LabelAtlas, "", 0, "0"},
             {"Label_name", K::Label, "", 0, "Name"},
             {"zshh", K::ImageView},
             {"fightpiont_num", K::LabelAtlas, "", 0, "0"}},
            {},
            kRankRowWidth,
            kRankRowHeight,
            {{"ui_phb_ys_1", {0, 0, kRankRowWidth, kRankRowHeight}},
             {"Button_back", {0, 0, kRankRowWidth, kRankRowHeight}, 1, true, true},
             {"icon_1", {10, 12, 56, 56}, 1, true, true},
             {"pm_num", {10, 20, 70, 40}, 1, true, true},
             {"Label_name", {100, 22, 200, 36}},
             {"zshh", {320, 18, 120, 44}},
             {"fightpiont_num", {450, 20, 140, 40}}},
            true};
}

// The player card over the rankings: rank, name, the type's caption with the value, the heroes'
// row, and back and the friend request at the foot.
LayoutManifest PlayerCard()
{
    return {"ui_phb_2.ExportJson",
            {{"panel", K::Layout},
             {"icon_1", K::ImageView, "panel"},
             {"pm_num", K::LabelAtlas, "panel", 0, "0"},
             {"Label_name", K::Label, "panel", 0, "Name"},
             {"fightpiont", K::ImageView, "panel"},
             {"fightpiont_num", K::LabelAtlas, "panel", 0, "0"},
             {"hero", K::Layout, "panel"},
             {"button_back", K::Button, "panel", 0, "Back"},
             {"Button_apple", K::Button, "panel", 0, "Add friend"}},
            {},
            640,
            kHubPageHeight,
            {{"ui_phb_2", {0, 0, 640, kHubPageHeight}, 1, false},
             {"panel", {40, 160, 560, 420}},
             {"icon_1", {20, 340, 60, 60}, 1, true, true},
             {"pm_num", {20, 350, 80, 40}, 1, true, true},
             {"Label_name", {110, 350, 260, 40}},
             {"fightpiont", {20, 280, 120, 44}},
             {"fightpiont_num", {150, 282, 160, 40}},
             {"hero", {0, 110, 560, 150}, 1, false},
             {"button_back", {60, 20, 160, 60}},
             {"Button_apple", {340, 20, 160, 60}}},
            true};
}

}  // namespace

std::vector<LayoutManifest> MailManifests()
{
    return {MailBox(), MailRow(), MailPopup(), Rankings(), RankingRow(), PlayerCard()};
}

StateContent MailContent()
{
    return {"mail",
            {"ui_mail.ExportJson", "ui_mail_vs.ExportJson", "ui_mail_xin.ExportJson",
             "ui_wupin.ExportJson", "ui_tishijm_2.ExportJson", "ui_phb_1.ExportJson",
             "ui_phb_ys_1.ExportJson", "ui_phb_2.ExportJson", "ui_tou.ExportJson",
             "ui_vip_sign.ExportJson"},
            {},
            {"item/item_gold_01.png", "item/item_diamond.png", "ui/other/mail_system.png"},
            {"sound/btnclick.wav", "sound/btnback.wav"}};
}

void AddMailRows(tablefixture::TableTree& tree)
{
    for (const demomail::SystemMail& mail : demomail::kSystemMails) {
        tree.Table(TABLE_SYSTEMMAIL)
            .Row({{0, std::to_string(mail.id)},
                  {1, mail.title},
                  {2, mail.text},
                  {3, mail.sender},
                  {4, ""}});
    }
}

void AddRankingPictures(SpriteSheet& sheet)
{
    const std::pair<const char*, const char*> captions[] = {{"ui_all/ui_fight_w_2.png", "Power"},
                                                            {"ui_all/ui_phb_w_lv.png", "Level"},
                                                            {"ui_all/ui_phb_w_ttt.png", "Tower"}};
    for (const auto& [name, words] : captions) {
        sheet.Add(name, Captioned(120, 44, ColourFor(name), words));
    }
    for (int rank = 1; rank <= 3; ++rank) {
        const std::string medal = "ui_all/ui_phb_icon_" + std::to_string(rank) + ".png";
        sheet.Add(medal, Token(56, 56, ColourFor(medal), std::to_string(rank)));
        const std::string band = "ui_all/ui_phb_b_" + std::to_string(rank) + ".png";
        sheet.Add(band, Canvas::Flat(120, 40, ColourFor(band)));
    }
}

}  // namespace contentkit
