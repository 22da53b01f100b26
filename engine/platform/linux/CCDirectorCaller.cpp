/*
 * Drives the frames on the calling thread. run checks for an end (frame limit first, then window
 * events), calls the director's main loop, counts the frame and waits out the rest of the
 * interval. The running flag is the loop's condition, so destroy, or an end reached during a
 * frame, stops the loop at its next check. waitForNextFrame keeps an absolute next-frame time,
 * which startMainLoop resets to now.
 */
#include "engine/platform/linux/CCDirectorCaller.h"

#include <thread>

#include "engine/CCDirector.h"
#include "engine/platform/linux/CCGLSurface.h"

namespace engine {

CCDirectorCaller* CCDirectorCaller::sharedDirectorCaller()
{
    static CCDirectorCaller shared;
    return &shared;
}

void CCDirectorCaller::destroy()
{
    CCDirectorCaller* caller = sharedDirectorCaller();
    caller->m_bRunning = false;
    caller->m_nFrameInterval = 1;
}

int CCDirectorCaller::refreshesForInterval(double seconds)
{
    // For example, 0.1 s gives 6 refreshes, while 0.01 s gives 0.6, which becomes 1.
    const double refreshes = seconds * kRefreshesPerSecond;
    // Below one refresh the display would call at every refresh anyway.
    return refreshes < 1.0 ? 1 : static_cast<int>(refreshes);
}

void CCDirectorCaller::startMainLoop()
{
    m_bRunning = true;
    m_nextFrame = std::chrono::steady_clock::now();
}

void CCDirectorCaller::setAnimationInterval(double seconds)
{
    m_nFrameInterval = refreshesForInterval(seconds);
    // Also sets the loop running and restarts the frame clock, even if it was stopped.
    startMainLoop();
}

void CCDirectorCaller::doCaller()
{
    CCDirector::sharedDirector()->mainLoop();
}

bool CCDirectorCaller::frameLimitReached(long framesRun) const
{
    return m_lFrameLimit >= 0 && framesRun >= m_lFrameLimit;
}

bool CCDirectorCaller::endRequested(long framesRun) const
{
    // The limit is tested first, so the window's events are no longer read once it is reached.
    if (frameLimitReached(framesRun)) {
        return true;
    }
    CCGLSurface* surface = CCGLSurface::sharedSurface();
    return surface && surface->pollEvents();
}

void CCDirectorCaller::endRun()
{
    CCDirector::sharedDirector()->end();
    // One more main-loop pass after end(), and it is not counted among the frames run.
    doCaller();
    m_bRunning = false;
}

long CCDirectorCaller::run()
{
    long framesRun = 0;
    // With a limit of 3, frames 0 to 2 run with no wait after the third; this check then ends the
    // run, and 3 is returned. A limit of 0 runs no frame at all.
    while (m_bRunning) {
        if (endRequested(framesRun)) {
            endRun();
            break;
        }
        doCaller();
        ++framesRun;
        // After the last frame the run ends at once; waiting a frame's time would only delay it.
        if (m_bRunning && !frameLimitReached(framesRun)) {
            waitForNextFrame();
        }
    }
    return framesRun;
}

void CCDirectorCaller::waitForNextFrame()
{
    using namespace std::chrono;
    const auto period = duration_cast<steady_clock::duration>(
        duration<double>(m_nFrameInterval / kRefreshesPerSecond));
    // Advancing from the last target rather than from now keeps small delays from adding up. An
    // interval of 2 gives about 33.3 ms per frame.
    m_nextFrame += period;
    const auto now = steady_clock::now();
    if (m_nextFrame < now) {
        // A late frame does not make the following ones rush.
        m_nextFrame = now;
        return;
    }
    if (m_frameWait) {
        m_frameWait(m_nextFrame);
    } else {
        std::this_thread::sleep_until(m_nextFrame);
    }
}

}  // namespace engine
