#pragma once

#include "engine/cocoa/CCGeometry.h"
#include "engine/platform/linux/CCApplication.h"

class BackKeyQuits;

// The program's application: it sets the director up on the GL view and shows an empty scene
// until the game arrives. The keypad's back key (Escape) ends the run.
class AppDelegate : public engine::CCApplication {
public:
    AppDelegate() = default;
    ~AppDelegate() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

private:
    BackKeyQuits* m_pBackKey = nullptr;
};

// The design resolution for a frame: 640 wide on tall screens, 960 high on wide ones, else
// 640 x 960.
engine::CCSize designResolutionForFrame(const engine::CCSize& frame);
