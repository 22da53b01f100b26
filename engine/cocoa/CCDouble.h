/*
 * A boxed double that lives on the autorelease pool once created; accepting a visitor calls the
 * visitor's CCDouble overload.
 */
#ifndef ENGINE_COCOA_CCDOUBLE_H
#define ENGINE_COCOA_CCDOUBLE_H

#include "engine/cocoa/CCDataVisitor.h"
#include "engine/cocoa/CCObject.h"

namespace engine {

// A boxed double; the configuration's number lookup accepts it.
class CCDouble : public CCObject {
public:
    explicit CCDouble(double v) : value(v) {}

    // The object's one reference goes to the current autorelease pool, so a caller that keeps it
    // must retain it.
    static CCDouble* create(double v)
    {
        CCDouble* boxed = new CCDouble(v);
        boxed->autorelease();
        return boxed;
    }

    double getValue() const { return value; }

    void acceptVisitor(CCDataVisitor& visitor) override { visitor.visit(this); }

private:
    double value;
};

}  // namespace engine

#endif
