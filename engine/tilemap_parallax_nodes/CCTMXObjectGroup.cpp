/*
 * Keeps an object group's property dictionary and object array as retained references: the
 * constructor starts each as an empty container, the setters replace them, and the destructor lets
 * both go.
 */
#include "engine/tilemap_parallax_nodes/CCTMXObjectGroup.h"

#include "engine/cocoa/CCArray.h"
#include "engine/cocoa/CCDictionary.h"

namespace engine {

CCTMXObjectGroup::CCTMXObjectGroup()
    : m_tPositionOffset(CCPointZero),
      m_pProperties(new CCDictionary()),
      m_pObjects(CCArray::create())
{
    // The array from create is autoreleased, unlike the dictionary made with new, so it needs this
    // retain to stay alive.
    m_pObjects->retain();
}

CCTMXObjectGroup::~CCTMXObjectGroup()
{
    releaseIfSet(m_pObjects);
    releaseIfSet(m_pProperties);
}

void CCTMXObjectGroup::setProperties(CCDictionary* properties)
{
    assignRetained(m_pProperties, properties);
}

void CCTMXObjectGroup::setObjects(CCArray* objects)
{
    assignRetained(m_pObjects, objects);
}

}  // namespace engine
