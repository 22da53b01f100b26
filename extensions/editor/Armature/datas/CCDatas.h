#ifndef EXTENSIONS_EDITOR_ARMATURE_DATAS_CCDATAS_H
#define EXTENSIONS_EDITOR_ARMATURE_DATAS_CCDATAS_H

// The plain records that armature data files decode into and that every armature made from
// them shares. Angles are in radians, positions in points, durations and frame ids in frames.
// A record makes its containers when it is constructed, so init() has nothing left to fail.

#include <string>
#include <vector>

#include "engine/ccTypes.h"
#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCGeometry.h"
#include "engine/cocoa/CCObject.h"

namespace engine {
namespace extension {

// A node transform with an optional colour.
class CCBaseData : public CCObject {
public:
    static CCBaseData* create();

    using CCObject::copy;
    virtual void copy(const CCBaseData* node);
    // This node becomes to - from. With limit, each skew difference is brought once into
    // -pi..pi so that a tween takes the short way round; the tween rotation of `to` adds whole
    // turns.
    virtual void subtract(CCBaseData* from, CCBaseData* to, bool limit);
    virtual void setColor(const ccColor4B& color);
    virtual ccColor4B getColor();

    float x = 0;
    float y = 0;
    int zOrder = 0;
    // Together the two skews make the rotation.
    float skewX = 0;
    float skewY = 0;
    float scaleX = 1;
    float scaleY = 1;
    // Whole turns added while tweening towards this node.
    float tweenRotate = 0;
    bool isUseColorInfo = false;
    int a = 255;
    int r = 255;
    int g = 255;
    int b = 255;
};

enum DisplayType {
    CS_DISPLAY_SPRITE = 0,
    CS_DISPLAY_ARMATURE = 1,
    CS_DISPLAY_PARTICLE = 2,
    CS_DISPLAY_MAX = 3,
};

// One display a bone can show.
class CCDisplayData : public CCObject {
public:
    static CCDisplayData* create();

    using CCObject::copy;
    virtual void copy(CCDisplayData* displayData);

    int displayType = CS_DISPLAY_MAX;
    // A sprite frame name, an armature name or a particle file path.
    std::string displayName;
};

class CCSpriteDisplayData : public CCDisplayData {
public:
    CCSpriteDisplayData() { displayType = CS_DISPLAY_SPRITE; }
    static CCSpriteDisplayData* create();

    void copy(CCDisplayData* displayData) override;

    // The transform of the image relative to its bone.
    CCBaseData skinData;
};

class CCArmatureDisplayData : public CCDisplayData {
public:
    CCArmatureDisplayData() { displayType = CS_DISPLAY_ARMATURE; }
    static CCArmatureDisplayData* create();
};

class CCParticleDisplayData : public CCDisplayData {
public:
    CCParticleDisplayData() { displayType = CS_DISPLAY_PARTICLE; }
    static CCParticleDisplayData* create();
};

// A bone: its rest transform, its place in the tree and the displays it can show.
class CCBoneData : public CCBaseData {
public:
    static CCBoneData* create();
    CCBoneData();
    ~CCBoneData() override;

    virtual bool init() { return true; }
    void addDisplayData(CCDisplayData* displayData);
    // Null past the end of the list.
    CCDisplayData* getDisplayData(int index);

    std::string name;
    // Empty for a top bone.
    std::string parentName;
    // In file order; a frame's display index indexes it.
    CCArray* displayDataList = nullptr;
};

class CCArmatureData : public CCObject {
public:
    static CCArmatureData* create();
    CCArmatureData();
    ~CCArmatureData() override;

    bool init() { return true; }
    // A bone of the same name is replaced.
    void addBoneData(CCBoneData* boneData);
    CCBoneData* getBoneData(const char* boneName);

    std::string name;
    CCDictionary* boneDataDic = nullptr;
    // The "version" written by the exporting tool.
    float dataVersion = 0.1f;
};

// One key frame of one bone: the bone's transform and colour at that frame.
class CCFrameData : public CCBaseData {
public:
    static CCFrameData* create();

