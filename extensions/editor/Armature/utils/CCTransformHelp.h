#ifndef EXTENSIONS_EDITOR_ARMATURE_UTILS_CCTRANSFORMHELP_H
#define EXTENSIONS_EDITOR_ARMATURE_UTILS_CCTRANSFORMHELP_H

#include "engine/cocoa/CCAffineTransform.h"

namespace engine {
namespace extension {

class CCBaseData;

// Converts between the decomposed values of a node (position, skews, scales) and an affine
// matrix, and adds or takes such values apart. Z order, tween rotation and colour are never
// touched.
class CCTransformHelp {
public:
    static void nodeToMatrix(const CCBaseData& node, CCAffineTransform& matrix);
    static void matrixToNode(const CCAffineTransform& matrix, CCBaseData& node);
    // Re-expresses a node given in the parent's space relative to the parent. A parent whose
    // matrix cannot be inverted (a scale of 0) leaves the node as it is.
    static void transformFromParent(CCBaseData& node, const CCBaseData& parentNode);
    static void nodeConcat(CCBaseData& target, const CCBaseData& source);
    static void nodeSub(CCBaseData& target, const CCBaseData& source);
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ARMATURE_UTILS_CCTRANSFORMHELP_H
