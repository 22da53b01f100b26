// Sections, in order; each starts at a "// ---- " line:
//   Constants and helpers: clock, projections, leaving a scene
//   Creation, destruction and the services the director holds
//   Configuration, GL defaults and the GL view
//   Frame statistics labels
//   Projection and coordinate conversion
//   Scene stack: run, push, pop, replace, end, pause, resume
//   The frame: drawScene, delta time, next scene, statistics
//   Purging the director and the shared caches
//   The frame clock
//   CCDisplayLinkDirector: animation interval and the main loop

#include "engine/CCDirector.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

#include "engine/CCConfiguration.h"
#include "engine/CCFPSImages.h"
#include "engine/CCScheduler.h"
#include "engine/actions/CCActionManager.h"
#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/draw_nodes/CCDrawingPrimitives.h"
#include "engine/keypad_dispatcher/CCKeypadDispatcher.h"
#include "engine/label_nodes/CCLabelAtlas.h"
#include "engine/label_nodes/CCLabelBMFont.h"
#include "engine/layers_scenes_transitions_nodes/CCScene.h"
#include "engine/math/kmGL.h"
#include "engine/platform/CCCommon.h"
#include "engine/platform/CCEGLViewProtocol.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/CCImage.h"
#include "engine/platform/linux/CCAccelerometer.h"
#include "engine/platform/linux/CCApplication.h"
#include "engine/platform/linux/CCTime.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/sprite_nodes/CCAnimationCache.h"
#include "engine/sprite_nodes/CCSpriteFrameCache.h"
#include "engine/support/user_default/CCUserDefault.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureCache.h"
#include "engine/touch_dispatcher/CCTouchDispatcher.h"

