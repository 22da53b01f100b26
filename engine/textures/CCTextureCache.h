#ifndef ENGINE_TEXTURES_CCTEXTURECACHE_H
#define ENGINE_TEXTURES_CCTEXTURECACHE_H

#include <functional>
#include <future>
#include <map>
#include <string>
#include <vector>

#include "engine/cocoa/CCObject.h"
#include "engine/platform/CCImage.h"

namespace engine {

class CCDictionary;
class CCScheduler;
class CCTexture2D;

// A callback taking one object: the asynchronous texture callback receives the texture.
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);
#define callfuncO_selector(_SELECTOR) static_cast<engine::SEL_CallFuncO>(&_SELECTOR)

// The process-wide store of textures, keyed by full file path: one file loads once. Images can
// also be decoded on a loader thread; a callback on the main thread then turns one decoded image
// per frame into a texture and hands it to the requester.
//
// Textures it returns belong to the cache; a caller that keeps one retains it.
class CCTextureCache : public CCObject {
public:
    CCTextureCache();
    ~CCTextureCache() override;

    static CCTextureCache* sharedTextureCache();
    // Stops and joins the loader thread and releases every texture only the cache holds.
    static void purgeSharedTextureCache();

    // Null when the name resolves to nothing or the file cannot be read or decoded. An image
    // too large for a texture gives an uncached, autoreleased texture that holds no pixels.
    CCTexture2D* addImage(const char* path);
    // Starts decoding the image files (full paths), each on a thread of its own, while the
    // caller goes on: at start, while the window opens. addImage of one of them then takes its
    // pixels, waiting for them if need be, and only makes the texture. A prepared image nobody
    // asks for is dropped with the textures (removeAllTextures, removeUnusedTextures) or the
    // cache.
    void prepareImages(const std::vector<std::string>& fullPaths);
    // Told, on the main thread, the full path of each image file addImage turns into a texture
    // (kept across purges of the cache; an empty function stops it).
    static void setImageListener(std::function<void(const std::string&)> listener);
    // Calls the selector on the target with the texture on the main thread, at once when the
    // file is cached and otherwise in a later frame, one texture a frame, in request order. A
    // request that cannot be read or decoded is called back with null. The target is retained
    // until then.
    void addImageAsync(const char* path, CCObject* target, SEL_CallFuncO selector);
    // With a key: the texture cached under the key's full path, or a new one made from the image
    // and cached (autoreleased). Without a key: a new uncached texture the caller owns.
    CCTexture2D* addUIImage(CCImage* image, const char* key);
    CCTexture2D* addPVRImage(const char* path);
    CCTexture2D* addETCImage(const char* path);

    CCTexture2D* textureForKey(const char* key);
    // The texture cached under exactly this key, with no file lookup: for a texture made in
    // memory under a name of its own, which asking the files for would cost a search each time.
    CCTexture2D* cachedTexture(const std::string& key) const;
    void removeTextureForKey(const char* key);
    void removeAllTextures();
    // Drops every texture nothing but the cache holds.
    void removeUnusedTextures();
    // Prints nothing.
    void dumpCachedTextureInfo();

    // Turns one decoded image into a texture and calls its requester back.
    void addImageAsyncCallBack(float delta);

    // Requests queued and not yet called back.
    unsigned int getPendingAsyncCount() const { return m_uPendingAsync; }
    unsigned int getTextureCount() const;

    // Format of an image file by the extension in its name, in any letter case.
    static CCImage::EImageFormat imageFormatForPath(const std::string& path);

private:
    class AsyncLoader;

    CCTextureCache(const CCTextureCache&) = delete;
    CCTextureCache& operator=(const CCTextureCache&) = delete;

    typedef bool (*TextureFileLoader)(CCTexture2D* texture, const char* fullPath);
    CCTexture2D* addFileTexture(const char* path, TextureFileLoader loader);
    CCTexture2D* addDecodedImage(const std::string& fullPath, CCImage::EImageFormat format);
    // The image prepared for the path, handed over (null when none was, or it failed).
    CCImage* takePreparedImage(const std::string& fullPath);
    void dropPreparedImages();
    // A texture made from a decoded image, kept under the key when the image fits a texture.
    CCTexture2D* textureFromImage(CCImage* image, const std::string& key);
    void stopAsyncCallback();

    CCDictionary* m_pTextures;
    AsyncLoader* m_pLoader;
    unsigned int m_uPendingAsync;
    // Where the per-frame callback runs while requests are pending; retained then.
    CCScheduler* m_pAsyncScheduler;
    std::map<std::string, std::future<CCImage*>> m_preparedImages;
};

// Loader of ETC textures: this platform has none, so every file is refused.
class CCTextureETC : public CCObject {
public:
    CCTextureETC() = default;

    bool initWithFile(const char* file);
    unsigned int getName() const { return m_uName; }
    unsigned int getWidth() const { return m_uWidth; }
    unsigned int getHeight() const { return m_uHeight; }

private:
    unsigned int m_uName = 0;
    unsigned int m_uWidth = 0;
    unsigned int m_uHeight = 0;
};

}  // namespace engine

#endif  // ENGINE_TEXTURES_CCTEXTURECACHE_H
