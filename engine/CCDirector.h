#ifndef ENGINE_CCDIRECTOR_H
#define ENGINE_CCDIRECTOR_H

#include <cstdint>
#include <functional>

#include "engine/TypeInfo.h"
#include "engine/cocoa/CCGeometry.h"
#include "engine/cocoa/CCObject.h"
#include "engine/math/kmMat4.h"

namespace engine {

class CCActionManager;
class CCArray;
class CCScene;
class CCScheduler;
class CCAccelerometer;
class CCKeypadDispatcher;
class CCLabelAtlas;
class CCTouchDispatcher;
class EGLTouchDelegate;

enum ccDirectorProjection {
    kCCDirectorProjection2D = 0,
    kCCDirectorProjection3D = 1,
    kCCDirectorProjectionCustom = 2,
    kCCDirectorProjectionDefault = kCCDirectorProjection3D,
};

// Draw calls since the statistics last reset it; every drawing node adds 1 per draw call.
extern unsigned int g_uNumberOfDraws;

// A reading of the frame clock: seconds and microseconds, as the system clock gives them.
struct CCFrameTime {
    int64_t seconds = 0;
    int64_t microseconds = 0;
};

// The director reads the time through this; the default reads the system clock.
typedef std::function<CCFrameTime()> CCFrameClock;

// What the director needs of the GL view it draws into; the platform's view implements it.
class CCDirectorView {
public:
    virtual ~CCDirectorView() = default;

    virtual const CCSize& getDesignResolutionSize() const = 0;
    virtual void setViewPortInPoints(float x, float y, float w, float h) = 0;
    virtual void swapBuffers() = 0;
    // The program stops drawing into the view.
    virtual void end() = 0;
    // The view hands the touches it receives to this delegate, which it does not own.
    virtual void setTouchDelegate(EGLTouchDelegate* /*delegate*/) {}
};

// The process-wide owner of the frame: it owns the scheduler, holds the running scene and the
// scene stack, measures the time between frames, steps the scheduler, sets the projection and
// draws the scene through the node tree. Without a view it still runs every step of the frame
// but the GL ones.
class CCDirector : public CCObject, public TypeInfo {
public:
    static CCDirector* sharedDirector();

    ~CCDirector() override;

    virtual bool init();
    unsigned int getClassTypeInfo() override;

    virtual void setAnimationInterval(double interval) = 0;
    virtual void stopAnimation() = 0;
    virtual void startAnimation() = 0;
    virtual void mainLoop() = 0;

    virtual CCScheduler* getScheduler();
    virtual void setScheduler(CCScheduler* scheduler);
    virtual CCActionManager* getActionManager();
    // Only swaps the held manager: registering it on the scheduler is the caller's part.
    virtual void setActionManager(CCActionManager* actionManager);
    virtual CCTouchDispatcher* getTouchDispatcher();
    virtual void setTouchDispatcher(CCTouchDispatcher* touchDispatcher);
    virtual CCKeypadDispatcher* getKeypadDispatcher();
    virtual void setKeypadDispatcher(CCKeypadDispatcher* keypadDispatcher);
    virtual CCAccelerometer* getAccelerometer();
    // The director owns the accelerometer: the previous one is deleted.
    virtual void setAccelerometer(CCAccelerometer* accelerometer);
    virtual float getDeltaTime();

    // Reads the settings of the configuration.
    void setDefaultValues();
    void setGLDefaultValues();

    CCDirectorView* getOpenGLView() { return m_pobOpenGLView; }
    // Holds the view, which stays its owner's.
    void setOpenGLView(CCDirectorView* view);
    // The view tells the director when its design resolution changed.
    void onDesignResolutionChanged();
    // Builds the statistics labels for the view's design resolution.
    void createStatsLabel();

    ccDirectorProjection getProjection() const { return m_eProjection; }
    void setProjection(ccDirectorProjection projection);
    void GLToClipTransform(kmMat4* transformOut);
    // A point in view coordinates (origin top-left, y down) to GL coordinates.
    CCPoint convertToGL(const CCPoint& point);

