/*
 * Exercises CCTextureCache: synchronous loads keyed by name and resolved path, decoder choice,
 * failed and oversized images, textures built from images, removal of textures nothing else holds,
 * pictures prepared ahead of use, and asynchronous loads answered frame by frame. The fixture
 * takes the shared cache and a Receiver whose frame pointer reads the fixture's frameNumber, so
 * each callback records the frame it came on. framesUntil drives the scheduler while the loader
 * thread works, and frameDrawing renders a texture so that frames can be compared. TearDown purges
 * the cache before it checks the receiver's retain count, since pending requests retain the
 * receiver.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/CCScheduler.h"
#include "engine/cocoa/CCAutoreleasePool.h"
#include "engine/cocoa/CCObject.h"
#include "engine/platform/CCImage.h"
#include "engine/sprite_nodes/CCSprite.h"
#include "engine/textures/CCTextureCache.h"
#include "tests/engine/sprite_nodes/SpriteTestSupport.h"

using engine::CCObject;
using engine::CCTexture2D;
using engine::CCTextureCache;
using testing_support::Pixel;

namespace {

// Records every texture it is called back with, and on which frame.
class Receiver : public CCObject {
public:
    // Callback for addImageAsync; the argument is null for a failed load. frame must be set before
    // any callback, as SetUp does.
    void loaded(CCObject* texture)
    {
        textures.push_back(static_cast<CCTexture2D*>(texture));
        frames.push_back(*frame);
    }

    std::vector<CCTexture2D*> textures;
    std::vector<int> frames;
    const int* frame = nullptr;
};

class TextureCacheTest : public sprite_test::SpriteTest {
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        cache = CCTextureCache::sharedTextureCache();
        // Starts with the fixture's own reference; each pending request adds one, and TearDown
        // expects the count back at 1.
        receiver = new Receiver();
        receiver->frame = &frameNumber;
    }

    void TearDown() override
    {
        // The cache goes first: a pending request still holds the receiver.
        CCTextureCache::purgeSharedTextureCache();
        EXPECT_EQ(receiver->retainCount(), 1u) << "requests hold their target until called back";
        receiver->release();
        SpriteTest::TearDown();
    }

    std::string writePicture(const std::string& name, const Pixel& colour = sprite_test::kRed)
    {
        return writePng(name, 2, 2, std::vector<Pixel>(4, colour));
    }

    void request(const std::string& name)
    {
        // Each request retains receiver until its callback runs or the cache is purged; the
        // three-file test sees one extra retain per request.
        cache->addImageAsync(name.c_str(), receiver, callfuncO_selector(Receiver::loaded));
    }

    // Steps frames until the receiver has the given number of callbacks, giving the loader
    // thread a moment between frames; false when that takes too long.
    bool framesUntil(size_t callbacks)
    {
        // At most 2000 rounds of a 1 ms sleep. frameNumber moves before each scheduler update, so
        // a callback delivered in that update records the new frame.
        for (int attempt = 0; attempt < 2000 && receiver->textures.size() < callbacks; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            ++frameNumber;
            director->getScheduler()->update(1.0f / 60);
        }
        return receiver->textures.size() >= callbacks;
    }

    // The frame with the texture drawn at the origin, unscaled.
    std::vector<Pixel> frameDrawing(CCTexture2D* texture)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        engine::CCSprite* sprite = engine::CCSprite::createWithTexture(texture);
        // Anchoring at 0,0 puts the sprite's bottom-left corner at the frame origin.
        sprite->setAnchorPoint(engine::CCPoint(0, 0));
        sprite->visit();
        return gl->readFrame();
    }

    CCTextureCache* cache = nullptr;
    Receiver* receiver = nullptr;
    int frameNumber = 0;
};

TEST_F(TextureCacheTest, SharesOneTexturePerFile)
{
    writePicture("a.png");
    CCTexture2D* first = cache->addImage("a.png");
    ASSERT_NE(first, nullptr);
    // The cache holds the only reference and did not autorelease it, so the texture outlives the
    // current pool.
    EXPECT_EQ(first->retainCount(), 1u) << "the cache holds the only reference";
    EXPECT_EQ(first->autoreleaseCount(), 0u);
    EXPECT_EQ(cache->addImage("a.png"), first);
    // The full path gives the same texture as the short name: entries are found by resolved path.
    EXPECT_EQ(cache->addImage((folder / "a.png").string().c_str()), first);
    EXPECT_EQ(cache->textureForKey("a.png"), first);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

// "pic.png" and "sub/pic.png" both resolve to <folder>/sub/pic.png when <folder>/sub is searched
// first.
TEST_F(TextureCacheTest, TwoNamesForOneFileGiveOneTexture)
{
    writePicture("sub/pic.png");
    engine::CCFileUtils::sharedFileUtils()->setSearchPaths(
        {(folder / "sub").string(), folder.string()});
    CCTexture2D* byShortName = cache->addImage("pic.png");
    ASSERT_NE(byShortName, nullptr);
    EXPECT_EQ(cache->addImage("sub/pic.png"), byShortName);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, ChoosesTheDecoderByExtensionInAnyCase)
{
    writePicture("UPPER.PNG");
    writeBytes("clip.pkm", "PKM 10");
    writeBytes("broken.png", "not a picture");
    // Extension matching ignores case, so UPPER.PNG decodes as a PNG; of all these files only it
    // enters the cache.
    EXPECT_NE(cache->addImage("UPPER.PNG"), nullptr);
    EXPECT_EQ(cache->addImage("clip.pkm"), nullptr) << "this platform has no ETC loader";
    writeBytes("junk.pvr", "not a PVR file");
    EXPECT_EQ(cache->addImage("junk.pvr"), nullptr);
    EXPECT_EQ(cache->addImage("broken.png"), nullptr);
    EXPECT_EQ(cache->addImage("missing.png"), nullptr);
    // A null path gives null.
    EXPECT_EQ(cache->addImage(nullptr), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

// The image decodes but is wider than a texture can be: the caller gets a texture without
// pixels that nothing keeps, and nothing leaks.
TEST_F(TextureCacheTest, AnImageTooLargeForATextureGivesAnAutoreleasedOne)
{
    const int maxSize = engine::CCConfiguration::sharedConfiguration()->getMaxTextureSize();
    ASSERT_GT(maxSize, 0);
    const unsigned int oldMaxSide = engine::CCImage::getMaxImageSide();
    // The image limit is raised so that the decoder accepts a width of maxSize + 1, then restored
    // before any assertion so that a failure does not leave it raised for later tests.
    engine::CCImage::setMaxImageSide(static_cast<unsigned int>(maxSize) + 1);
    writePng("wide.png", maxSize + 1, 1,
             std::vector<Pixel>(static_cast<size_t>(maxSize) + 1, sprite_test::kRed));
    CCTexture2D* texture = cache->addImage("wide.png");
    engine::CCImage::setMaxImageSide(oldMaxSide);
    ASSERT_NE(texture, nullptr);
    // Name 0 means no GL texture was made; the texture is autoreleased once and not cached, so the
    // pool frees it.
    EXPECT_EQ(texture->getName(), 0u);
    EXPECT_EQ(texture->autoreleaseCount(), 1u);
    EXPECT_EQ(cache->textureForKey("wide.png"), nullptr);
}

TEST_F(TextureCacheTest, UIImagesAreCachedByKeyOrOwnedByTheCaller)
{
    engine::CCImage* image = new engine::CCImage();
    unsigned char pixels[16] = {};
    // 16 bytes of zeros: a 2 by 2 image at 8 bits per component, four bytes a pixel.
    image->initWithImageData(pixels, sizeof(pixels), engine::CCImage::kFmtRawData, 2, 2, 8);

    CCTexture2D* keyed = cache->addUIImage(image, "generated");
    ASSERT_NE(keyed, nullptr);
    EXPECT_EQ(cache->textureForKey("generated"), keyed);
    engine::CCImage* other = new engine::CCImage();
    other->initWithImageData(pixels, sizeof(pixels), engine::CCImage::kFmtRawData, 2, 2, 8);
    EXPECT_EQ(cache->addUIImage(other, "generated"), keyed) << "a cached key wins";

    // With a null key the texture belongs to the caller: retain count 1, not autoreleased and not
    // counted by the cache, so the test must release it.
    CCTexture2D* owned = cache->addUIImage(image, nullptr);
    EXPECT_NE(owned, keyed);
    EXPECT_EQ(owned->retainCount(), 1u);
    EXPECT_EQ(owned->autoreleaseCount(), 0u);
    EXPECT_EQ(cache->getTextureCount(), 1u);
    owned->release();
    image->release();
    other->release();
}

TEST_F(TextureCacheTest, RemovesOnlyTexturesNothingElseHolds)
{
    writePicture("held.png");
    writePicture("loose.png");
    engine::CCSprite* sprite = engine::CCSprite::create("held.png");
    ASSERT_NE(sprite, nullptr);
    cache->addImage("loose.png");
    EXPECT_EQ(cache->getTextureCount(), 2u);

    // The sprite holds the texture of held.png, so only loose.png, held by the cache alone, is
    // dropped.
    cache->removeUnusedTextures();
    EXPECT_NE(cache->textureForKey("held.png"), nullptr);
    EXPECT_EQ(cache->textureForKey("loose.png"), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, ASpriteKeepsItsTextureAfterTheCacheDropsIt)
{
    writePicture("kept.png");
    engine::CCSprite* sprite = engine::CCSprite::create("kept.png");
    CCTexture2D* texture = sprite->getTexture();
    // Dropping the entry leaves the sprite's reference as the only one, and the GL name stays
    // valid. A null key is accepted and changes nothing.
    cache->removeTextureForKey("kept.png");
    cache->removeTextureForKey(nullptr);
    EXPECT_EQ(cache->textureForKey("kept.png"), nullptr);
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_EQ(texture->retainCount(), 1u);
    EXPECT_NE(texture->getName(), 0u);

    CCTexture2D* reloaded = cache->addImage("kept.png");
    // The entry is gone, so loading again decodes the file into a new texture.
    EXPECT_NE(reloaded, texture);
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

// A picture of colours and partial transparencies, so that every step of decoding shows.
std::vector<Pixel> shadedPicture(int side)
{
    // Red ramps as x * 255 / side, green is y * 16, blue is 255 - x * y and alpha is x * 17. At
    // side 15 the largest values are 238, 224, 255 and 238, and blue never drops below 59, so
    // every value fits a byte.
    std::vector<Pixel> pixels;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            pixels.push_back({static_cast<uint8_t>(x * 255 / side), static_cast<uint8_t>(y * 16),
                              static_cast<uint8_t>(255 - x * y), static_cast<uint8_t>(x * 17)});
        }
    }
    return pixels;
}

// At start the program decodes the first frame's pictures while the window opens; what it draws
// from them must be what it draws from pictures decoded as they are asked for.
TEST_F(TextureCacheTest, APreparedPictureDrawsEveryPixelAsADecodedOneDoes)
{
    const std::string path = writePng("shaded.png", 15, 15, shadedPicture(15));
    CCTexture2D* decoded = cache->addImage("shaded.png");
    ASSERT_NE(decoded, nullptr);
    const std::vector<Pixel> fromDecoded = frameDrawing(decoded);
    // Empties the cache after the reference frame, so the next addImage must take the prepared
    // picture.
    cache->removeAllTextures();

    std::vector<std::string> told;
    CCTextureCache::setImageListener(
        [&told](const std::string& fullPath) { told.push_back(fullPath); });
    // The path is passed twice, yet the listener is told once and a single texture results.
    cache->prepareImages({path, path});
    CCTexture2D* prepared = cache->addImage("shaded.png");
    // Cleared before any assertion, so that no later test keeps a listener that captures this
    // test's local vector.
    CCTextureCache::setImageListener(nullptr);
    ASSERT_NE(prepared, nullptr);
    EXPECT_EQ(cache->getTextureCount(), 1u);
    EXPECT_EQ(told, std::vector<std::string>{path});
    EXPECT_TRUE(frameDrawing(prepared) == fromDecoded);
    // Once made, the texture is returned for the name like any cached one.
    EXPECT_EQ(cache->addImage("shaded.png"), prepared);
}

TEST_F(TextureCacheTest, APictureThatCouldNotBePreparedIsReadWhenAskedFor)
{
    const std::string path = (folder / "late.png").string();
    // late.png does not exist yet and notes.txt is not a picture, so neither can be prepared.
    cache->prepareImages({path, (folder / "notes.txt").string()});
    EXPECT_EQ(cache->addImage(path.c_str()), nullptr);
    // Writing the file after the failed attempt shows that the failure is not remembered: the next
    // addImage reads it.
    writePicture("late.png", sprite_test::kGreen);
    CCTexture2D* texture = cache->addImage("late.png");
    ASSERT_NE(texture, nullptr);
    // The 2 by 2 green picture covers the frame's first pixel.
    EXPECT_TRUE(frameDrawing(texture)[0] == sprite_test::kGreen);
}

TEST_F(TextureCacheTest, PreparedPicturesNobodyAskedForGoWithTheTexturesOrTheCache)
{
    // Taken before the pictures are written, so every object the preparation makes must be gone at
    // each check.
    const unsigned int objectsBefore = CCObject::liveObjectCount();
    const std::vector<std::string> pictures = {writePicture("unused.png"),
                                               writePicture("other.png")};
    cache->prepareImages(pictures);
    // Purging destroys the cache, and sharedTextureCache then makes a new one, so the pointer is
    // fetched again.
    CCTextureCache::purgeSharedTextureCache();
    cache = CCTextureCache::sharedTextureCache();
    EXPECT_EQ(CCObject::liveObjectCount(), objectsBefore);

    // As on the way to the hub, where the textures of the screens before are let go.
    cache->prepareImages(pictures);
    cache->removeUnusedTextures();
    EXPECT_EQ(CCObject::liveObjectCount(), objectsBefore);
    cache->prepareImages(pictures);
    cache->removeAllTextures();
    EXPECT_EQ(CCObject::liveObjectCount(), objectsBefore);
}

TEST_F(TextureCacheTest, ACachedFileIsCalledBackBeforeTheRequestReturns)
{
    writePicture("ready.png");
    CCTexture2D* texture = cache->addImage("ready.png");
    // Already cached: the callback runs inside addImageAsync, nothing stays pending, and the
    // receiver is not retained.
    request("ready.png");
    ASSERT_EQ(receiver->textures.size(), 1u);
    EXPECT_EQ(receiver->textures[0], texture);
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u);
    EXPECT_EQ(receiver->retainCount(), 1u);
}

// One texture a frame, in request order, whatever the loader thread has ready.
TEST_F(TextureCacheTest, LoadsThreeFilesOnThreeFramesInOrder)
{
    // two.jpg.png loads as a PNG: only the last extension counts.
    const std::vector<std::string> names = {"one.png", "two.jpg.png", "three.png"};
    for (const std::string& name : names) {
        writePicture(name);
    }
    for (const std::string& name : names) {
        request(name);
    }
    // The fixture's reference plus one per pending request.
    EXPECT_EQ(receiver->retainCount(), 4u);
    EXPECT_EQ(cache->getPendingAsyncCount(), 3u);
    // Time for all three to decode, so that the frames, not the thread, set the pace.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(framesUntil(3));

    // Strictly increasing frames: never two callbacks in one frame, and the callbacks come in
    // request order.
    EXPECT_LT(receiver->frames[0], receiver->frames[1]);
    EXPECT_LT(receiver->frames[1], receiver->frames[2]);
    for (size_t i = 0; i < names.size(); ++i) {
        ASSERT_NE(receiver->textures[i], nullptr);
        EXPECT_EQ(cache->textureForKey(names[i].c_str()), receiver->textures[i]) << names[i];
    }
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u);
    EXPECT_EQ(receiver->retainCount(), 1u);
}

// Every request is answered, so that a loading screen counting callbacks finishes.
TEST_F(TextureCacheTest, AFailedRequestIsCalledBackWithNull)
{
    writePicture("UPPER.JPG.PNG");
    writePicture("Mixed.Png");
    writeBytes("broken.png", "not a picture");
    writeBytes("notes.txt", "text");
    // Three fail (undecodable, absent, not an image type) and two succeed whatever the case of
    // their extensions; each is answered, in request order.
    const std::vector<std::string> names = {"broken.png", "missing.png", "notes.txt", "Mixed.Png",
                                            "UPPER.JPG.PNG"};
    for (const std::string& name : names) {
        request(name);
    }
    ASSERT_TRUE(framesUntil(names.size()));
    EXPECT_EQ(receiver->textures[0], nullptr);
    EXPECT_EQ(receiver->textures[1], nullptr);
    EXPECT_EQ(receiver->textures[2], nullptr);
    EXPECT_NE(receiver->textures[3], nullptr);
    EXPECT_NE(receiver->textures[4], nullptr);
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u);
    EXPECT_EQ(receiver->retainCount(), 1u);
    // Only the two successes enter the cache.
    EXPECT_EQ(cache->getTextureCount(), 2u);

    // The per-frame callback is gone: further frames call nothing.
    const size_t callbacks = receiver->textures.size();
    director->getScheduler()->update(1.0f / 60);
    EXPECT_EQ(receiver->textures.size(), callbacks);
}

// The loader decodes an image wider than a texture can be: the callback gets a texture without
// pixels, as addImage does, and the cache keeps nothing under the name.
TEST_F(TextureCacheTest, AnAsyncImageTooLargeForATextureIsNotKept)
{
    const int maxSize = engine::CCConfiguration::sharedConfiguration()->getMaxTextureSize();
    ASSERT_GT(maxSize, 0);
    const unsigned int oldMaxSide = engine::CCImage::getMaxImageSide();
    engine::CCImage::setMaxImageSide(static_cast<unsigned int>(maxSize) + 1);
    writePng("wide.png", maxSize + 1, 1,
             std::vector<Pixel>(static_cast<size_t>(maxSize) + 1, sprite_test::kRed));
    request("wide.png");
    // Decoding happens on the loader thread while the frames run, so the raised limit is restored
    // only once the callback has come.
    const bool answered = framesUntil(1);
    engine::CCImage::setMaxImageSide(oldMaxSide);
    ASSERT_TRUE(answered);
    ASSERT_NE(receiver->textures[0], nullptr);
    EXPECT_EQ(receiver->textures[0]->getName(), 0u);
    EXPECT_EQ(cache->textureForKey("wide.png"), nullptr);
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, ARequestWithoutATargetStillLoads)
{
    writePicture("quiet.png");
    // No target and no selector: nothing is called back, so the loop waits on the pending count
    // instead of the receiver.
    cache->addImageAsync("quiet.png", nullptr, nullptr);
    for (int attempt = 0; attempt < 2000 && cache->getPendingAsyncCount() > 0; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        director->getScheduler()->update(1.0f / 60);
    }
    EXPECT_EQ(cache->getPendingAsyncCount(), 0u);
    EXPECT_NE(cache->textureForKey("quiet.png"), nullptr);
}

// Purging with requests in flight joins the thread and lets go of the targets (TearDown checks
// the receiver's count).
TEST_F(TextureCacheTest, PurgingWithRequestsPendingReleasesTheirTargets)
{
    for (int i = 0; i < 6; ++i) {
        const std::string name = "pending" + std::to_string(i) + ".png";
        writePicture(name);
        request(name);
    }
    // Purging right after the requests: none is answered, every retain on the receiver is dropped,
    // and a later frame calls nothing.
    CCTextureCache::purgeSharedTextureCache();
    EXPECT_EQ(receiver->retainCount(), 1u);
    EXPECT_TRUE(receiver->textures.empty());
    director->getScheduler()->update(1.0f / 60);
    EXPECT_TRUE(receiver->textures.empty());
}

}  // namespace
