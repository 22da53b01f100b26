#pragma once

#include "engine/cocoa/CCGeometry.h"
#include "engine/platform/linux/CCApplication.h"

class BackKeyQuits;

// The program's application: it sets the director up on the GL view, starts the game and has it
// updated every frame. The keypad's back key (Escape) ends the run.
class AppDelegate : public engine::CCApplication {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Starts the game and registers it for the per-frame update.
    static void InitGame();

private:
    BackKeyQuits* m_pBackKey = nullptr;
};

// The design resolution for a frame: 640 wide on tall screens, 960 high on wide ones, else
// 640 x 960.
engine::CCSize designResolutionForFrame(const engine::CCSize& frame);
