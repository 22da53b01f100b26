/*
 * Converts a node's decomposed values to an affine matrix and back, and re-expresses a node
 * relative to a parent through the parent's inverse matrix. nodeToMatrix builds the linear part
 * from scales and skews, and matrixToNode recovers them from the angles and lengths of the matrix
 * columns. transformFromParent chains the two, while nodeConcat and nodeSub add or subtract each
 * of the six values separately.
 */
#include "extensions/editor/Armature/utils/CCTransformHelp.h"

#include <cmath>

#include "extensions/editor/Armature/datas/CCDatas.h"

namespace engine {
namespace extension {

namespace {

const double kHalfPi = 3.141592653589793 / 2;

}  // namespace

void CCTransformHelp::nodeToMatrix(const CCBaseData& node, CCAffineTransform& matrix)
{
    // A pure rotation (skewX == -skewY) needs no branch of its own: cos(skewY) = cos(skewX) and
    // sin(skewY) = -sin(skewX) give the rotation matrix from the general form.
    matrix.a = static_cast<float>(node.scaleX * std::cos(double(node.skewY)));
    matrix.b = static_cast<float>(node.scaleX * std::sin(double(node.skewY)));
    matrix.c = static_cast<float>(node.scaleY * std::sin(double(node.skewX)));
    matrix.d = static_cast<float>(node.scaleY * std::cos(double(node.skewX)));
    matrix.tx = node.x;
    matrix.ty = node.y;
}

void CCTransformHelp::matrixToNode(const CCAffineTransform& matrix, CCBaseData& node)
{
    // The images of the unit vectors (0, 1) and (1, 0) without the translation.
    const CCPoint up(matrix.c, matrix.d);
    const CCPoint right(matrix.a, matrix.b);
    // The up vector's angle is pi/2 - skewX, so this recovers skewX. For skewX 0.3, atan2 gives
    // pi/2 - 0.3, and -(pi/2 - 0.3 - pi/2) = 0.3.
    node.skewX = static_cast<float>(-(std::atan2(double(up.y), double(up.x)) - kHalfPi));
    node.skewY = static_cast<float>(std::atan2(double(right.y), double(right.x)));
    // Scales come back as vector lengths, so they are never negative. A scaleX of -1 with skewY 0
    // returns as scaleX 1 with skewY pi.
    node.scaleX = std::sqrt(matrix.a * matrix.a + matrix.b * matrix.b);
    node.scaleY = std::sqrt(matrix.c * matrix.c + matrix.d * matrix.d);
    node.x = matrix.tx;
    node.y = matrix.ty;
}

void CCTransformHelp::transformFromParent(CCBaseData& node, const CCBaseData& parentNode)
{
    CCAffineTransform own;
    CCAffineTransform parent;
    nodeToMatrix(node, own);
    nodeToMatrix(parentNode, parent);
    if (parent.a * parent.d - parent.b * parent.c == 0) {
        return;
    }
    // The node's matrix followed by the parent's inverse, then decomposed back into the node's six
    // values.
    matrixToNode(CCAffineTransformConcat(own, CCAffineTransformInvert(parent)), node);
}

void CCTransformHelp::nodeConcat(CCBaseData& target, const CCBaseData& source)
{
    target.x += source.x;
    target.y += source.y;
    target.skewX += source.skewX;
    target.skewY += source.skewY;
    target.scaleX += source.scaleX;
    target.scaleY += source.scaleY;
}

void CCTransformHelp::nodeSub(CCBaseData& target, const CCBaseData& source)
{
    target.x -= source.x;
    target.y -= source.y;
    target.skewX -= source.skewX;
    target.skewY -= source.skewY;
    target.scaleX -= source.scaleX;
    target.scaleY -= source.scaleY;
}

}  // namespace extension
}  // namespace engine
