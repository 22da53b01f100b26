#ifndef EXTENSIONS_EDITOR_GUI_PICTURERENDERER_H
#define EXTENSIONS_EDITOR_GUI_PICTURERENDERER_H

// What the leaf widgets share about the nodes that draw them: a picture renderer is a plain
// sprite, or a nine-slice sprite while the widget's nine-slice mode is on; and every renderer is
// stretched to the widget's size the same way.

#include "extensions/editor/GUI/Widget.h"

namespace engine {
namespace ui {

// An empty sprite, or an empty nine-slice sprite; autoreleased.
CCNode* createPictureRenderer(bool scale9);

// Shows the image file or sprite frame in a renderer made by createPictureRenderer. A null or
// empty name, or a type that is neither, loads nothing; a picture that cannot be loaded leaves
// the renderer as it was (the engine's loader says why; a sprite frame the cache lacks is logged
// once as asked for by the owner widget).
void loadPicture(CCNode* renderer, bool scale9, const char* name, TextureResType type,
                 const Widget* owner);

// Only a nine-slice renderer has insets or a preferred size; a sprite ignores both.
void setPictureCapInsets(CCNode* renderer, bool scale9, const CCRect& insets);
void setPicturePreferredSize(CCNode* renderer, bool scale9, const CCSize& size);

// A sprite mirrors its own picture; a nine-slice sprite has no flip of its own, so it is mirrored
// by a scale of exactly -1 on that axis.
void flipPictureX(CCNode* renderer, bool scale9, bool flipped);
void flipPictureY(CCNode* renderer, bool scale9, bool flipped);

// Scales the renderer so that its content fills the size and returns true, with the scale in
// `scale` when given. A renderer without content (no picture, no text) cannot be stretched: it
// goes back to scale 1 and false is returned, so nothing is divided by zero.
bool stretchRendererToSize(CCNode* renderer, const CCSize& size, CCPoint* scale = nullptr);

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_PICTURERENDERER_H
