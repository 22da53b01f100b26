#ifndef EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCDISPLAYFACTORY_H
#define EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCDISPLAYFACTORY_H

#include <string>

namespace engine {

class CCNode;
class CCParticleSystem;

namespace extension {

class CCBone;
class CCDecorativeDisplay;
class CCDisplayData;
class CCSkin;

// Makes the display nodes of a bone from display data and keeps them placed as the bone moves.
class CCDisplayFactory {
public:
    // Stores a copy of the data in the entry and makes its node.
    static void addDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay,
                           CCDisplayData* displayData);
    // Makes the node of an entry that has its data already.
    static void createDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    static void updateDisplay(CCBone* bone, float dt, bool dirty);

    static void addSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay,
                                 CCDisplayData* displayData);
    static void createSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    static void initSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay,
                                  const char* displayName, CCSkin* skin);

    static void addArmatureDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay,
                                   CCDisplayData* displayData);
    static void createArmatureDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);

    static void addParticleDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay,
                                   CCDisplayData* displayData);
    static void createParticleDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay);
    // Follows the bone's position and scale, not its rotation.
    static void updateParticleDisplay(CCBone* bone, CCParticleSystem* particles, float dt);

    // The picture name a display name stands for: its extension, if any, becomes ".png"; empty
    // when nothing is left before the extension.
    static std::string pictureNameOf(const std::string& displayName);
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCDISPLAYFACTORY_H
