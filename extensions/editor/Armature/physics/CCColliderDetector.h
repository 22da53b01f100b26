#ifndef EXTENSIONS_EDITOR_ARMATURE_PHYSICS_CCCOLLIDERDETECTOR_H
#define EXTENSIONS_EDITOR_ARMATURE_PHYSICS_CCCOLLIDERDETECTOR_H

#include "engine/cocoa/CCAffineTransform.h"
#include "engine/cocoa/CCObject.h"

namespace engine {

class CCArray;

namespace extension {

class CCBone;
class CCContourData;

// One outline of a bone's display and the same outline mapped into the armature's parent space.
class ColliderBody : public CCObject {
public:
    explicit ColliderBody(CCContourData* contourData);
    ~ColliderBody() override;

    CCContourData* getContourData() const { return m_pContourData; }
    // One point per contour vertex; (0, 0) until the first update of a shown display.
    virtual CCArray* getCalculatedVertexList() { return m_pCalculatedVertexList; }

private:
    CCContourData* m_pContourData;
    CCArray* m_pCalculatedVertexList;
};

// Keeps, for one bone, the outlines of its display transformed as the display is placed, so
// that they can be drawn and read. No physics engine is attached.
class CCColliderDetector : public CCObject {
public:
    static CCColliderDetector* create();
    static CCColliderDetector* create(CCBone* bone);
    ~CCColliderDetector() override;

    virtual bool init();
    virtual bool init(CCBone* bone);

    void addContourData(CCContourData* contourData);
    // A null list adds nothing.
    void addContourDataList(CCArray* contourDataList);

    // Only the detector of the display shown is active; an inactive one keeps its last points.
    void setActive(bool active) { m_bActive = active; }
    bool getActive() const { return m_bActive; }

    CCArray* getColliderBodyList() const { return m_pColliderBodyList; }
    // Maps every outline through the transform; nothing while inactive.
    void updateTransform(const CCAffineTransform& transform);

    // The bone is not retained: it owns the detector.
    virtual CCBone* getBone() const { return m_pBone; }
    virtual void setBone(CCBone* bone) { m_pBone = bone; }

private:
    CCColliderDetector() = default;

    CCArray* m_pColliderBodyList = nullptr;
    CCBone* m_pBone = nullptr;
    bool m_bActive = false;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ARMATURE_PHYSICS_CCCOLLIDERDETECTOR_H
