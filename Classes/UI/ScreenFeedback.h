#ifndef CLASSES_UI_SCREENFEEDBACK_H
#define CLASSES_UI_SCREENFEEDBACK_H

// What the screens give back to a touch besides their own changes.

// Plays a sound effect once, through the sound switches; nothing before the data center exists.
void PlayUIEffect(const char* file);
// Shows the dictionary text of the key as a short tip of the current state.
void PopupTipByKey(const char* key);

#endif