namespace engine {

// Shown by the draws label; showStats sets it back to zero at the end of each call.
unsigned int g_uNumberOfDraws = 0;

// ---- Constants and helpers: clock, projections, leaving a scene

namespace {

// Set by sharedDirector and cleared by the destructor of that same instance.
CCDirector* s_sharedDirector = nullptr;

// While paused, frames are requested every 0.25 s, which is 4 per second.
constexpr double kPausedAnimationInterval = 0.25;
// The statistics labels are rewritten once the accumulated delta passes half a second.
constexpr float kStatsUpdateInterval = 0.5f;
// Key of the digits texture in the texture cache, shared by the three labels and removed by
// forgetStatsTexture.
constexpr char kStatsTextureKey[] = "cc_fps_images";
// The statistics glyphs: 12 x 32 pixel cells starting with "." (then "/" and the digits).
constexpr unsigned int kStatsItemWidth = 12;
constexpr unsigned int kStatsItemHeight = 32;
constexpr unsigned int kStatsStartCharacter = '.';
// The labels are drawn at a scale of one per 320 points of design height.
constexpr float kStatsReferenceHeight = 320.0f;
constexpr float kStatsLineSpacing = 17.0f;
// Puts the eye where a 60-degree field of view spans the window's height.
constexpr float kEyeDistanceDivisor = 1.1566f;
constexpr float kFieldOfView = 60.0f;
// The far plane is twice the eye distance, so the z = 0 plane lies halfway through the depth
// range.
constexpr float kNearPlane = 0.1f;
// The orthographic projection keeps z from -1024 to 1024.
constexpr float kOrthographicDepth = 1024.0f;

// Drops the statistics digits' texture, which labels built again decode anew.
void forgetStatsTexture()
{
    // The file-utils entries are purged as well, so the next build decodes from scratch.
    CCTextureCache::sharedTextureCache()->removeTextureForKey(kStatsTextureKey);
    CCFileUtils::sharedFileUtils()->purgeCachedEntries();
}

// The default frame clock: wall time from gettimeofdayEngine, split into seconds and microseconds.
CCFrameTime systemClock()
{
    cc_timeval time{};
    CCTime::gettimeofdayEngine(&time, nullptr);
    return CCFrameTime{time.tv_sec, time.tv_usec};
}

// Differences taken as whole numbers first, so large clock values keep their precision.
float secondsBetween(const CCFrameTime& earlier, const CCFrameTime& later)
{
    // From {10 s, 900000 us} to {11 s, 100000 us}: 1 + (-800000 / 1000000) = 0.2 s.
    return static_cast<float>(later.seconds - earlier.seconds) +
           static_cast<float>(later.microseconds - earlier.microseconds) / 1000000.0f;
}

// One unit per point with the origin at the bottom left; the model-view matrix is left as
// identity.
void loadOrthographicProjection(const CCSize& size)
{
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadIdentity();
    kmMat4 orthographic;
    kmMat4OrthographicProjection(&orthographic, 0, size.width, 0, size.height, -kOrthographicDepth,
                                 kOrthographicDepth);
    kmGLMultMatrix(&orthographic);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
}

void loadPerspectiveProjection(const CCSize& size)
{
    // For a height of 320: 320 / 1.1566 is about 276.7, and the far plane is about 553.3.
    const float zEye = size.height / kEyeDistanceDivisor;
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadIdentity();
    kmMat4 perspective;
    kmMat4PerspectiveProjection(&perspective, kFieldOfView, size.width / size.height, kNearPlane,
                                zEye * 2);
    kmGLMultMatrix(&perspective);

    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
    kmVec3 eye, center, up;
    // The eye is centered over the window and looks straight down the z axis at its middle.
    kmVec3Fill(&eye, size.width / 2, size.height / 2, zEye);
    kmVec3Fill(&center, size.width / 2, size.height / 2, 0.0f);
    kmVec3Fill(&up, 0.0f, 1.0f, 0.0f);
    kmMat4 lookAt;
    kmMat4LookAt(&lookAt, &eye, &center, &up);
    kmGLMultMatrix(&lookAt);
}

// Takes the scene off the screen and lets go of the director's reference to it.
void leaveScene(CCScene* scene, bool cleanup)
{
    // Cleanup runs before release, while the director's reference still keeps the scene alive.
    scene->onExitTransitionDidStart();
    scene->onExit();
    if (cleanup) {
        scene->cleanup();
    }
    scene->release();
}

}  // namespace

// ---- Creation, destruction and the services the director holds

CCDirector* CCDirector::sharedDirector()
{
    // Creates the display-link director on first use; all later calls return that instance.
    if (!s_sharedDirector) {
        s_sharedDirector = new CCDisplayLinkDirector();
        s_sharedDirector->init();
    }
    return s_sharedDirector;
}

bool CCDirector::init()
{
    // The clock is set first, because startAnimation and resume read it.
    m_clock = systemClock;
    // This also creates the shared configuration, whose keys decide the defaults.
    setDefaultValues();
    m_pobScenesStack = new CCArray();
    m_pobScenesStack->initWithCapacity(15);
    m_pScheduler = new CCScheduler();
    // Actions step before every other scheduled callback.
    m_pActionManager = new CCActionManager();
    // The false argument leaves the action manager unpaused from the start.
    m_pScheduler->scheduleUpdateForTarget(m_pActionManager, kCCPrioritySystem, false);
    m_pTouchDispatcher = new CCTouchDispatcher();
    m_pTouchDispatcher->init();
    m_pKeypadDispatcher = new CCKeypadDispatcher();
    m_pAccelerometer = new CCAccelerometer();
    // Paired with the pop in the destructor.
    CCPoolManager::sharedPoolManager()->push();
    return true;
}

CCDirector::~CCDirector()
{
    releaseStatsLabels();
    releaseIfSet(m_pRunningScene);
    releaseIfSet(m_pobScenesStack);
    releaseIfSet(m_pScheduler);
    releaseIfSet(m_pActionManager);
    releaseIfSet(m_pTouchDispatcher);
    releaseIfSet(m_pKeypadDispatcher);
    // The accelerometer is deleted outright rather than released; the director owns it.
    delete m_pAccelerometer;
    CCPoolManager::sharedPoolManager()->pop();
    CCPoolManager::purgePoolManager();
    // Clears the shared pointer only if it points at this instance, so sharedDirector can build a
    // new one.
    if (s_sharedDirector == this) {
        s_sharedDirector = nullptr;
    }
}

unsigned int CCDirector::getClassTypeInfo()
{
    return classTypeId<CCDirector>();
}

CCScheduler* CCDirector::getScheduler()
{
    return m_pScheduler;
}

void CCDirector::setScheduler(CCScheduler* scheduler)
{
    assignRetained(m_pScheduler, scheduler);
}

CCActionManager* CCDirector::getActionManager()
{
    return m_pActionManager;
}

void CCDirector::setActionManager(CCActionManager* actionManager)
{
    assignRetained(m_pActionManager, actionManager);
}

CCTouchDispatcher* CCDirector::getTouchDispatcher()
{
    return m_pTouchDispatcher;
}

void CCDirector::setTouchDispatcher(CCTouchDispatcher* touchDispatcher)
{
    // Handing over the same dispatcher changes nothing, and the view is not re-pointed.
    if (touchDispatcher == m_pTouchDispatcher) {
        return;
    }
    assignRetained(m_pTouchDispatcher, touchDispatcher);
    // The view must feed touches to the new dispatcher, not to the one just let go.
    if (m_pobOpenGLView) {
        m_pobOpenGLView->setTouchDelegate(touchDispatcher);
    }
}

CCKeypadDispatcher* CCDirector::getKeypadDispatcher()
{
    return m_pKeypadDispatcher;
}

void CCDirector::setKeypadDispatcher(CCKeypadDispatcher* keypadDispatcher)
{
    assignRetained(m_pKeypadDispatcher, keypadDispatcher);
}

CCAccelerometer* CCDirector::getAccelerometer()
{
    return m_pAccelerometer;
}

void CCDirector::setAccelerometer(CCAccelerometer* accelerometer)
{
    if (accelerometer == m_pAccelerometer) {
        return;
    }
    // The old accelerometer is deleted and the new one is owned from here on, until the destructor
    // deletes it.
    delete m_pAccelerometer;
    m_pAccelerometer = accelerometer;
}

float CCDirector::getDeltaTime()
{
    return m_fDeltaTime;
}

// ---- Configuration, GL defaults and the GL view

void CCDirector::setDefaultValues()
{
    CCConfiguration* conf = CCConfiguration::sharedConfiguration();
    // Current and old intervals start equal, so a resume before any pause keeps the rate; the
    // default 60 gives 1/60 s, and 30 would give about 0.0333 s.
    m_dAnimationInterval = m_dOldAnimationInterval = 1.0 / conf->getNumber("engine.fps", 60);
    m_bDisplayStats = conf->getBool("engine.display_fps", false);

    // An unknown string leaves the projection as it was.
    const char* projection = conf->getCString("engine.gl.projection", "3d");
    if (std::strcmp(projection, "3d") == 0) {
        m_eProjection = kCCDirectorProjection3D;
    } else if (std::strcmp(projection, "2d") == 0) {
        m_eProjection = kCCDirectorProjection2D;
    } else if (std::strcmp(projection, "custom") == 0) {
        m_eProjection = kCCDirectorProjectionCustom;
    }

    // An unknown format leaves the texture default untouched.
    const char* pixelFormat = conf->getCString("engine.texture.pixel_format_for_png", "rgba8888");
    if (std::strcmp(pixelFormat, "rgba8888") == 0) {
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA8888);
    } else if (std::strcmp(pixelFormat, "rgba4444") == 0) {
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);
    } else if (std::strcmp(pixelFormat, "rgba5551") == 0) {
        CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGB5A1);
    }
    CCTexture2D::PVRImagesHavePremultipliedAlpha(
        conf->getBool("engine.texture.pvrv2_has_alpha_premultiplied", false));
}

