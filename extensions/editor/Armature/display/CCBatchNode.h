#ifndef EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCBATCHNODE_H
#define EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCBATCHNODE_H

#include "engine/base_nodes/CCNode.h"

namespace engine {
namespace extension {

// A node that would draw several armatures together. Nothing makes one: an armature keeps the
// reference for callers, and draws its own bones whatever it holds.
class CCBatchNode : public CCNode {};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCBATCHNODE_H
