/*
 * Checks that asking for content the loaded data does not hold writes a single log line, through
 * five entry points: dictionary text, a widget's sprite frame, a layout file, an armature and a
 * sound effect. Each case runs in its own LogCapture and asks twice. It then counts the captured
 * lines that contain the expected fragment, and exactly one match shows the report is remembered
 * per name. The shared record of reported names is cleared before and after the loop, so other
 * tests neither suppress these reports nor inherit them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Classes/data/GameSettingData.h"
#include "Classes/table/WordDictory.h"
#include "engine/support/CCMissingAssets.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/GUI/ImageView.h"
#include "extensions/editor/Reader/GUIReader.h"
#include "tests/support/LogCapture.h"
#include "tests/support/OffscreenGL.h"

// Every kind of content the game asks for by name says, when the content lacks it, what was
// missing and who asked, once per name.

namespace {

// A sound output that does nothing, so the sound case reaches the settings' missing-content check
// without playing anything; playEffect hands back the nonzero handle 1.
class SilentOutput : public GameSettingData::SoundOutput {
public:
    void playBackgroundMusic(const char*, bool) override {}
    void stopBackgroundMusic() override {}
    unsigned int playEffect(const char*, bool) override { return 1; }
    void stopEffect(unsigned int) override {}
    void stopAllEffects() override {}
    void preloadEffect(const char*) override {}
    void unloadEffect(const char*) override {}
};

// One kind of content: a trace label, a callable that asks for a name the content lacks, and a
// fragment the report line must contain.
struct Case {
    const char* name;
    std::function<void()> ask;
    std::string expected;
};

}  // namespace

TEST(MissingContentTest, EachMissingNameIsLoggedOnceWithWhoAskedForIt)
{
    // The whole test stops here when no offscreen context exists, because the image-view case
    // could not run without one.
    ASSERT_NE(testing_support::OffscreenGL::shared(), nullptr) << "widgets make sprites";
    SilentOutput silent;
    GameSettingData settings;
    // The sound lambda captures these settings by reference, so they must outlive the loop that
    // calls it.
    settings.setSoundOutput(&silent);
    const std::vector<Case> cases = {
        {"a dictionary key",
         [] { WordDictory::sharedWordDictory()->GetWordDictoryByKey("IDS_NEVER_WRITTEN"); },
         "missing text \"IDS_NEVER_WRITTEN\", asked by MissingContentTest.cpp:"},
        {"a widget's sprite frame",
         [] {
             engine::ui::ImageView* icon = engine::ui::ImageView::create();
             icon->setName("icon_attack");
             icon->loadTexture("ui_all/ui_never_drawn.png", engine::ui::UI_TEX_TYPE_PLIST);
         },
         "missing sprite frame \"ui_all/ui_never_drawn.png\", asked by widget \"icon_attack\""},
        {"a layout",
         [] {
             engine::extension::GUIReader::shareReader()->widgetFromJsonFile(
                 "ui/never_written.ExportJson");
         },
         "missing layout \"ui/never_written.ExportJson\", asked by MissingContentTest.cpp:"},
        {"an armature", [] { engine::extension::CCArmature::create("never_built"); },
         "missing armature \"never_built\", asked by MissingContentTest.cpp:"},
        {"a sound", [&settings] { settings.playEffect("sound/never_recorded.wav", false); },
         "missing sound \"sound/never_recorded.wav\", asked by MissingContentTest.cpp:"},
    };
    // Forgets names reported by earlier tests; otherwise the first ask here could print nothing
    // and the count would come out 0.
    engine::ccForgetReportedMissingAssets();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps one case's lines out of the next case's count.
        LogCapture log;
        c.ask();
        // The second ask must add no line; a count of 2 would mean the name was not remembered.
        c.ask();
        int reported = 0;
        for (const std::string& line : log.lines()) {
            // Fragments for callers in this file end at the colon before the line number, so a
            // match does not depend on where the lambda sits.
            reported += line.find(c.expected) != std::string::npos ? 1 : 0;
        }
        // On failure, the first captured line, if there is one, shows what was reported instead.
        EXPECT_EQ(reported, 1) << (log.lines().empty() ? "" : log.lines().front());
    }
    // Leaves the reported-name record empty for whichever test runs next.
    engine::ccForgetReportedMissingAssets();
}
