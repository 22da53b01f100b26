// Bloodline bring-up: the fill buttons, the cap confirmations and the gold refusal, the request
// in slot order, the answer that empties the slots and plays the training, and the item picker.
#include <climits>

#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "extensions/editor/GUI/TouchGroup.h"
#include "tests/Classes/UI/bloodline/BloodlineTestSupport.h"
#include "tests/support/Finger.h"

using namespace bloodlinetest;

namespace {

// The helpers set the static selection, press buttons by name, build the expected bring-up frame
// and read the slots in order.
class BloodlineBringUpTest : public BloodlineFixture {
protected:
    void SetUp() override
    {
        BloodlineFixture::SetUp();
        writeLayouts({"ui_god_3.ExportJson", "ui_god_5.ExportJson", "ui_tishijm_4.ExportJson"});
    }

    // An awakened hero at level 1 (caps of row 32: HP 400, attack 160, speed 2.5).
    UI_BloodlineYangCheng* bringUp(Player player)
    {
        UI_BloodlineYangCheng::s_SelectHero = HeroGuid(1, 1);
        return shown<UI_BloodlineYangCheng>(player);
    }

    // The hero is awakened to level 1 at hero level 10.
    static Player Awakened() { return Player().hero(1, kBloodHero, 1, 10); }

    static void press(UI_BloodlineYangCheng* screen, const char* button)
    {
        screen->buttonEvent(screen->getWidgetByName(button), engine::ui::TOUCH_EVENT_ENDED);
    }

    std::vector<ByteVector> bringUps() { return sent(CSHeroOperation::PACKET_ID); }

    // The body is the item count followed by each item id as i32, in the order given. The tests
    // pass the ids in slot order.
    static Bytes request(const std::vector<int>& items)
    {
        Bytes body = heroOperation(1, HERO_OP_BLOOD_BRINGUP, static_cast<int>(items.size()));
        for (int item : items) {
            body.i32(item);
        }
        return body;
    }

