#ifndef ENGINE_PLATFORM_LINUX_CCDIRECTORCALLER_H
#define ENGINE_PLATFORM_LINUX_CCDIRECTORCALLER_H

#include <chrono>
#include <functional>

namespace engine {

// The frame driver: on the thread that runs it, it reads the window's events and calls the
// director's main loop once every frame interval, counted in display refreshes of 1/60 s.
class CCDirectorCaller {
public:
    static constexpr double kRefreshesPerSecond = 60.0;

    static CCDirectorCaller* sharedDirectorCaller();
    // Stops the loop and forgets the interval; the program's drawing has ended.
    static void destroy();
    // Whole refreshes for an interval in seconds (interval x 60, truncated), at least 1.
    static int refreshesForInterval(double seconds);

    // (Re)starts the frames from now.
    void startMainLoop();
    void setAnimationInterval(double seconds);
    int getFrameInterval() const { return m_nFrameInterval; }
    bool isRunning() const { return m_bRunning; }

    // After this many frames the director is ended; negative runs until the window closes.
    void setFrameLimit(long frames) { m_lFrameLimit = frames; }

    // How the driver waits for the next frame's time; null (the default) sleeps until then.
    // Tests count the waits instead of spending them.
    using FrameWait = std::function<void(std::chrono::steady_clock::time_point)>;
    void setFrameWait(FrameWait wait) { m_frameWait = std::move(wait); }

    // Runs frames until the loop is stopped or the run ends (frame limit, window closed);
    // returns the number of frames run.
    long run();
    // One frame: the director's main loop.
    void doCaller();

private:
    CCDirectorCaller() = default;

    bool frameLimitReached(long framesRun) const;
    bool endRequested(long framesRun) const;
    // Ends the director, which stops the loop through its view; stops it anyway.
    void endRun();
    void waitForNextFrame();

    bool m_bRunning = false;
    int m_nFrameInterval = 1;
    long m_lFrameLimit = -1;
    std::chrono::steady_clock::time_point m_nextFrame;
    FrameWait m_frameWait;
};

}  // namespace engine

#endif  // ENGINE_PLATFORM_LINUX_CCDIRECTORCALLER_H