void CCDirector::setGLDefaultValues()
{
    // Blends for premultiplied alpha.
    ccGLBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    // Uses m_obWinSizeInPoints, so the window size has to be set before this runs.
    setProjection(m_eProjection);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
}

void CCDirector::setOpenGLView(CCDirectorView* view)
{
    // Setting the same view again does not gather GPU info a second time.
    if (view == m_pobOpenGLView) {
        return;
    }
    m_pobOpenGLView = view;
    // Clearing the view ends here; nothing is gathered and no touch delegate is set.
    if (!view) {
        return;
    }
    CCConfiguration* conf = CCConfiguration::sharedConfiguration();
    // GPU info needs a current context, which the new view provides.
    conf->gatherGPUInfo();
    conf->dumpInfo();
    // Also builds the statistics labels.
    onDesignResolutionChanged();
    if (m_pTouchDispatcher) {
        view->setTouchDelegate(m_pTouchDispatcher);
        // Touches reach the dispatcher only once dispatching is switched on.
        m_pTouchDispatcher->setDispatchEvents(true);
    }
}

void CCDirector::onDesignResolutionChanged()
{
    if (!m_pobOpenGLView) {
        return;
    }
    // The window size in points is the view's design resolution.
    m_obWinSizeInPoints = m_pobOpenGLView->getDesignResolutionSize();
    // The labels are built for the new resolution when next shown, so that a program that never
    // shows them never builds them.
    if (m_pFPSLabel) {
        releaseStatsLabels();
        forgetStatsTexture();
    }
    // Re-applies the projection and viewport for the new size.
    setGLDefaultValues();
}

