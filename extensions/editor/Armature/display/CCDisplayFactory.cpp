/*
 * Builds, rebuilds and refreshes the node a bone shows for each of its displays, with one branch
 * per display kind: sprite skins, child armatures and particle systems. Each add* method copies
 * the incoming display data into a fresh record of the matching kind, stores it on the
 * CCDecorativeDisplay and calls the matching create*, which makes the node from that stored
 * record. createDisplay reruns only that second step for a display that already has its data.
 * updateDisplay advances or re-places the bone's current render node each step and, when the bone
 * is dirty, moves the current display's outline detector with it.
 */
#include "extensions/editor/Armature/display/CCDisplayFactory.h"

#include "engine/particle_nodes/CCParticleSystemQuad.h"
#include "engine/platform/CCCommon.h"
#include "engine/support/CCMissingAssets.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/CCBone.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/display/CCDecorativeDisplay.h"
#include "extensions/editor/Armature/display/CCDisplayManager.h"
#include "extensions/editor/Armature/display/CCSkin.h"
#include "extensions/editor/Armature/physics/CCColliderDetector.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"
#include "extensions/editor/Armature/utils/CCTransformHelp.h"

namespace engine {
namespace extension {

namespace {

// Armature data at or above this version gives each sprite its own skin transform; older data, or
// an armature without data, places the sprite by the bone's rest transform.
const float kVersionCombined = 0.3f;

// The name without everything from its last ".".
std::string textureNameOf(const std::string& displayName)
{
    // Example: "hero/arm.png" gives "hero/arm" and "a.b.png" gives "a.b"; the search covers the
    // whole path, so "dir.v/arm" gives "dir".
    const size_t dot = displayName.rfind('.');
    return dot == std::string::npos ? displayName : displayName.substr(0, dot);
}

}  // namespace

std::string CCDisplayFactory::pictureNameOf(const std::string& displayName)
{
    const std::string texture = textureNameOf(displayName);
    // "arm" and "arm.png" both give "arm.png"; an empty name or ".png" gives an empty string,
    // which createSpriteDisplay turns into a blank skin.
    return texture.empty() ? std::string() : texture + ".png";
}

// ---- by kind

void CCDisplayFactory::addDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay,
                                  CCDisplayData* displayData)
{
    // An unknown type does nothing, leaving the decorative display without data or node.
    switch (displayData->displayType) {
        case CS_DISPLAY_SPRITE:
            addSpriteDisplay(bone, decoDisplay, displayData);
            break;
        case CS_DISPLAY_ARMATURE:
            addArmatureDisplay(bone, decoDisplay, displayData);
            break;
        case CS_DISPLAY_PARTICLE:
            addParticleDisplay(bone, decoDisplay, displayData);
            break;
        default:
            break;
    }
}

void CCDisplayFactory::createDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay)
{
    // The display must already hold its data; its pointer is used without a check.
    switch (decoDisplay->getDisplayData()->displayType) {
        case CS_DISPLAY_SPRITE:
            createSpriteDisplay(bone, decoDisplay);
            break;
        case CS_DISPLAY_ARMATURE:
            createArmatureDisplay(bone, decoDisplay);
            break;
        case CS_DISPLAY_PARTICLE:
            createParticleDisplay(bone, decoDisplay);
            break;
        default:
            break;
    }
}

void CCDisplayFactory::updateDisplay(CCBone* bone, float dt, bool dirty)
{
    CCNode* display = bone->getDisplayRenderNode();
    // Without a render node the collider update below is also skipped.
    if (display == nullptr) {
        return;
    }
    switch (bone->getDisplayRenderNodeType()) {
        case CS_DISPLAY_SPRITE:
            // The skin is re-placed only when the bone's transform changed, whereas the child
            // armature below is sorted and advanced on every call.
            if (dirty) {
                static_cast<CCSkin*>(display)->updateArmatureTransform();
            }
            break;
        case CS_DISPLAY_ARMATURE: {
            auto* armature = static_cast<CCArmature*>(display);
            armature->sortAllChildren();
            armature->update(dt);
            break;
        }
        case CS_DISPLAY_PARTICLE:
            updateParticleDisplay(bone, static_cast<CCParticleSystem*>(display), dt);
            break;
        default:
            // A render node of any other type just takes the bone's transform within the armature
            // as an additional transform.
            display->setAdditionalTransform(bone->nodeToArmatureTransform());
            break;
    }

    CCDecorativeDisplay* current = bone->getDisplayManager()->getCurrentDecorativeDisplay();
    if (dirty && current != nullptr && current->getColliderDetector() != nullptr) {
        // The outlines are measured from the picture's anchor point.
        CCAffineTransform t = display->nodeToParentTransform();
        const CCPoint anchor = CCPointApplyAffineTransform(display->getAnchorPointInPoints(), t);
        t.tx = anchor.x;
        t.ty = anchor.y;
        CCArmature* armature = bone->getArmature();
        if (armature != nullptr) {
            // Adding the armature's own transform puts the outlines in the armature's parent
            // space.
            t = CCAffineTransformConcat(t, armature->nodeToParentTransform());
        }
        current->getColliderDetector()->updateTransform(t);
    }
}

// ---- pictures