    CCScene* getRunningScene() { return m_pRunningScene; }
    CCScene* getNextScene() { return m_pNextScene; }
    bool isSendCleanupToScene() const { return m_bSendCleanupToScene; }
    unsigned int getSceneStackCount() const;

    // The first scene.
    void runWithScene(CCScene* scene);
    // Suspends the running scene (without cleanup) and shows the given one.
    void pushScene(CCScene* scene);
    // Returns to the scene below the top; with none left, ends the program's drawing.
    void popScene();
    // Switches to the scene at the next scene switch, cleaning up the outgoing one.
    void replaceScene(CCScene* scene);
    // Purges the director at the next frame instead of drawing.
    void end();

    // Stops the scheduled work and draws four frames a second until resume.
    void pause();
    void resume();
    bool isPaused() const { return m_bPaused; }

    double getAnimationInterval() const { return m_dAnimationInterval; }
    bool isDisplayStats() const { return m_bDisplayStats; }
    void setDisplayStats(bool displayStats) { m_bDisplayStats = displayStats; }
    float getSecondsPerFrame() const { return m_fSecondsPerFrame; }
    float getFrameRate() const { return m_fFrameRate; }
    unsigned int getTotalFrames() const { return m_uTotalFrames; }

    CCSize getWinSize() const { return m_obWinSizeInPoints; }
    CCSize getWinSizeInPixels() const;
    float getContentScaleFactor() const { return m_fContentScaleFactor; }

    // One frame: tick, clear, scene switch, visit, buffer swap.
    void drawScene();
    void purgeDirector();

    // Lets tests drive the frame loop with a clock of their own.
    void setClock(CCFrameClock clock);

protected:
    CCDirector() = default;

    void calculateDeltaTime();
    void setNextScene();
    void showStats();
    void updateStatsLabels();
    void releaseStatsLabels();
    void purgeSharedCaches();
    CCFrameTime now() const;
    void readClockIntoLastUpdate();

    CCScheduler* m_pScheduler = nullptr;
    CCActionManager* m_pActionManager = nullptr;
    CCTouchDispatcher* m_pTouchDispatcher = nullptr;
    CCKeypadDispatcher* m_pKeypadDispatcher = nullptr;
    CCAccelerometer* m_pAccelerometer = nullptr;
    float m_fDeltaTime = 0;
    bool m_bPurgeDirectorInNextLoop = false;
    CCDirectorView* m_pobOpenGLView = nullptr;
    double m_dAnimationInterval = 0;
    double m_dOldAnimationInterval = 0;
    bool m_bDisplayStats = false;
    float m_fAccumDt = 0;
    float m_fFrameRate = 0;
    CCLabelAtlas* m_pFPSLabel = nullptr;
    CCLabelAtlas* m_pSPFLabel = nullptr;
    CCLabelAtlas* m_pDrawsLabel = nullptr;
    bool m_bPaused = false;
    unsigned int m_uTotalFrames = 0;
    unsigned int m_uFrames = 0;
    float m_fSecondsPerFrame = 0;
    CCScene* m_pRunningScene = nullptr;
    CCScene* m_pNextScene = nullptr;
    bool m_bSendCleanupToScene = false;
    CCArray* m_pobScenesStack = nullptr;
    CCFrameTime m_sLastUpdate;
    ccDirectorProjection m_eProjection = kCCDirectorProjectionDefault;
    CCSize m_obWinSizeInPoints;
    float m_fContentScaleFactor = 1;
    CCFrameClock m_clock;
};

// The director driven by the display refresh: the platform calls mainLoop once per frame.
class CCDisplayLinkDirector : public CCDirector {
public:
    CCDisplayLinkDirector() = default;

    void setAnimationInterval(double interval) override;
    void stopAnimation() override;
    void startAnimation() override;
    // One frame, then the autorelease pool is emptied.
    void mainLoop() override;

    bool isAnimationStopped() const { return m_bInvalid; }

private:
    bool m_bInvalid = false;
};

}  // namespace engine

#endif  // ENGINE_CCDIRECTOR_H
