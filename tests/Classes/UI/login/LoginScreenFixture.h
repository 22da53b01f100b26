#ifndef TESTS_CLASSES_UI_LOGIN_LOGINSCREENFIXTURE_H
#define TESTS_CLASSES_UI_LOGIN_LOGINSCREENFIXTURE_H

// The screen fixture with what the login-flow screens read: their layouts, pictures and
// particles, dictionary texts for their tips, a random-name table and a forbidden-word table
// with an empty word among its words. Sounds are recorded, not played.

#include <string>
#include <vector>

#include "Classes/data/DataCenter.h"
#include "Classes/table/TableDefine.h"
#include "tests/Classes/UI/ScreenTestSupport.h"
#include "tests/support/content/ContentFolder.h"
#include "tests/support/content/Particles.h"

namespace logintest {

const char* const kTipKeys[] = {
    "IDS_2013_0723_LOGINSERVERERROR", "IDS_2013_0723_LOGINLOADING", "IDS_2014_0910_HaseWordShield",
    "IDS_2013_0723_INPUTTOSHORT",     "IDS_2013_0723_INPUTTOLONG",  "IDS_Nickname_Unavailable",
};

inline std::string TipText(const std::string& key)
{
    return "提示 " + key;
}

inline std::string Tip(const std::string& key)
{
    return "tip " + TipText(key);
}

class LoginScreenFixture : public screentest::ScreenFixture {
protected:
    void Customise(tablefixture::TableTree& tree) override
    {
        int id = 400;
        for (const char* key : kTipKeys) {
            tree.Table(TABLE_DICT).Row({{0, std::to_string(id++)}, {1, key}, {2, TipText(key)}});
        }
        tree.SetTable(TABLE_RANDOMNAME,
                      tablefixture::TableFile(tree.Table(TABLE_RANDOMNAME).Path(),
                                              tablefixture::Columns{3, {1, 2}}.Words()));
        tree.Table(TABLE_RANDOMNAME)
            .Row({{0, "1"}, {1, "赵"}, {2, "子龙"}})
            .Row({{0, "2"}, {1, "Lu"}, {2, "Bu"}});
        tree.Table(TABLE_WORDSHIELD)
            .Row({{0, "1"}, {1, "badword"}})
            .Row({{0, "2"}, {1, ""}})
            .Row({{0, "3"}, {1, "坏"}});
    }

    void SetUp() override
    {
        ScreenFixture::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        writeLayouts({"ui_login_back.ExportJson", "ui_login_1.ExportJson", "ui_login_2.ExportJson",
                      "ui_login_3.ExportJson", "ui_server.ExportJson",
                      "ui_chuangjianjuese_1.ExportJson", "ui_chuangjianjuese_2.ExportJson",
                      "ui_tishijm_4.ExportJson", "ui_tishijm_5.ExportJson"});
        contentkit::ContentFolder content(folder.Path());
        for (const char* picture : {"ui/other/logo.png", "ui/other/logo_2.png"}) {
            ASSERT_TRUE(contentkit::WritePicture(content, picture, 200, 100));
        }
        contentkit::ParticleEffect particles;
        particles.path = "effects/ui_lizi_zuping.plist";
        ASSERT_TRUE(particles.WriteTo(content));
        game->GetDataCenter()->getGameSettingData()->setSoundOutput(&sound);
        game->m_nChannelId = 0;
    }

    void TearDown() override
    {
        game->GetDataCenter()->getGameSettingData()->setSoundOutput(nullptr);
        ScreenFixture::TearDown();
    }

    // What the events delivered by the next frame showed, other than touch blocks and closed
    // message boxes; the waiting indicator's as "wait 1" and "wait 0". Forgotten afterwards.
    std::vector<std::string> queued()
    {
        step(0.02);
        std::vector<std::string> seen;
        for (const EventDefine& event : events.events) {
            if (event.index == EVENT_SYSTEM_TIP) {
                seen.push_back("tip " + event.strParam);
            } else if (event.index == EVENT_WAITING) {
                seen.push_back("wait " + std::to_string(event.nParam1));
            } else if (event.index != EVENT_TOUCH_BLOCK && event.index != EVENT_MSGBOX_CLOSED) {
                seen.push_back(std::to_string(event.index) + ":" + std::to_string(event.nParam1) +
                               "," + std::to_string(event.nParam2));
            }
        }
        events.events.clear();
        return seen;
    }

    // Shows a screen in the scene and lets its first frames pass; what happened so far is
    // forgotten.
    template <typename Screen>
    Screen* shown(Screen* screen, double seconds = 0.1)
    {
        if (screen != nullptr) {
            scene->addChild(screen);
            step(seconds);
            events.events.clear();
            sound.calls.clear();
        }
        return screen;
    }

    screentest::RecordingSound sound;
};

using Seen = std::vector<std::string>;

}  // namespace logintest

#endif
