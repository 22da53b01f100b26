#ifndef EXTENSIONS_EDITOR_ARMATURE_UTILS_CCSPRITEFRAMECACHEHELPER_H
#define EXTENSIONS_EDITOR_ARMATURE_UTILS_CCSPRITEFRAMECACHEHELPER_H

namespace engine {
namespace extension {

// The one way the armature data manager loads sprite sheets into the sprite frame cache.
class CCSpriteFrameCacheHelper {
public:
    static CCSpriteFrameCacheHelper* sharedSpriteFrameCacheHelper();
    static void purge();

    // A sheet already loaded is not loaded again.
    void addSpriteFrameFromFile(const char* plistPath, const char* imagePath);

private:
    CCSpriteFrameCacheHelper() = default;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ARMATURE_UTILS_CCSPRITEFRAMECACHEHELPER_H
