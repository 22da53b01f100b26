// Sections, in order; each starts at a "// ---- " line:
//   Records and helpers
//   The asynchronous loader (worker thread)
//   The shared cache
//   Adding textures: image files, PVR, ETC, decoded images
//   Adding textures asynchronously
//   Lookup and removal
//   CCTextureETC

#include "engine/textures/CCTextureCache.h"

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/CCScheduler.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/linux/CCFileSystem.h"
#include "engine/platform/linux/CCThread.h"
#include "engine/textures/CCTexture2D.h"

namespace engine {

// ---- Records and helpers

// One asynchronous request; the target is retained while it is pending.
struct _AsyncStruct {
    std::string filename;
    CCObject* target;
    SEL_CallFuncO selector;
};

// One finished request on its way to the main thread; the image is null when it failed.
struct _ImageInfo {
    _AsyncStruct* asyncStruct;
    CCImage* image;
    CCImage::EImageFormat imageType;
};

namespace {

CCTextureCache* s_sharedTextureCache = nullptr;
std::function<void(const std::string&)> s_imageListener;

std::string toLower(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The decoded image of the file, or null. Reads the file itself rather than through the shared
// file lookup, which belongs to the main thread.
CCImage* decodeImageFile(const std::string& fullPath, CCImage::EImageFormat format)
{
    unsigned long length = 0;
    const std::unique_ptr<unsigned char[]> bytes(ccReadRegularFileToBuffer(fullPath, &length));
    if (!bytes || length == 0 || length > static_cast<unsigned long>(INT32_MAX)) {
        return nullptr;
    }
    CCImage* image = new CCImage();
    if (!image->initWithImageData(bytes.get(), static_cast<int>(length), format)) {
        image->release();
        return nullptr;
    }
    return image;
}

bool loadETC(CCTexture2D* texture, const char* fullPath)
{
    return texture->initWithETCFile(fullPath);
}

bool loadPVR(CCTexture2D* texture, const char* fullPath)
{
    return texture->initWithPVRFile(fullPath);
}

}  // namespace

// ---- The asynchronous loader (worker thread)

// The loader thread and the two queues between it and the main thread. Images cross in
// ownership: the thread makes each image and hands it over whole, and touches no reference
// count, since the counts are not atomic.
class CCTextureCache::AsyncLoader {
public:
    AsyncLoader() : need_quit(false), m_thread(&AsyncLoader::run, this) {}

    // Joins the thread; requests it had not finished are dropped and their targets released.
    ~AsyncLoader()
    {
        {
            std::lock_guard<std::mutex> lock(m_requestMutex);
            need_quit = true;
        }
        m_sleepCondition.notify_one();
        m_thread.join();
        for (_AsyncStruct* request : m_requests) {
            discard(request);
        }
        for (_ImageInfo* info : m_images) {
            delete info->image;
            discard(info->asyncStruct);
            delete info;
        }
    }

    void pushRequest(_AsyncStruct* request)
    {
        {
            std::lock_guard<std::mutex> lock(m_requestMutex);
            m_requests.push_back(request);
        }
        m_sleepCondition.notify_one();
    }

    // Main thread: the oldest finished request, or null.
    _ImageInfo* popImage()
    {
        std::lock_guard<std::mutex> lock(m_imageMutex);
        if (m_images.empty()) {
            return nullptr;
        }
        _ImageInfo* info = m_images.front();
        m_images.pop_front();
        return info;
    }

    void pushImage(_ImageInfo* info)
    {
        std::lock_guard<std::mutex> lock(m_imageMutex);
        m_images.push_back(info);
    }

private:
    static void discard(_AsyncStruct* request)
    {
        if (request->target) {
            request->target->release();
        }
        delete request;
    }

    // Sleeps while there is nothing to do; null once the cache goes away.
    _AsyncStruct* nextRequest()
    {
        std::unique_lock<std::mutex> lock(m_requestMutex);
        m_sleepCondition.wait(lock, [this] { return need_quit || !m_requests.empty(); });
        if (need_quit) {
            return nullptr;
        }
        _AsyncStruct* request = m_requests.front();
        m_requests.pop_front();
        return request;
    }

    void run()
    {
        for (;;) {
            CCThread thread;
            thread.createAutoreleasePool();
            _AsyncStruct* request = nextRequest();
            if (!request) {
                return;
            }
            const CCImage::EImageFormat format = imageFormatForPath(request->filename);
            std::unique_ptr<CCImage> image;
            if (format != CCImage::kFmtUnKnown) {
                image.reset(new CCImage());
                if (!image->initWithImageFileThreadSafe(request->filename.c_str(), format)) {
                    image.reset();
                }
            }
            pushImage(new _ImageInfo{request, image.release(), format});
        }
    }