void CCDisplayFactory::addSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay,
                                        CCDisplayData* displayData)
{
    CCSpriteDisplayData* data = CCSpriteDisplayData::create();
    data->copy(displayData);
    decoDisplay->setDisplayData(data);
    createSpriteDisplay(bone, decoDisplay);
}

void CCDisplayFactory::createSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay)
{
    auto* displayData = static_cast<CCSpriteDisplayData*>(decoDisplay->getDisplayData());
    const std::string picture = pictureNameOf(displayData->displayName);
    // A missing frame makes createWithSpriteFrameName give null, which is reported below.
    CCSkin* skin =
        picture.empty() ? CCSkin::create() : CCSkin::createWithSpriteFrameName(picture.c_str());
    // Set before the null check, so a failed lookup also drops the previously shown node.
    decoDisplay->setDisplay(skin);
    if (skin == nullptr) {
        CCArmature* armature = bone->getArmature();
        ccReportMissingAsset("sprite frame", picture.c_str(),
                             "bone \"" + bone->getName() + "\" of armature \"" +
                                 (armature ? armature->getName() : std::string()) + "\"");
        return;
    }
    skin->setBone(bone);
    initSpriteDisplay(bone, decoDisplay, displayData->displayName.c_str(), skin);
    CCArmature* armature = bone->getArmature();
    if (armature != nullptr) {
        const bool combined = armature->getArmatureData() != nullptr &&
                              armature->getArmatureData()->dataVersion >= kVersionCombined;
        if (combined) {
            skin->setSkinData(displayData->skinData);
        } else {
            skin->setSkinData(*bone->getBoneData());
        }
    }
}

void CCDisplayFactory::initSpriteDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay,
                                         const char* displayName, CCSkin* skin)
{
    // The texture data is looked up by the name without its extension: "arm.png" looks up "arm".
    // Without texture data the skin keeps its default anchor and no detector is set.
    const std::string texture = textureNameOf(displayName != nullptr ? displayName : "");
    CCTextureData* textureData =
        CCArmatureDataManager::sharedArmatureDataManager()->getTextureData(texture.c_str());
    if (textureData == nullptr) {
        return;
    }
    skin->setAnchorPoint(CCPoint(textureData->pivotX, textureData->pivotY));
    // A detector is made only when the image has at least one outline.
    if (textureData->contourDataList != nullptr && textureData->contourDataList->count() > 0) {
        CCColliderDetector* detector = CCColliderDetector::create(bone);
        detector->addContourDataList(textureData->contourDataList);
        decoDisplay->setColliderDetector(detector);
    }
}

// ---- child armatures

void CCDisplayFactory::addArmatureDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay,
                                          CCDisplayData* displayData)
{
    CCArmatureDisplayData* data = CCArmatureDisplayData::create();
    data->copy(displayData);
    decoDisplay->setDisplayData(data);
    createArmatureDisplay(bone, decoDisplay);
}

void CCDisplayFactory::createArmatureDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay)
{
    const std::string& name = decoDisplay->getDisplayData()->displayName;
    // An armature that shows itself, directly or further down, would be built for ever.
    for (CCBone* ancestor = bone; ancestor != nullptr;) {
        CCArmature* owner = ancestor->getArmature();
        if (owner == nullptr) {
            break;
        }
        if (owner->getName() == name) {
            CCLog("armature \"%s\" shows itself as a child armature: display not made",
                  name.c_str());
            decoDisplay->setDisplay(nullptr);
            return;
        }
        ancestor = owner->getParentBone();
    }
    // The bone is passed as the new armature's parent bone, which the loop above follows on later
    // builds.
    decoDisplay->setDisplay(CCArmature::create(name.c_str(), bone));
}

// ---- particles

void CCDisplayFactory::addParticleDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay,
                                          CCDisplayData* displayData)
{
    CCParticleDisplayData* data = CCParticleDisplayData::create();
    data->copy(displayData);
    decoDisplay->setDisplayData(data);
    createParticleDisplay(bone, decoDisplay);
}

void CCDisplayFactory::createParticleDisplay(CCBone* bone, CCDecorativeDisplay* decoDisplay)
{
    CCParticleSystemQuad* particles =
        CCParticleSystemQuad::create(decoDisplay->getDisplayData()->displayName.c_str());
    // A file that fails to load leaves the display null, replacing any earlier node.
    if (particles != nullptr) {
        particles->removeFromParent();
        // The armature places and draws it without holding it as a child.
        particles->setParent(bone->getArmature());
    }
    decoDisplay->setDisplay(particles);
}

void CCDisplayFactory::updateParticleDisplay(CCBone* bone, CCParticleSystem* particles, float dt)
{
    CCBaseData node;
    // Only position and scale are taken from the bone's transform; the particle system's rotation
    // and skew are left as they are.
    CCTransformHelp::matrixToNode(bone->nodeToArmatureTransform(), node);
    particles->setPosition(CCPoint(node.x, node.y));
    particles->setScaleX(node.scaleX);
    particles->setScaleY(node.scaleY);
    // The particle system is advanced here by the armature's dt on every call, whether or not the
    // bone moved.
    particles->update(dt);
}

}  // namespace extension
}  // namespace engine
