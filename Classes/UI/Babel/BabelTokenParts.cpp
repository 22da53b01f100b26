/*
 * Gives tower tokens the parts they share. It hangs a touch group on a token under a tag with
 * touches off. It pushes a sprite frame onto an armature bone as a new display and shows it. It
 * also greys an armature and the nodes its bones show. IsGrey checks only the armature's own
 * program against the cached grey one, so it reads true after MakeGrey until something sets
 * another program on the armature.
 */
#include "Classes/UI/Babel/BabelTokenParts.h"

#include "engine/cocoa/CCDictionary.h"
#include "engine/shaders/CCShaderCache.h"
#include "extensions/editor/Armature/CCArmature.h"
#include "extensions/editor/Armature/CCBone.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/display/CCDisplayManager.h"
#include "extensions/editor/GUI/TouchGroup.h"

namespace babeltokens {

namespace {

engine::CCGLProgram* greyProgram()
{
    // The grey program comes from the shared shader cache on every call, so MakeGrey and IsGrey
    // compare against the same cached pointer.
    return engine::CCShaderCache::sharedShaderCache()->programForKey(
        engine::kCCShader_PositionTextureGray);
}

}  // namespace

engine::ui::TouchGroup* AddPartsGroup(engine::CCNode* token, int tag)
{
    engine::ui::TouchGroup* group = engine::ui::TouchGroup::create();
    if (group == nullptr) {
        return nullptr;
    }
    group->setTouchEnabled(false);
    token->addChild(group, 0, tag);
    return group;
}

void DressBone(engine::extension::CCArmature* armature, const char* bone, const char* frame)
{
    // A null armature is handled like a missing bone: nothing changes.
    engine::extension::CCBone* target = armature != nullptr ? armature->getBone(bone) : nullptr;
    if (target == nullptr || frame == nullptr || frame[0] == '\0') {
        return;
    }
    engine::extension::CCSpriteDisplayData* display =
        engine::extension::CCSpriteDisplayData::create();
    display->displayName = frame;
    // The index is the current count of decorative displays, so the new display is appended after
    // the existing ones and then shown; a bone holding two displays gets the frame at index 2.
    const int index =
        static_cast<int>(target->getDisplayManager()->getDecorativeDisplayList()->count());
    target->addDisplay(display, index);
    target->changeDisplayByIndex(index, true);
}

void MakeGrey(engine::extension::CCArmature* armature)
{
    engine::CCGLProgram* grey = greyProgram();
    if (armature == nullptr || grey == nullptr) {
        return;
    }
    armature->setShaderProgram(grey);
    engine::CCDictionary* bones = armature->getBoneDic();
    engine::CCDictElement* element = nullptr;
    // Only the node each bone shows right now is greyed; a display switched in afterwards keeps
    // whatever program it has.
    CCDICT_FOREACH(bones, element)
    {
        auto* bone = static_cast<engine::extension::CCBone*>(element->getObject());
        if (engine::CCNode* shown = bone->getDisplayRenderNode()) {
            shown->setShaderProgram(grey);
        }
    }
}

bool IsGrey(const engine::extension::CCArmature* armature)
{
    auto* node = const_cast<engine::extension::CCArmature*>(armature);
    return node != nullptr && node->getShaderProgram() == greyProgram();
}

}  // namespace babeltokens