// ---- Frame statistics labels

namespace {

// Null when there is no digits texture.
CCLabelAtlas* createStatsLabelWithText(const char* text, CCTexture2D* texture, float scale)
{
    CCLabelAtlas* label = new CCLabelAtlas();
    // Statistics glyphs keep their pixel size whatever the content scale factor is.
    label->setIgnoreContentScaleFactor(true);
    if (!label->initWithString(text, texture, kStatsItemWidth, kStatsItemHeight,
                               kStatsStartCharacter)) {
        // A label that cannot be set up is released here rather than handed back half-built.
        label->release();
        return nullptr;
    }
    label->setScale(scale);
    return label;
}

CCTexture2D* statsTexture()
{
    CCImage* image = new CCImage();
    CCTexture2D* texture = nullptr;
    // Decodes the embedded PNG; the texture is null when decoding fails.
    if (image->initWithImageData(cc_fps_images_png, static_cast<int>(cc_fps_images_len()))) {
        texture = CCTextureCache::sharedTextureCache()->addUIImage(image, kStatsTextureKey);
    }
    image->release();
    return texture;
}

}  // namespace

void CCDirector::createStatsLabel()
{
    // Rebuilding throws away the old labels and their texture first.
    if (m_pFPSLabel && m_pSPFLabel) {
        releaseStatsLabels();
        forgetStatsTexture();
    }
    const CCTexture2DPixelFormat format = CCTexture2D::defaultAlphaPixelFormat();
    // The digits texture is made as RGBA4444, and the caller's default is restored afterwards.
    CCTexture2D::setDefaultAlphaPixelFormat(kCCTexture2DPixelFormat_RGBA4444);
    CCTexture2D* texture = statsTexture();
    // A design height of 640 gives a scale of 2.0; without a view, the scale is 1.
    const float factor =
        m_pobOpenGLView ? m_pobOpenGLView->getDesignResolutionSize().height / kStatsReferenceHeight
                        : 1.0f;
    m_pFPSLabel = createStatsLabelWithText("00.0", texture, factor);
    m_pSPFLabel = createStatsLabelWithText("0.000", texture, factor);
    m_pDrawsLabel = createStatsLabelWithText("000", texture, factor);
    CCTexture2D::setDefaultAlphaPixelFormat(format);

    auto* view = dynamic_cast<CCEGLViewProtocol*>(m_pobOpenGLView);
    // Labels start at the visible origin when the view can report one; otherwise they start at
    // zero.
    const CCPoint origin = view ? view->getVisibleOrigin() : CCPointZero;
    // From the bottom: frames per second, seconds per frame, draw calls.
    CCLabelAtlas* lines[] = {m_pFPSLabel, m_pSPFLabel, m_pDrawsLabel};
    for (int line = 0; line < 3; ++line) {
        if (lines[line]) {
            lines[line]->setPosition(
                CCPoint(origin.x, origin.y + line * kStatsLineSpacing * factor));
        }
    }
}

void CCDirector::releaseStatsLabels()
{
    // Each pointer is nulled, so a second call does nothing.
    for (CCLabelAtlas** label : {&m_pFPSLabel, &m_pSPFLabel, &m_pDrawsLabel}) {
        if (*label) {
            (*label)->release();
            *label = nullptr;
        }
    }
}

// ---- Projection and coordinate conversion

