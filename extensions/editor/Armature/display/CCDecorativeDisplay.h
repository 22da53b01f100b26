#ifndef EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCDECORATIVEDISPLAY_H
#define EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCDECORATIVEDISPLAY_H

#include "engine/base_nodes/CCNode.h"
#include "engine/cocoa/CCObject.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/physics/CCColliderDetector.h"

namespace engine {
namespace extension {

// One display a bone can show: the node made for it, the data it was made from and, for a
// picture with outlines, the detector that keeps them placed.
class CCDecorativeDisplay : public CCObject {
public:
    static CCDecorativeDisplay* create()
    {
        auto* display = new CCDecorativeDisplay();
        return autoreleasedIf(display, display->init());
    }
    ~CCDecorativeDisplay() override
    {
        releaseIfSet(m_pDisplay);
        releaseIfSet(m_pDisplayData);
        releaseIfSet(m_pColliderDetector);
    }

    virtual bool init() { return true; }
    virtual CCNode* getDisplay() { return m_pDisplay; }
    virtual void setDisplay(CCNode* display) { assignRetained(m_pDisplay, display); }
    virtual CCDisplayData* getDisplayData() { return m_pDisplayData; }
    virtual void setDisplayData(CCDisplayData* data) { assignRetained(m_pDisplayData, data); }
    virtual CCColliderDetector* getColliderDetector() { return m_pColliderDetector; }
    virtual void setColliderDetector(CCColliderDetector* detector)
    {
        assignRetained(m_pColliderDetector, detector);
    }

private:
    CCNode* m_pDisplay = nullptr;
    CCDisplayData* m_pDisplayData = nullptr;
    CCColliderDetector* m_pColliderDetector = nullptr;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ARMATURE_DISPLAY_CCDECORATIVEDISPLAY_H
