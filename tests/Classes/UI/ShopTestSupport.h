#ifndef TESTS_CLASSES_UI_SHOPTESTSUPPORT_H
#define TESTS_CLASSES_UI_SHOPTESTSUPPORT_H

// The shop screens' fixture: the demo's shop rows on the standard tables, every shop layout, a
// player whose values a test sets, and readers of what the screens queued and sent.

#include <string>
#include <vector>

#include "Classes/UI/LayoutTemplates.h"
#include "Classes/UI/UI_MainCCSLayer.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/PersonalBaseData.h"
#include "Classes/data/PlayerData.h"
#include "Classes/gamestate/StateMachine.h"
#include "Classes/table/WordDictory.h"
#include "extensions/editor/GUI/Widget.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/ReadableFrames.h"
#include "tests/support/content/ShopTables.h"

namespace shoptest {

class ShopFixture : public screentest::ScreenFixture {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        contentkit::AddShopRows(tree);
        customiseShop(tree);
    }
    // The suite's changes to the shop's rows and configuration.
    virtual void customiseShop(tablefixture::TableTree& /*tree*/) {}

    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        writeLayouts({"ui_shop.ExportJson", "ui_sshop_1.ExportJson", "ui_sshop_ys.ExportJson",
                      "ui_sshop_2.ExportJson", "ui_baozang.ExportJson", "ui_baozang_ys.ExportJson",
                      "ui_baozang_lx.ExportJson", "ui_vip.ExportJson", "ui_vip_vs0.ExportJson",
                      "ui_vip_vs1.ExportJson", "ui_vip_vs2.ExportJson", "ui_vip_vs3.ExportJson",
                      "ui_dhm.ExportJson", "ui_lock.ExportJson", "ui_tishijm_4.ExportJson"});
        requests();
    }

    // The tips the screens queue reach the splash state, whose scene ours replaced: there the
    // tip layer's pending action never runs and holds the layer for good unless the layer is
    // cleaned up before the game goes.
    void TearDown() override
    {
        if (BaseState* state = game->GetStateManager()->GetCurrentState()) {
            if (engine::CCScene* stateScene = state->GetScene()) {
                stateScene->removeAllChildrenWithCleanup(true);
            }
        }
        PurgeLayoutTemplates();
        ScreenFixture::TearDown();
    }

    PlayerInfo& player() { return game->GetDataCenter()->getPlayerData()->m_playerInfo; }
    PersonalBaseData* base() { return game->GetDataCenter()->getPersonalBaseData(); }
    PersonalBaseSimpleInfo& values() { return base()->getPersonalBaseData()->m_SimpleInfo; }

    // Shows the screen and forgets what showing it queued.
    template <typename Screen>
    Screen* shown(Screen* screen)
    {
        if (screen != nullptr) {
            scene->addChild(screen);
            step(0.5);
            events.events.clear();
        }
        return screen;
    }

    template <typename W>
    W* widget(UI_MainCCSLayer* screen, const char* name)
    {
        return dynamic_cast<W*>(screen->getWidgetByName(name));
    }

    // Taps a widget: the touch's end, as the button reports it to its listener.
    template <typename Screen>
    void tap(Screen* screen,
             void (Screen::*listener)(engine::CCObject*, engine::ui::TouchEventType),
             engine::ui::Widget* button)
    {
        ASSERT_NE(button, nullptr);
        (screen->*listener)(button, engine::ui::TOUCH_EVENT_ENDED);
    }

    // The events delivered by the next frame, as (number, first integer), without the touch
    // blocks and waiting.
    std::vector<std::pair<int, int>> queued()
    {
        step(0.02);
        std::vector<std::pair<int, int>> out;
        for (const EventDefine& event : events.events) {
            if (event.index != EVENT_TOUCH_BLOCK && event.index != EVENT_SYSTEM_TIP &&
                event.index != EVENT_WAITING) {
                out.emplace_back(event.index, event.nParam1);
            }
        }
        events.events.clear();
        return out;
    }

    // The texts of the tips queued so far, delivered by the next frame.
    std::vector<std::string> tips()
    {
        step(0.02);
        std::vector<std::string> out;
        for (const EventDefine& event : events.events) {
            if (event.index == EVENT_SYSTEM_TIP) {
                out.push_back(event.strParam);
            }
        }
        return out;
    }

    // How often the waiting indicator was asked for (1) and ended (0) so far.
    int waitingEvents(int shown) const
    {
        int count = 0;
        for (const EventDefine& event : events.events) {
            count += event.index == EVENT_WAITING && event.nParam1 == shown ? 1 : 0;
        }
        return count;
    }

    // The words of a dictionary key the shop's rows hold: a test comparing with them compares
    // with the demo's own text, and a key without words would compare "" with "".
    std::string dictionary(const char* key)
    {
        const std::string words = WordDictory::sharedWordDictory()->GetWordDictoryByKey(key);
        EXPECT_NE(words, "") << key << " has no words in the shop's rows";
        return words;
    }
};

}  // namespace shoptest

#endif