void CCDirector::setProjection(ccDirectorProjection projection)
{
    // The viewport always covers the whole window in points.
    const CCSize size = m_obWinSizeInPoints;
    if (m_pobOpenGLView) {
        m_pobOpenGLView->setViewPortInPoints(0, 0, size.width, size.height);
    }
    switch (projection) {
        case kCCDirectorProjection2D:
            loadOrthographicProjection(size);
            break;
        case kCCDirectorProjection3D:
            loadPerspectiveProjection(size);
            break;
        // A custom projection leaves the matrices as they are and only records the choice.
        default:
            break;
    }
    m_eProjection = projection;
    // Flags that the projection matrix has changed.
    ccSetProjectionMatrixDirty();
}

void CCDirector::GLToClipTransform(kmMat4* transformOut)
{
    kmMat4 projection;
    kmGLGetMatrix(KM_GL_PROJECTION, &projection);
    kmMat4 modelview;
    kmGLGetMatrix(KM_GL_MODELVIEW, &modelview);
    // Projection times model-view: from GL coordinates to clip space.
    kmMat4Multiply(transformOut, &projection, &modelview);
}

CCPoint CCDirector::convertToGL(const CCPoint& point)
{
    kmMat4 transform;
    GLToClipTransform(&transform);
    kmMat4 inverse;
    kmMat4Identity(&inverse);
    kmMat4Inverse(&inverse, &transform);

    // The clip-space depth at which the GL origin lands, so the point is unprojected onto the z =
    // 0 plane.
    const float zClip = transform.mat[14] / transform.mat[15];
    const CCSize size = m_obWinSizeInPoints;
    kmVec3 clipCoord;
    // Screen points have y going down; with the 2D projection at 480 x 320, the point (0, 0) maps
    // to clip (-1, 1) and then to GL (0, 320).
    kmVec3Fill(&clipCoord, 2.0f * point.x / size.width - 1.0f, 1.0f - 2.0f * point.y / size.height,
               zClip);
    kmVec3 glCoord;
    kmVec3TransformCoord(&glCoord, &clipCoord, &inverse);
    return CCPoint(glCoord.x, glCoord.y);
}

// ---- Scene stack: run, push, pop, replace, end, pause, resume

unsigned int CCDirector::getSceneStackCount() const
{
    return m_pobScenesStack->count();
}

void CCDirector::runWithScene(CCScene* scene)
{
    if (!scene) {
        CCLog("director: a null scene was not run");
        return;
    }
    // The scene only becomes the running scene on the next drawScene, through setNextScene.
    pushScene(scene);
    startAnimation();
}

void CCDirector::pushScene(CCScene* scene)
{
    if (!scene) {
        CCLog("director: a null scene was not pushed");
        return;
    }
    // The scene underneath stays on the stack and comes back later, so it must not be cleaned up.
    m_bSendCleanupToScene = false;
    m_pobScenesStack->addObject(scene);
    m_pNextScene = scene;
}

void CCDirector::popScene()
{
    const unsigned int count = m_pobScenesStack->count();
    // Popping an empty stack does nothing.
    if (count == 0) {
        return;
    }
    m_pobScenesStack->removeObjectAtIndex(count - 1);
    // Popping the last scene ends the director.
    if (count == 1) {
        end();
        return;
    }
    m_bSendCleanupToScene = true;
    // With 3 scenes, index 2 is removed and index 1 becomes the next scene; the leaving scene is
    // cleaned up.
    m_pNextScene = static_cast<CCScene*>(m_pobScenesStack->objectAtIndex(count - 2));
}

void CCDirector::replaceScene(CCScene* scene)
{
    if (!scene) {
        CCLog("director: a null scene was not put in place of the running one");
        return;
    }
    const unsigned int count = m_pobScenesStack->count();
    if (count == 0) {
        // Nothing to replace yet: the scene simply becomes the first one.
        m_pobScenesStack->addObject(scene);
    } else {
        // Only the top entry is swapped; scenes below it stay.
        m_pobScenesStack->replaceObjectAtIndex(count - 1, scene);
    }
    m_bSendCleanupToScene = true;
    m_pNextScene = scene;
}

void CCDirector::end()
{
    // Only sets a flag; the next mainLoop purges the director before drawing anything.
    m_bPurgeDirectorInNextLoop = true;
}

