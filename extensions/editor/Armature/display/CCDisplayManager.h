#ifndef EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCDISPLAYMANAGER_H
#define EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCDISPLAYMANAGER_H

#include "engine/base_nodes/CCNode.h"
#include "engine/cocoa/CCGeometry.h"
#include "engine/cocoa/CCObject.h"

namespace engine {

class CCArray;

namespace extension {

class CCBone;
class CCBoneData;
class CCDecorativeDisplay;
class CCDisplayData;

// What nothing shown looks like as a render node type.
const int kCCDisplayNone = 3;

// The displays of one bone, of which at most one is shown; key frames switch it by index (-1
// hides the bone's display).
class CCDisplayManager : public CCObject {
public:
    static CCDisplayManager* create(CCBone* bone);
    CCDisplayManager() = default;
    ~CCDisplayManager() override;

    bool init(CCBone* bone);

    virtual void initDisplayList(CCBoneData* boneData);
    virtual void setCurrentDecorativeDisplay(CCDecorativeDisplay* decoDisplay);
    virtual CCDecorativeDisplay* getCurrentDecorativeDisplay() { return m_pCurrentDecoDisplay; }
    // Null outside the list.
    virtual CCDecorativeDisplay* getDecorativeDisplayByIndex(int index);
    // Changes nothing while nothing is shown.
    virtual void setVisible(bool visible);
    virtual bool isVisible() { return m_bVisible; }
    virtual bool containPoint(CCPoint& point);
    virtual bool containPoint(float x, float y);
    virtual bool getForceChangeDisplay() { return m_bForceChangeDisplay; }
    virtual void setForceChangeDisplay(bool force) { m_bForceChangeDisplay = force; }

    // An index outside the list appends a display.
    void addDisplay(CCDisplayData* displayData, int index);
    // An index at or past the end of the list is refused with a log line.
    void changeDisplayWithIndex(int index, bool force);

    CCArray* getDecorativeDisplayList() { return m_pDecoDisplayList; }
    CCNode* getDisplayRenderNode() { return m_pDisplayRenderNode; }
    int getDisplayRenderNodeType() { return m_eDisplayType; }
    int getCurrentDisplayIndex() { return m_iDisplayIndex; }
    // In the armature's space; a zero rectangle while nothing is shown.
    CCRect getBoundingBox();

private:
    CCArray* m_pDecoDisplayList = nullptr;
    CCNode* m_pDisplayRenderNode = nullptr;
    int m_eDisplayType = kCCDisplayNone;
    CCDecorativeDisplay* m_pCurrentDecoDisplay = nullptr;
    int m_iDisplayIndex = -1;
    bool m_bForceChangeDisplay = false;
    bool m_bVisible = true;
    CCBone* m_pBone = nullptr;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCDISPLAYMANAGER_H
