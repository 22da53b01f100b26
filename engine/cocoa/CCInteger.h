/*
 * A boxed int that lives on the autorelease pool once created; accepting a visitor calls the
 * visitor's CCInteger overload.
 */
#ifndef ENGINE_COCOA_CCINTEGER_H
#define ENGINE_COCOA_CCINTEGER_H

#include "engine/cocoa/CCDataVisitor.h"
#include "engine/cocoa/CCObject.h"

namespace engine {

// A boxed signed 32-bit integer.
class CCInteger : public CCObject {
public:
    explicit CCInteger(int v) : value(v) {}

    // The new object's only reference belongs to the current autorelease pool; a caller that
    // stores it must retain it.
    static CCInteger* create(int v)
    {
        CCInteger* boxed = new CCInteger(v);
        boxed->autorelease();
        return boxed;
    }

    int getValue() const { return value; }

    void acceptVisitor(CCDataVisitor& visitor) override { visitor.visit(this); }

private:
    int value;
};

}  // namespace engine

#endif
