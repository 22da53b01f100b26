/*
 * Routes the screens' feedback through shared game objects. Sounds go to the game setting data
 * that the data center holds. Timelines are looked up in the action manager of a layout's root
 * widget, and tips are dictionary text shown by the game. PlayClick and PlayBack are fixed-file
 * wrappers of PlayUIEffect. PlayTimeline and ContinueTimeline build on FindTimeline, so the null
 * checks on the root and its action manager live in one place.
 */
#include "Classes/UI/ScreenFeedback.h"

#include <string>

#include "Classes/Game/Game.h"
#include "Classes/data/DataCenter.h"
#include "Classes/data/GameSettingData.h"
#include "Classes/table/WordDictory.h"
#include "extensions/editor/Action/ActionManager.h"
#include "extensions/editor/Action/ActionObject.h"
#include "extensions/editor/GUI/Widget.h"

namespace {
const char* const kClickSound = "sound/btnclick.wav";
const char* const kBackSound = "sound/btnback.wav";
}  // namespace

void PlayUIEffect(const char* file, const char* caller, int line)
{
    DataCenter* data = Game::sharedGame()->GetDataCenter();
    // Either link missing drops the sound without a log line, so calls made before the data center
    // or its settings exist do nothing.
    if (data != nullptr && data->getGameSettingData() != nullptr) {
        data->getGameSettingData()->playEffect(file, false, caller, line);
    }
}

void PlayClick()
{
    // The default caller and line are filled in at this call, so the sound layer sees this file as
    // the caller, not the screen that pressed the button.
    PlayUIEffect(kClickSound);
}

void PlayBack()
{
    PlayUIEffect(kBackSound);
}

engine::extension::ActionObject* FindTimeline(engine::ui::Widget* root, const char* name)
{
    if (root == nullptr || root->getWidgetActionManager() == nullptr) {
        return nullptr;
    }
    return root->getWidgetActionManager()->findActionByName(name);
}

engine::extension::ActionObject* PlayTimeline(engine::ui::Widget* root, const char* name)
{
    engine::extension::ActionObject* timeline = FindTimeline(root, name);
    if (timeline != nullptr) {
        timeline->play();
    }
    return timeline;
}

engine::extension::ActionObject* ContinueTimeline(engine::ui::Widget* root, const char* name)
{
    engine::extension::ActionObject* timeline = FindTimeline(root, name);
    // A timeline that is already running gets no second play call.
    if (timeline != nullptr && !timeline->isPlaying()) {
        timeline->play();
    }
    return timeline;
}

void PopupTipByKey(const char* key, const char* caller, int line)
{
    // The caller's file and line go on to the dictionary so that a missing key is reported with
    // the place that asked for it.
    const std::string text =
        WordDictory::sharedWordDictory()->GetWordDictoryByKey(key, caller, line);
    Game::sharedGame()->PopupSystemTips(text.c_str());
}
