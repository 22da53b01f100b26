#ifndef ENGINE_COCOA_CCBOOL_H
#define ENGINE_COCOA_CCBOOL_H

#include "engine/cocoa/CCDataVisitor.h"
#include "engine/cocoa/CCObject.h"

namespace engine {

// A boxed bool; property lists and the configuration store flags in it.
class CCBool : public CCObject {
public:
    explicit CCBool(bool v) : value(v) {}

    static CCBool* create(bool v)
    {
        CCBool* boxed = new CCBool(v);
        boxed->autorelease();
        return boxed;
    }

    bool getValue() const { return value; }

    void acceptVisitor(CCDataVisitor& visitor) override { visitor.visit(this); }

private:
    bool value;
};

}  // namespace engine

#endif
