#ifndef CLASSES_SHELL_AUTOLOGIN_H
#define CLASSES_SHELL_AUTOLOGIN_H

#include "engine/cocoa/CCGeometry.h"
#include "engine/cocoa/CCObject.h"

class UI_GameLogin;

// Stands in for the player at the login screen, for runs without a person (scripts, the demo's
// test): it closes the announcement with its close button and presses the login screen's begin
// button as soon as the screen shows a zone and no waiting indicator takes the touches. Each
// press is a finger down and up through the GL view, the way a window's finger arrives, so
// everything the screen does for a player happens. It presses begin once and then stops.
class AutoLogin : public engine::CCObject {
public:
    // The identifier of its finger; the window's fingers start from 0.
    static constexpr int kFingerId = 1000;

    // Starts watching the frames; the scheduler keeps it until it has pressed begin.
    static void start();

    void update(float dt) override;

private:
    AutoLogin() = default;

    bool closeAnnouncement();
    // The login screen of the running scene when its begin button can be pressed now.
    UI_GameLogin* screenReadyToBegin() const;
    void stop();
};

// A finger down and up at a point of the scene (design points, origin bottom-left), handed to
// the GL view in its frame pixels.
void TapThroughView(const engine::CCPoint& at);

#endif