void CCDirector::pause()
{
    if (m_bPaused) {
        return;
    }
    // Remembers the running interval so that resume can restore it.
    m_dOldAnimationInterval = m_dAnimationInterval;
    setAnimationInterval(kPausedAnimationInterval);
    m_bPaused = true;
}

void CCDirector::resume()
{
    if (!m_bPaused) {
        return;
    }
    setAnimationInterval(m_dOldAnimationInterval);
    // Resets the last update, so the paused stretch does not count as one long delta.
    readClockIntoLastUpdate();
    m_bPaused = false;
    m_fDeltaTime = 0;
}

// ---- The frame: drawScene, delta time, next scene, statistics

CCSize CCDirector::getWinSizeInPixels() const
{
    // At a content scale factor of 2, 480 x 320 points become 960 x 640 pixels.
    return m_obWinSizeInPoints * m_fContentScaleFactor;
}

void CCDirector::drawScene()
{
    calculateDeltaTime();
    // While paused, scheduled callbacks and actions stand still, but the scene is still drawn.
    if (!m_bPaused && m_pScheduler) {
        m_pScheduler->update(m_fDeltaTime);
    }
    if (m_pobOpenGLView) {
        // Without a view there is no framebuffer to clear.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // A scene chosen during the tick above is switched to before this frame draws.
    if (m_pNextScene) {
        setNextScene();
    }
    // Push and pop keep the scene's transforms from carrying into the next frame.
    kmGLPushMatrix();
    if (m_pRunningScene) {
        m_pRunningScene->visit();
    }
    if (m_bDisplayStats) {
        showStats();
    }
    kmGLPopMatrix();
    m_uTotalFrames++;
    if (m_pobOpenGLView) {
        m_pobOpenGLView->swapBuffers();
    }
    if (m_bDisplayStats) {
        // Measured from the start of this frame, which calculateDeltaTime recorded, so it includes
        // the swap.
        m_fSecondsPerFrame = secondsBetween(m_sLastUpdate, now());
    }
}

void CCDirector::calculateDeltaTime()
{
    const CCFrameTime current = now();
    const float delta = secondsBetween(m_sLastUpdate, current);
    // A clock that goes backwards gives a delta of 0, never a negative one.
    m_fDeltaTime = delta > 0 ? delta : 0;
    m_sLastUpdate = current;
}

void CCDirector::setNextScene()
{
    if (m_pRunningScene) {
        // The cleanup flag comes from the last push, pop or replace: false after a push, true
        // otherwise.
        leaveScene(m_pRunningScene, m_bSendCleanupToScene);
    }
    m_pRunningScene = m_pNextScene;
    // The director's own reference, released later in leaveScene.
    m_pRunningScene->retain();
    m_pNextScene = nullptr;
    m_pRunningScene->onEnter();
    // onEnter and then onEnterTransitionDidFinish, mirroring the exit order in leaveScene.
    m_pRunningScene->onEnterTransitionDidFinish();
}

void CCDirector::showStats()
{
    if (!m_pFPSLabel) {
        // Built on first display, so a program that never shows statistics never builds the
        // labels.
        createStatsLabel();
    }
    m_uFrames++;
    m_fAccumDt += m_fDeltaTime;
    if (m_fAccumDt > kStatsUpdateInterval) {
        // For example, 31 frames over 0.516 s give about 60.1 frames per second.
        m_fFrameRate = m_uFrames / m_fAccumDt;
        m_uFrames = 0;
        m_fAccumDt = 0;
        updateStatsLabels();
    }
    // When a label could not be built, none of them is drawn.
    if (m_pFPSLabel && m_pSPFLabel && m_pDrawsLabel) {
        m_pDrawsLabel->visit();
        m_pFPSLabel->visit();
        m_pSPFLabel->visit();
    }
    g_uNumberOfDraws = 0;
}

// Formatted with bounds: a figure too long for its label is cut, never written past the buffer.
void CCDirector::updateStatsLabels()
{
    if (!m_pFPSLabel || !m_pSPFLabel || !m_pDrawsLabel) {
        return;
    }
    char text[32];
    // For example, 0.016667 s is written as "0.017".
    std::snprintf(text, sizeof(text), "%.3f", m_fSecondsPerFrame);
    m_pSPFLabel->setString(text);
    std::snprintf(text, sizeof(text), "%.1f", m_fFrameRate);
    m_pFPSLabel->setString(text);
    // The count is padded to four places: 7 becomes "   7".
    std::snprintf(text, sizeof(text), "%4lu", static_cast<unsigned long>(g_uNumberOfDraws));
    m_pDrawsLabel->setString(text);
}

// ---- Purging the director and the shared caches

void CCDirector::purgeDirector()
{
    if (m_pScheduler) {
        // No callback or action may run during the teardown below.
        m_pScheduler->unscheduleAll();
    }
    if (m_pTouchDispatcher) {
        m_pTouchDispatcher->removeAllDelegates();
    }
    // The view outlives the director: it must not hand touches to a dispatcher that is gone.
    if (m_pobOpenGLView) {
        m_pobOpenGLView->setTouchDelegate(nullptr);
    }
    if (m_pRunningScene) {
        // The running scene always gets cleanup when the director is purged.
        leaveScene(m_pRunningScene, true);
    }
    m_pRunningScene = nullptr;
    m_pNextScene = nullptr;
    m_pobScenesStack->removeAllObjects();
    stopAnimation();
    releaseStatsLabels();
    // Done after the scenes are gone, since they hold references to cached objects.
    purgeSharedCaches();
    if (m_pobOpenGLView) {
        // The view is ended and forgotten; the director no longer points at it.
        m_pobOpenGLView->end();
        m_pobOpenGLView = nullptr;
    }
    // Drops the reference made by sharedDirector's new; when it is the last one, the destructor
    // clears the shared pointer.
    release();
}

// Users of a cache hold references to what it made, so the caches go before what they draw
// with (textures, then shaders) and the GL state cache forgets everything last.
void CCDirector::purgeSharedCaches()
{
    CCLabelBMFont::purgeCachedData();
    ccDrawFree();
    CCAnimationCache::purgeSharedAnimationCache();
    CCSpriteFrameCache::purgeSharedSpriteFrameCache();
    CCTextureCache::purgeSharedTextureCache();
    CCShaderCache::purgeSharedShaderCache();
    CCFileUtils::purgeFileUtils();
    // A director made later reads its defaults from a fresh configuration.
    CCConfiguration::purgeConfiguration();
    CCUserDefault::purgeSharedUserDefault();
    ccGLInvalidateStateCache();
}

// ---- The frame clock

void CCDirector::setClock(CCFrameClock clock)
{
    // A null clock brings back the system clock.
    m_clock = clock ? std::move(clock) : CCFrameClock(systemClock);
    // Resynchronises, so the first delta is not taken between two different clocks.
    readClockIntoLastUpdate();
}

CCFrameTime CCDirector::now() const
{
    return m_clock();
}

void CCDirector::readClockIntoLastUpdate()
{
    m_sLastUpdate = now();
}

// ---- CCDisplayLinkDirector: animation interval and the main loop

void CCDisplayLinkDirector::setAnimationInterval(double interval)
{
    m_dAnimationInterval = interval;
    // While running, restarting applies the new interval at once; while stopped, the interval is
    // only stored for the next start.
    if (!m_bInvalid) {
        stopAnimation();
        startAnimation();
    }
}

void CCDisplayLinkDirector::stopAnimation()
{
    m_bInvalid = true;
}

void CCDisplayLinkDirector::startAnimation()
{
    // Resets the last update, so the first delta after a start does not include the stopped time.
    readClockIntoLastUpdate();
    m_bInvalid = false;
    // Tests drive the frames themselves, without an application.
    if (CCApplication::hasSharedApplication()) {
        CCApplication::sharedApplication()->setAnimationInterval(m_dAnimationInterval);
    }
}

void CCDisplayLinkDirector::mainLoop()
{
    if (m_bPurgeDirectorInNextLoop) {
        // Cleared before purging, since the purge may destroy this director; no member is touched
        // afterwards.
        m_bPurgeDirectorInNextLoop = false;
        purgeDirector();
    } else if (!m_bInvalid) {
        drawScene();
        // Drains the autorelease pool after each drawn frame.
        CCPoolManager::sharedPoolManager()->pop();
    }
}

}  // namespace engine
