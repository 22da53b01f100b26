// The walk from the first frame of the program: the update screen's logo and check, the login
// screen, the server list opened from it and a zone picked there, and Begin into home; one frame
// per screen in "walk/", and no text, picture, layout, armature, sound or effect asked for on the
// way that the demo lacks.
#include <initializer_list>

#include "Classes/UI/login/UI_GameServerListItem.h"
#include "tests/Classes/gamestate/standin_walk/ScreenWalk.h"

using namespace screen_walk;

namespace {

class StartScreensWalkTest : public screen_walk::ScreenWalk {
protected:
    // The white points of the widget, shown, on the screen: the demo writes every word in white,
    // on pictures and in labels alike, and a bare box holds no white.
    static int WhitePoints(engine::ui::Widget* widget)
    {
        if (widget == nullptr || !testing_support::ShownOnScreen(widget)) {
            return 0;
        }
        const testing_support::OffscreenGL* gl = testing_support::OffscreenGL::shared();
        const float scale = gl->width() / 640.0f;
        const engine::CCRect box = testing_support::WidgetBoxOnScreen(widget);
        int white = 0;
        for (float y = box.getMinY(); y < box.getMaxY(); y += 1 / scale) {
            for (float x = box.getMinX(); x < box.getMaxX(); x += 1 / scale) {
                const testing_support::Pixel pixel =
                    gl->readPixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
                white += pixel.r > 200 && pixel.g > 200 && pixel.b > 200 ? 1 : 0;
            }
        }
        return white;
    }

    // What a word of the demo's smallest writing draws in white at the least.
    static constexpr int kWordPixels = 4;

    void ExpectWordsOn(engine::ui::Widget* root, std::initializer_list<const char*> names)
    {
        for (const char* name : names) {
            EXPECT_GE(WhitePoints(Named(root, name)), kWordPixels) << name << " says nothing";
        }
    }

    // The update screen as its check stands: the logo gone, the versions shown.
    void SeeTheUpdateScreen()
    {
        frame();
        ASSERT_TRUE(states()->IsInState(kGameStateSplash));
        run(0.5, 1.0 / 60);
        SaveWalkFrame("update_logo");
        run(GameStateSplash::kShowLogoDelay, 1.0 / 60);
        auto* update = FindInTree<UI_GameUpdate>(director->getRunningScene());
        ASSERT_NE(update, nullptr);
        SaveWalkFrame("update_checking");
        ExpectWordsOn(update, {"pic_jiancha", "pic_version_1", "pic_version_2"});
    }

    // The server list from the login screen's zone button, its frame kept, and the stand-in's
    // zone picked from it: the list closes on the login screen.
    void PickTheZoneFromTheList(UI_GameLogin* login)
    {
        ASSERT_NE(login, nullptr);
        Press(login->getWidgetByName("Button_server"));
        UI_GameServerList* list = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            list = FindInTree<UI_GameServerList>(director->getRunningScene());
            return list != nullptr;
        }));
        run(0.5, 1.0 / 60);
        SaveWalkFrame("server_list");
        auto* row = FindInTree<UI_GameServerListItem>(list->getScrollView());
        ASSERT_NE(row, nullptr) << "the list shows no zone";
        ExpectWordsOn(list, {"layer_zuijin2"});
        ExpectWordsOn(row, {"word_name", "pic_new"});
        Press(row->getRootWidget());
        ASSERT_TRUE(RunUntil([this] {
            return FindInTree<UI_GameServerList>(director->getRunningScene()) == nullptr;
        }));
        run(0.3, 1.0 / 60);
    }
};

}  // namespace

TEST_F(StartScreensWalkTest, TheUpdateLoginAndServerListScreensFindAllTheyAskFor)
{
    ASSERT_TRUE(standIn.Listening()) << standIn.ListenError();
    LogCapture log;
    SeeTheUpdateScreen();
    if (HasFatalFailure()) {
        return;
    }
    ASSERT_TRUE(RunUntil([this] { return states()->IsInState(kGameStateLogin); }));
    ReceiveServerList();
    run(0.5, 1.0 / 60);
    SaveWalkFrame("login");
    UI_GameLogin* login = FindInTree<UI_GameLogin>(director->getRunningScene());
    PickTheZoneFromTheList(login);
    SaveWalkFrame("login_zone_picked");
    BeginAndReachHome(login);
    EXPECT_EQ(MissingLines(log), std::vector<std::string>());
}
