#ifndef CLASSES_UI_BABEL_BABELTOKENPARTS_H
#define CLASSES_UI_BABEL_BABELTOKENPARTS_H

// What the tower's tokens share: the touch group their parts sit in, a figure dressed with a
// hero's picture, and the grey of a fallen figure.

namespace engine {
class CCNode;
namespace extension {
class CCArmature;
}
namespace ui {
class TouchGroup;
}
}  // namespace engine

namespace babeltokens {

// A touch group added to the token under the tag; it takes no touches, so a floor full of
// tokens never stands between the finger and the screen's buttons. Null when none can be made.
engine::ui::TouchGroup* AddPartsGroup(engine::CCNode* token, int tag);
// Puts the sprite frame on the armature's bone as a new display and shows it; a missing bone or
// an empty frame name leaves the armature as it is.
void DressBone(engine::extension::CCArmature* armature, const char* bone, const char* frame);
// Draws the armature and everything its bones show in grey.
void MakeGrey(engine::extension::CCArmature* armature);
bool IsGrey(const engine::extension::CCArmature* armature);

}  // namespace babeltokens

#endif