    // s_vSrcHeroes maps slot number to item id. Iterating it therefore yields the ids in ascending
    // slot order.
    static std::vector<int> chosen()
    {
        std::vector<int> items;
        for (const auto& slot : UI_BloodlineYangCheng::s_vSrcHeroes) {
            items.push_back(slot.second);
        }
        return items;
    }
};

TEST_F(BloodlineBringUpTest, AFillButtonTakesTheFirstItemThenTheSecondUpToSixSlots)
{
    UI_BloodlineYangCheng* screen =
        bringUp(Awakened().items(6000, 1).items(6001, 2).items(6004, 5).items(6100, 9));
    ASSERT_NE(screen, nullptr);
    UI_BloodlineYangCheng::s_vSrcHeroes[2] = 6000;
    press(screen, "Button_one_2");
    EXPECT_EQ(chosen(), (std::vector<int>{6001, 6001, 6004, 6004, 6004, 6004}));
    // The slots are numbered from 1, not 0.
    EXPECT_EQ(UI_BloodlineYangCheng::s_vSrcHeroes.begin()->first, 1);
    // Gold 2·110 + 4·210 = 1060, the figure Label_s shows. Attack 2·10 + 4·20 = 100. Speed 4·0.25
    // = 1.00, and HP stays 0.
    EXPECT_EQ(screen->getGoldTotal(), 2 * 110 + 4 * 210);
    EXPECT_EQ(screen->getHpTotal(), 0);
    EXPECT_EQ(screen->getAttackTotal(), 2 * 10 + 4 * 20);
    EXPECT_FLOAT_EQ(screen->getSpeedTotal(), 4 * 0.25f);
    engine::ui::Widget* root = screen->getRootWidget();
    EXPECT_EQ(text(root, "Label_aks_a2"), "+100");
    EXPECT_EQ(text(root, "Label_speed_a2"), "+1.00");
    EXPECT_EQ(text(root, "Label_s"), "1060");
    // A filled slot shows its card copy and hides its plus sign.
    EXPECT_TRUE(screen->getWidgetByName("hero_6_Copy0")->isVisible());
    EXPECT_FALSE(screen->getWidgetByName("jiahao_6")->isVisible());

    // Fewer than six pieces leave the last slots empty.
    press(screen, "Button_one_1");
    EXPECT_EQ(chosen(), (std::vector<int>{6000}));
    EXPECT_FALSE(screen->getWidgetByName("hero_2_Copy0")->isVisible());
    EXPECT_TRUE(screen->getWidgetByName("jiahao_2")->isVisible());
    // Button_white clears every slot and resets the gold total to 0.
    press(screen, "Button_white");
    EXPECT_TRUE(UI_BloodlineYangCheng::s_vSrcHeroes.empty());
    EXPECT_EQ(text(root, "Label_s"), "0");
    step(0.1);
    testing_support::OffscreenGL::shared()->saveFrame("bloodline_bringup_filled");
}

TEST_F(BloodlineBringUpTest, ABonusAtItsCapAsksFirstOnlyWhenTheItemsRaiseIt)
{
    struct Case {
        const char* name;
        int hp, attack;
        float speed;
        std::vector<int> items;
        const char* prompt;  // "" when the request goes at once
    };
    // A capped bonus raises the confirmation only when the chosen items raise that same bonus. HP
    // at 400 with items that add only attack goes straight out.
    const std::vector<Case> cases = {
        {"HP at its cap, items for attack only", 400, 0, 0, {6001, 6004}, ""},
        {"HP at its cap, HP added", 400, 0, 0, {6001, 6003, 6000}, "HP full"},
        {"attack at its cap", 0, 160, 0, {6001}, "ATK full"},
        {"speed at its cap", 0, 0, 2.5f, {6002}, "SPD full"},
        {"all below", 399, 159, 2.4f, {6000, 6001, 6002}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The static slots persist across cases and screens, so each case clears them and fills
        // slots from 1.
        UI_BloodlineYangCheng::s_vSrcHeroes.clear();
        for (size_t i = 0; i < c.items.size(); ++i) {
            UI_BloodlineYangCheng::s_vSrcHeroes[static_cast<int>(i) + 1] = c.items[i];
        }
        UI_BloodlineYangCheng* screen = bringUp(Awakened().bonus(1, c.hp, c.attack, c.speed));
        ASSERT_NE(screen, nullptr);
        press(screen, "Button_s_Copy1");
        UIMsgBox* box = boxOn(screen);
        if (*c.prompt != '\0') {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(text(box->getRootWidget(), "Label_prompt"), c.prompt);
            EXPECT_TRUE(bringUps().empty());
            // Answering yes sends the same request the confirmation held back.
            box->buttonTouched(box->getWidgetByName("Button_yes"), engine::ui::TOUCH_EVENT_ENDED);
        } else {
            EXPECT_EQ(box, nullptr);
        }
        EXPECT_EQ(bringUps(), std::vector<ByteVector>{request(c.items).data});
        screen->removeFromParent();
    }
}

TEST_F(BloodlineBringUpTest, NothingChosenGoesAsAnEmptyListOnceUntilTheAnswer)
{
    UI_BloodlineYangCheng* screen = bringUp(Awakened());
    ASSERT_NE(screen, nullptr);
    press(screen, "Button_s_Copy1");
    // With every slot empty, the request still goes out, with a count of 0 and no ids.
    EXPECT_EQ(bringUps(), std::vector<ByteVector>{request({}).data});
    EXPECT_EQ(delivered(EVENT_WAITING).size(), 1u) << "the waiting indicator shows";
    press(screen, "Button_s_Copy1");
    EXPECT_EQ(bringUps().size(), 1u) << "no second request before the answer";
    answer(0);
    // A refusing answer leaves the effect layer hidden but ends the wait, so the next press sends
    // again.
    EXPECT_FALSE(screen->getEffectLayer()->isVisible()) << "a refusal trains nothing";
    press(screen, "Button_s_Copy1");
    EXPECT_EQ(bringUps().size(), 2u);
}

TEST_F(BloodlineBringUpTest, GoldShortOfTheItemsOpensTheGoldBox)
{
    UI_BloodlineYangCheng::s_vSrcHeroes = {{1, 6003}, {2, 6004}};
    // Gold 409 is short of the two items' total, so the gold box opens and nothing is sent.
    UI_BloodlineYangCheng* screen = bringUp(Awakened().gold(409));
    ASSERT_NE(screen, nullptr);
    press(screen, "Button_s_Copy1");
    UIMsgBox* box = boxOn(screen);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(text(box->getRootWidget(), "Label_prompt"), "Gold?");
    EXPECT_TRUE(bringUps().empty());
    box->buttonTouched(box->getWidgetByName("Button_yes"), engine::ui::TOUCH_EVENT_ENDED);
    const std::vector<EventDefine> pushed = delivered(EVENT_PUSH_PANEL);
    ASSERT_EQ(pushed.size(), 1u);
    EXPECT_EQ(pushed[0].nParam1, PANEL_HAND_OF_MIDAS);
}

TEST_F(BloodlineBringUpTest, ASuccessEmptiesTheSlotsAndPlaysTheTrainingForTwoSeconds)
{
    // Slots 1 and 4 leave a gap, yet the request lists only the two ids, in slot order.
    UI_BloodlineYangCheng::s_vSrcHeroes = {{1, 6000}, {4, 6001}};
    UI_BloodlineYangCheng* screen = bringUp(Awakened().bonus(1, 100, 30, 0.5f));
    ASSERT_NE(screen, nullptr);
    engine::ui::Widget* root = screen->getRootWidget();
    // Below the cap, the HP label shows the bonus and then the cap, 400.
    EXPECT_EQ(text(root, "Label_hp_a1"), "+100(400)");
    press(screen, "Button_s_Copy1");
    ASSERT_EQ(bringUps(), std::vector<ByteVector>{request({6000, 6001}).data});

    // The stored HP bonus is raised to the cap before the success answer. The redraw then shows
    // the "<F>" form.
    base()->getHeroesRef()[HeroGuid(1, 1)].m_nHpBonus = 400;
    answer(1);
    EXPECT_TRUE(UI_BloodlineYangCheng::s_vSrcHeroes.empty());
    EXPECT_EQ(text(root, "Label_hp_a1"), "+400(<F>)") << "the cap reached";
    EXPECT_EQ(text(root, "Label_s"), "0");
    EXPECT_TRUE(screen->getEffectLayer()->isVisible());
    // Right after the answer the effect layer shows but holds no particles yet. Particles are
    // added at 1.5 s, and both they and the layer are gone by 2.0 s.
    EXPECT_EQ(screen->getEffect(), nullptr);
    step(1.5);
    ASSERT_NE(screen->getEffect(), nullptr) << "the particles after 1.5 s";
    EXPECT_EQ(screen->getEffect()->getParent(), screen->getEffectLayer());
    step(0.1);
    testing_support::OffscreenGL::shared()->saveFrame("bloodline_bringup_training");
    step(0.5);
    EXPECT_EQ(screen->getEffect(), nullptr) << "gone at 2.0 s";
    EXPECT_FALSE(screen->getEffectLayer()->isVisible());
}

// The hero's level and awakening level are the server's, anywhere in 32 bits: a level at either
// end has no caps row, and base values past int's range read as its end.
TEST_F(BloodlineBringUpTest, FiguresAtEitherEndOfTheRangeShowWithoutWrapping)
{
    struct Case {
        const char* name;
        int awakened;
        int level;
        const char* hpBase;
        const char* attackBase;
    };
    // A level at either end has no caps row, so base values still come out at 1010 and 202. A hero
    // level at either end yields base values past int's range, which read as the end of that
    // range.
    const std::vector<Case> cases = {
        {"awakened to the top of the range", INT_MAX, 1, "1010", "202"},
        {"awakened to the bottom of the range", INT_MIN, 1, "1010", "202"},
        {"a level at the top of the range", 1, INT_MAX, "2147483647", "2147483647"},
        {"a level at the bottom of the range", 1, INT_MIN, "-2147483648", "-2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI_BloodlineYangCheng* screen = bringUp(Player().hero(1, kBloodHero, c.awakened, c.level));
        ASSERT_NE(screen, nullptr);
        engine::ui::Widget* root = screen->getRootWidget();
        EXPECT_EQ(text(root, "Label_hp_a_Copy0"), c.hpBase);
        EXPECT_EQ(text(root, "Label_aks_a_Copy0"), c.attackBase);
        screen->removeFromParent();
    }
}

TEST_F(BloodlineBringUpTest, ThePickerCountsPiecesPastTheTopOfTheRangeAsItsTop)
{
    // With INT_MAX, two counts of INT_MAX plus 3 stay at INT_MAX. With INT_MIN, the two negative
    // counts add nothing, leaving 6002's 3.
    for (int count : {INT_MAX, INT_MIN}) {
        SCOPED_TRACE(count);
        Player player = Awakened().items(6000, count).items(6001, count).items(6002, 3);
        UI_BloodlineYangCheng::s_vSrcHeroes.clear();
        UI_BloodlineYangChengList* picker = shown<UI_BloodlineYangChengList>(player);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(text(picker->getRootWidget(), "word_nom"),
                  count == INT_MAX ? std::to_string(INT_MAX) : "3");
        picker->removeFromParent();
    }
}

TEST_F(BloodlineBringUpTest, ThePickerOffersWhatIsNotAllInSlotsAndFillsTheSlotItWasOpenedFor)
{
    Player player = Awakened();
    // Ids 6000 to 6008 have two pieces each, except 6002 with one. 6100 has four pieces but is
    // never offered.
    for (int id = 6000; id <= 6008; ++id) {
        player.items(id, id == 6002 ? 1 : 2);
    }
    player.items(6100, 4);
    UI_BloodlineYangCheng::s_vSrcHeroes = {{1, 6002}, {2, 6000}};
    // The picker is opened for slot 2, which already holds 6000.
    UI_BloodlineYangCheng::selectIndex = 2;
    UI_BloodlineYangChengList* picker = shown<UI_BloodlineYangChengList>(player);
    ASSERT_NE(picker, nullptr);
    engine::ui::ScrollView* list = picker->getList();
    std::vector<UITreasureCard*> cards;
    engine::CCArray* children = list->getChildren();
    for (unsigned i = 0; children != nullptr && i < children->count(); ++i) {
        if (auto* card = dynamic_cast<UITreasureCard*>(children->objectAtIndex(i))) {
            cards.push_back(card);
        }
    }
    ASSERT_EQ(cards.size(), 8u) << "6002's one piece is in a slot";
    // The count is 8·2 + 1 = 17 pieces, minus the 6002 and the 6000 already in slots, giving 15.
    EXPECT_EQ(text(picker->getRootWidget(), "word_nom"), "15");
    // The inner container is at least 240 tall, or the list's own height if that is larger.
    const float height = std::max(240.0f, list->getSize().height);
    EXPECT_FLOAT_EQ(list->getInnerContainerSize().height, height);
    // Cards sit five to a row in square cells of the card width truncated to a whole number. Card
    // k is centred at ((k%5)·w + w/2, height − (k/5)·w − w/2), so card 6 sits in row 1, column 1.
    const float w = static_cast<float>(static_cast<int>(cards[0]->getSize().width));
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(cards[k]->getTag(), k);
        const engine::CCPoint middle =
            cards[k]->getPosition() +
            engine::CCPoint(cards[k]->getSize().width / 2, cards[k]->getSize().height / 2);
        EXPECT_FLOAT_EQ(middle.x, (k % 5) * w + w / 2);
        EXPECT_FLOAT_EQ(middle.y, height - (k / 5) * w - w / 2);
    }
    EXPECT_EQ(cards[0]->getTreasureId(), 6000);
    // Cards follow id order with 6002 skipped, so card 2 holds 6003.
    EXPECT_EQ(cards[2]->getTreasureId(), 6003);
    EXPECT_EQ(cards[3]->getTreasureId(), 6004);

    // Each card shows whole in the list, where a finger picks it.
    const engine::CCPoint listCentre = testing_support::Finger::centreOf(list);
    const engine::CCSize& listSize = list->getSize();
    for (UITreasureCard* card : cards) {
        SCOPED_TRACE(card->getTag());
        engine::ui::Widget* frame = engine::ui::UIHelper::seekWidgetByName(card, "item_b");
        ASSERT_NE(frame, nullptr);
        const engine::CCPoint centre = testing_support::Finger::centreOf(frame);
        const engine::CCSize& size = frame->getSize();
        EXPECT_GE(centre.x - size.width / 2, listCentre.x - listSize.width / 2);
        EXPECT_LE(centre.x + size.width / 2, listCentre.x + listSize.width / 2);
        EXPECT_GE(centre.y - size.height / 2, listCentre.y - listSize.height / 2);
        EXPECT_LE(centre.y + size.height / 2, listCentre.y + listSize.height / 2);
    }
    // In a touch group, as the hub holds its pages.
    auto* touches = engine::ui::TouchGroup::create();
    picker->getParent()->addChild(touches);
    // retain keeps the picker alive between leaving its parent and joining the touch group.
    picker->retain();
    picker->removeFromParent();
    touches->addWidget(picker);
    picker->release();
    step(0.1);
    testing_support::OffscreenGL::shared()->saveFrame("bloodline_bringup_picker");
    testing_support::Finger finger;
    // Tapping card 3 (6004) replaces slot 2's 6000 and pops the picker once.
    finger.tap(testing_support::Finger::centreOf(
        engine::ui::UIHelper::seekWidgetByName(cards[3], "item_b")));
    EXPECT_EQ(chosen(), (std::vector<int>{6002, 6004})) << "slot 2 replaced";
    EXPECT_EQ(delivered(EVENT_POP_PANEL).size(), 1u);
}

}  // namespace