    std::mutex m_requestMutex;
    std::mutex m_imageMutex;
    std::condition_variable m_sleepCondition;
    std::deque<_AsyncStruct*> m_requests;
    std::deque<_ImageInfo*> m_images;
    // Written by the main thread, read by the loader.
    std::atomic<bool> need_quit;
    // Declared last: the thread starts once everything it uses exists.
    std::thread m_thread;
};

// ---- The shared cache

CCTextureCache::CCTextureCache()
    : m_pTextures(new CCDictionary()),
      m_pLoader(nullptr),
      m_uPendingAsync(0),
      m_pAsyncScheduler(nullptr)
{
}

CCTextureCache::~CCTextureCache()
{
    dropPreparedImages();
    delete m_pLoader;
    stopAsyncCallback();
    releaseIfSet(m_pTextures);
}

CCTextureCache* CCTextureCache::sharedTextureCache()
{
    if (!s_sharedTextureCache) {
        s_sharedTextureCache = new CCTextureCache();
    }
    return s_sharedTextureCache;
}

void CCTextureCache::purgeSharedTextureCache()
{
    if (!s_sharedTextureCache) {
        return;
    }
    CCTextureCache* cache = s_sharedTextureCache;
    s_sharedTextureCache = nullptr;
    // The scheduler holds the cache while the callback is scheduled.
    cache->stopAsyncCallback();
    cache->release();
}

// ---- Adding textures: image files, PVR, ETC, decoded images

CCImage::EImageFormat CCTextureCache::imageFormatForPath(const std::string& path)
{
    const std::string lower = toLower(path);
    if (contains(lower, ".png")) {
        return CCImage::kFmtPng;
    }
    if (contains(lower, ".jpg") || contains(lower, ".jpeg")) {
        return CCImage::kFmtJpg;
    }
    if (contains(lower, ".tif")) {
        return CCImage::kFmtTiff;
    }
    if (contains(lower, ".webp")) {
        return CCImage::kFmtWebp;
    }
    return CCImage::kFmtUnKnown;
}

CCTexture2D* CCTextureCache::cachedTexture(const std::string& key) const
{
    return static_cast<CCTexture2D*>(m_pTextures->objectForKey(key));
}

CCTexture2D* CCTextureCache::addImage(const char* path)
{
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
    if (fullPath.empty()) {
        return nullptr;
    }
    if (CCTexture2D* texture = cachedTexture(fullPath)) {
        return texture;
    }
    const std::string lower = toLower(fullPath);
    if (contains(lower, ".pvr")) {
        return addPVRImage(fullPath.c_str());
    }
    if (contains(lower, ".pkm")) {
        return addETCImage(fullPath.c_str());
    }
    return addDecodedImage(fullPath, imageFormatForPath(fullPath));
}

CCTexture2D* CCTextureCache::addDecodedImage(const std::string& fullPath,
                                             CCImage::EImageFormat format)
{
    CCImage* image = takePreparedImage(fullPath);
    if (image == nullptr) {
        image = new CCImage();
        if (!image->initWithImageFile(fullPath.c_str(), format)) {
            image->release();
            return nullptr;
        }
    }
    CCTexture2D* texture = textureFromImage(image, fullPath);
    image->release();
    if (s_imageListener) {
        s_imageListener(fullPath);
    }
    return texture;
}

void CCTextureCache::prepareImages(const std::vector<std::string>& fullPaths)
{
    for (const std::string& fullPath : fullPaths) {
        const CCImage::EImageFormat format = imageFormatForPath(fullPath);
        if (format == CCImage::kFmtUnKnown || cachedTexture(fullPath) != nullptr ||
            m_preparedImages.count(fullPath) != 0) {
            continue;
        }
        m_preparedImages[fullPath] =
            std::async(std::launch::async, decodeImageFile, fullPath, format);
    }
}

CCImage* CCTextureCache::takePreparedImage(const std::string& fullPath)
{
    const auto found = m_preparedImages.find(fullPath);
    if (found == m_preparedImages.end()) {
        return nullptr;
    }
    CCImage* image = found->second.get();
    m_preparedImages.erase(found);
    return image;
}

void CCTextureCache::dropPreparedImages()
{
    for (auto& [path, decoding] : m_preparedImages) {
        if (CCImage* image = decoding.get()) {
            image->release();
        }
    }
    m_preparedImages.clear();
}

void CCTextureCache::setImageListener(std::function<void(const std::string&)> listener)
{
    s_imageListener = std::move(listener);
}

CCTexture2D* CCTextureCache::textureFromImage(CCImage* image, const std::string& key)
{
    CCTexture2D* texture = new CCTexture2D();
    if (texture->initWithImage(image)) {
        m_pTextures->setObject(texture, key);
        texture->release();
    } else {
        // Too large for a texture: the caller gets an empty one that is not kept.
        texture->autorelease();
    }
    return texture;
}

CCTexture2D* CCTextureCache::addPVRImage(const char* path)
{
    return addFileTexture(path, loadPVR);
}

CCTexture2D* CCTextureCache::addETCImage(const char* path)
{
    return addFileTexture(path, loadETC);
}

CCTexture2D* CCTextureCache::addFileTexture(const char* path, TextureFileLoader loader)
{
    if (!path) {
        return nullptr;
    }
    if (CCTexture2D* texture = cachedTexture(path)) {
        return texture;
    }
    CCTexture2D* texture = new CCTexture2D();
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
    if (!loader(texture, fullPath.c_str())) {
        texture->release();
        return nullptr;
    }
    m_pTextures->setObject(texture, path);
    texture->autorelease();
    return texture;
}

CCTexture2D* CCTextureCache::addUIImage(CCImage* image, const char* key)
{
    std::string fullKey;
    if (key) {
        fullKey = CCFileUtils::sharedFileUtils()->fullPathForFilename(key);
        if (CCTexture2D* texture = cachedTexture(fullKey)) {
            return texture;
        }
    }
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithImage(image);
    if (key) {
        m_pTextures->setObject(texture, fullKey);
        texture->autorelease();
    }
    return texture;
}

// ---- Adding textures asynchronously

void CCTextureCache::addImageAsync(const char* path, CCObject* target, SEL_CallFuncO selector)
{
    const std::string fullPath = CCFileUtils::sharedFileUtils()->fullPathForFilename(path);
    if (CCTexture2D* texture = cachedTexture(fullPath)) {
        if (target && selector) {
            (target->*selector)(texture);
        }
        return;
    }
    if (!m_pLoader) {
        m_pLoader = new AsyncLoader();
    }
    if (m_uPendingAsync == 0) {
        m_pAsyncScheduler = CCDirector::sharedDirector()->getScheduler();
        m_pAsyncScheduler->retain();
        m_pAsyncScheduler->scheduleSelector(
            schedule_selector(CCTextureCache::addImageAsyncCallBack), this, 0, false);
    }
    ++m_uPendingAsync;
    if (target) {
        target->retain();
    }
    auto* request = new _AsyncStruct{fullPath, target, selector};
    // The loader thread may not resolve names (the lookup cache is the main thread's), so a
    // name that did not resolve to a file fails here, and is still called back in a frame.
    if (!CCFileUtils::sharedFileUtils()->isAbsolutePath(fullPath)) {
        m_pLoader->pushImage(new _ImageInfo{request, nullptr, CCImage::kFmtUnKnown});
        return;
    }
    m_pLoader->pushRequest(request);
}

void CCTextureCache::addImageAsyncCallBack(float /*delta*/)
{
    _ImageInfo* info = m_pLoader ? m_pLoader->popImage() : nullptr;
    if (!info) {
        return;
    }
    std::unique_ptr<_AsyncStruct> request(info->asyncStruct);
    CCTexture2D* texture = nullptr;
    if (info->image) {
        texture = textureFromImage(info->image, request->filename);
        info->image->release();
    }
    delete info;
    // Settled before the call, which may queue more requests or purge the cache.
    if (--m_uPendingAsync == 0) {
        stopAsyncCallback();
    }
    if (request->target && request->selector) {
        (request->target->*request->selector)(texture);
    }
    if (request->target) {
        request->target->release();
    }
}

void CCTextureCache::stopAsyncCallback()
{
    if (!m_pAsyncScheduler) {
        return;
    }
    CCScheduler* scheduler = m_pAsyncScheduler;
    m_pAsyncScheduler = nullptr;
    scheduler->unscheduleSelector(schedule_selector(CCTextureCache::addImageAsyncCallBack), this);
    scheduler->release();
}

// ---- Lookup and removal

CCTexture2D* CCTextureCache::textureForKey(const char* key)
{
    if (!key) {
        return nullptr;
    }
    return cachedTexture(CCFileUtils::sharedFileUtils()->fullPathForFilename(key));
}

void CCTextureCache::removeTextureForKey(const char* key)
{
    if (!key) {
        return;
    }
    m_pTextures->removeObjectForKey(CCFileUtils::sharedFileUtils()->fullPathForFilename(key));
}

void CCTextureCache::removeAllTextures()
{
    m_pTextures->removeAllObjects();
    dropPreparedImages();
}

void CCTextureCache::removeUnusedTextures()
{
    dropPreparedImages();
    std::vector<std::string> unused;
    CCDictElement* element = nullptr;
    CCDICT_FOREACH(m_pTextures, element)
    {
        if (element->getObject()->retainCount() == 1) {
            unused.emplace_back(element->getStrKey());
        }
    }
    for (const std::string& key : unused) {
        m_pTextures->removeObjectForKey(key);
    }
}

// The game calls it on state changes; this build has no texture report to show.
void CCTextureCache::dumpCachedTextureInfo() {}

unsigned int CCTextureCache::getTextureCount() const
{
    return m_pTextures->count();
}

// ---- CCTextureETC

bool CCTextureETC::initWithFile(const char* /*file*/)
{
    return false;
}

}  // namespace engine
