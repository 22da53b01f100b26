/*
 * Holds a bone's collision outlines and maps them through transforms. Each ColliderBody retains
 * its contour data and makes one output point per vertex when it is built. The detector owns a
 * list of bodies added from contour data. While the detector is active, updateTransform writes
 * each vertex, mapped through the given transform, into the matching output point.
 */
#include "extensions/editor/Armature/physics/CCColliderDetector.h"

#include <algorithm>

#include "engine/cocoa/CCArray.h"
#include "extensions/editor/Armature/datas/CCDatas.h"

namespace engine {
namespace extension {

// ---- ColliderBody

ColliderBody::ColliderBody(CCContourData* contourData)
    : m_pContourData(contourData), m_pCalculatedVertexList(new CCArray())
{
    // Retained for the body's lifetime and released in the destructor.
    m_pContourData->retain();
    const unsigned int count = contourData->vertexList->count();
    for (unsigned int i = 0; i < count; ++i) {
        // The list holds its own reference, so the one from new is dropped; each point starts at
        // (0, 0).
        auto* point = new CCContourVertex2(0, 0);
        m_pCalculatedVertexList->addObject(point);
        point->release();
    }
}

ColliderBody::~ColliderBody()
{
    m_pContourData->release();
    m_pCalculatedVertexList->release();
}

// ---- CCColliderDetector

CCColliderDetector* CCColliderDetector::create()
{
    auto* detector = new CCColliderDetector();
    return autoreleasedIf(detector, detector->init());
}

CCColliderDetector* CCColliderDetector::create(CCBone* bone)
{
    auto* detector = new CCColliderDetector();
    return autoreleasedIf(detector, detector->init(bone));
}

CCColliderDetector::~CCColliderDetector()
{
    if (m_pColliderBodyList != nullptr) {
        m_pColliderBodyList->release();
    }
}

bool CCColliderDetector::init()
{
    // Calling init again keeps the existing list and its bodies.
    if (m_pColliderBodyList == nullptr) {
        m_pColliderBodyList = new CCArray();
    }
    return true;
}

bool CCColliderDetector::init(CCBone* bone)
{
    // Always succeeds and only stores the bone, which is not retained.
    init();
    setBone(bone);
    return true;
}

void CCColliderDetector::addContourData(CCContourData* contourData)
{
    if (contourData == nullptr) {
        return;
    }
    auto* body = new ColliderBody(contourData);
    m_pColliderBodyList->addObject(body);
    // After this release the list holds the only reference to the body.
    body->release();
}

void CCColliderDetector::addContourDataList(CCArray* contourDataList)
{
    if (contourDataList == nullptr) {
        return;
    }
    for (unsigned int i = 0; i < contourDataList->count(); ++i) {
        // A null entry is skipped by addContourData.
        addContourData(static_cast<CCContourData*>(contourDataList->objectAtIndex(i)));
    }
}

void CCColliderDetector::updateTransform(const CCAffineTransform& transform)
{
    if (!m_bActive) {
        return;
    }
    for (unsigned int b = 0; b < m_pColliderBodyList->count(); ++b) {
        auto* body = static_cast<ColliderBody*>(m_pColliderBodyList->objectAtIndex(b));
        CCArray* vertices = body->getContourData()->vertexList;
        CCArray* calculated = body->getCalculatedVertexList();
        // Vertices added to the outline after the body was made have no point to land in.
        const unsigned int count = std::min(vertices->count(), calculated->count());
        for (unsigned int i = 0; i < count; ++i) {
            auto* vertex = static_cast<CCContourVertex2*>(vertices->objectAtIndex(i));
            auto* point = static_cast<CCContourVertex2*>(calculated->objectAtIndex(i));
            // Contour vertices are only read; only the output points change.
            const CCPoint mapped =
                CCPointApplyAffineTransform(CCPoint(vertex->x, vertex->y), transform);
            point->x = mapped.x;
            point->y = mapped.y;
        }
    }
}

}  // namespace extension
}  // namespace engine
