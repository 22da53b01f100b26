#ifndef ENGINE_TILEMAP_PARALLAX_NODES_CCTMXOBJECTGROUP_H
#define ENGINE_TILEMAP_PARALLAX_NODES_CCTMXOBJECTGROUP_H

#include <string>

#include "engine/cocoa/CCGeometry.h"
#include "engine/cocoa/CCObject.h"

namespace engine {

class CCArray;
class CCDictionary;

// A named group of map objects. Each object is a CCDictionary of CCString values ("name",
// "type", "x", "y", "width", "height", "gid", its own properties, and for a polygon "points", a
// CCArray of dictionaries with "x" and "y"), in file order.
class CCTMXObjectGroup : public CCObject {
public:
    CCTMXObjectGroup();
    ~CCTMXObjectGroup() override;

    virtual const CCPoint& getPositionOffset() const { return m_tPositionOffset; }
    virtual void setPositionOffset(const CCPoint& offset) { m_tPositionOffset = offset; }
    virtual CCDictionary* getProperties() { return m_pProperties; }
    virtual void setProperties(CCDictionary* properties);
    virtual CCArray* getObjects() { return m_pObjects; }
    virtual void setObjects(CCArray* objects);

    const char* getGroupName() const { return m_sGroupName.c_str(); }
    void setGroupName(const char* groupName) { m_sGroupName = groupName; }

protected:
    // In pixels; the reader adds it to every object position.
    CCPoint m_tPositionOffset;
    CCDictionary* m_pProperties;
    CCArray* m_pObjects;
    std::string m_sGroupName;
};

}  // namespace engine

#endif  // ENGINE_TILEMAP_PARALLAX_NODES_CCTMXOBJECTGROUP_H