    using CCBaseData::copy;
    // Also takes timing, easing, display and blend of another frame; never its frame id or its
    // strings.
    void copy(const CCBaseData* node) override;

    int frameID = 0;
    int duration = 1;
    // Easing towards the next key frame: a tween type, -1 a custom curve over easingParams.
    int tweenEasing = 0;
    // The custom easing's values; their count is the easing parameter count.
    std::vector<float> easingParams;
    // False holds this frame instead of interpolating towards the next.
    bool isTween = true;
    int displayIndex = 0;
    ccBlendFunc blendFunc = {1, 771};
    // Delivered to the frame listener when the frame is reached.
    std::string strEvent;
    // Read from XML files only; nothing uses them.
    std::string strMovement;
    std::string strSound;
    std::string strSoundEffect;
};

// One bone's track in one movement.
class CCMovementBoneData : public CCObject {
public:
    static CCMovementBoneData* create();
    CCMovementBoneData();
    ~CCMovementBoneData() override;

    virtual bool init() { return true; }
    void addFrameData(CCFrameData* frameData);
    // Null past the end of the list.
    CCFrameData* getFrameData(int index);

    // Phase offset of the track as a fraction of its cycle, used when the movement loops.
    float delay = 0;
    // Factor on the movement's tween duration for this track.
    float scale = 1;
    float duration = 0;
    std::string name;
    // In time order.
    CCArray* frameList = nullptr;
};

// One named movement: a track per bone.
class CCMovementData : public CCObject {
public:
    static CCMovementData* create();
    CCMovementData();
    ~CCMovementData() override;

    // A track of the same bone name is replaced.
    void addMovementBoneData(CCMovementBoneData* movBoneData);
    CCMovementBoneData* getMovementBoneData(const char* boneName);

    std::string name;
    int duration = 0;
    // Multiplies the animation's speed while this movement plays.
    float scale = 1;
    // Frames of blending in from the previous movement.
    int durationTo = 0;
    // Frames over which the movement is played.
    int durationTween = 0;
    bool loop = true;
    int tweenEasing = 0;
    CCDictionary* movBoneDataDic = nullptr;
};

class CCAnimationData : public CCObject {
public:
    static CCAnimationData* create();
    CCAnimationData();
    ~CCAnimationData() override;

    // Lists the name even when it is there already; the dictionary keeps the later movement.
    void addMovement(CCMovementData* movData);
    CCMovementData* getMovement(const char* movementName);
    int getMovementCount() const { return static_cast<int>(movementNames.size()); }

    std::string name;
    CCDictionary* movementDataDic = nullptr;
    // In the order of adding.
    std::vector<std::string> movementNames;
};

class CCContourVertex2 : public CCObject {
public:
    CCContourVertex2(float xx, float yy) : x(xx), y(yy) {}

    float x;
    float y;
};

// An outline of an image.
class CCContourData : public CCObject {
public:
    static CCContourData* create();
    CCContourData();
    ~CCContourData() override;

    virtual bool init() { return true; }
    virtual void addVertex(CCPoint* vertex);

    // Of CCContourVertex2, in order.
    CCArray* vertexList = nullptr;
};

// One image of an armature: its pivot and outlines.
class CCTextureData : public CCObject {
public:
    static CCTextureData* create();
    CCTextureData();
    ~CCTextureData() override;

    virtual bool init() { return true; }
    void addContourData(CCContourData* contourData);
    // Null past the end of the list.
    CCContourData* getContourData(int index);

    float height = 0;
    float width = 0;
    // Fractions of the image size.
    float pivotX = 0.5f;
    float pivotY = 0.5f;
    // The name the sprite displays look the image up by.
    std::string name;
    CCArray* contourDataList = nullptr;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_ARMATURE_DATAS_CCDATAS_H
