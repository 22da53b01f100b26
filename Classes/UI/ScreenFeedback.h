#ifndef CLASSES_UI_SCREENFEEDBACK_H
#define CLASSES_UI_SCREENFEEDBACK_H

// What the screens give back to a touch besides their own changes: the one way they play sounds,
// their layouts' timelines and tips.

namespace engine {
namespace extension {
class ActionObject;
}
namespace ui {
class Widget;
}
}  // namespace engine

// Plays a sound effect once, through the sound switches; nothing before the data center exists.
void PlayUIEffect(const char* file, const char* caller = __builtin_FILE(),
                  int line = __builtin_LINE());
// The button click ("sound/btnclick.wav").
void PlayClick();
// The back and close buttons ("sound/btnback.wav").
void PlayBack();

// The timeline of that name in the layout the widget was loaded from (the widget is the root of a
// loaded layout, and keeps that copy's timelines); null when there is none.
engine::extension::ActionObject* FindTimeline(engine::ui::Widget* root, const char* name);
// FindTimeline, then plays it; null, and nothing played, when there is none.
engine::extension::ActionObject* PlayTimeline(engine::ui::Widget* root, const char* name);
// PlayTimeline, except that a timeline already playing goes on rather than starting again.
engine::extension::ActionObject* ContinueTimeline(engine::ui::Widget* root, const char* name);

// Shows the dictionary text of the key as a short tip of the current state; a key the dictionary
// lacks is logged as asked for by the caller's place.
void PopupTipByKey(const char* key, const char* caller = __builtin_FILE(),
                   int line = __builtin_LINE());

#endif
