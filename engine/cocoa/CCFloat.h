#ifndef ENGINE_COCOA_CCFLOAT_H
#define ENGINE_COCOA_CCFLOAT_H

#include "engine/cocoa/CCDataVisitor.h"
#include "engine/cocoa/CCObject.h"

namespace engine {

// A boxed float; the visitor interface has an overload for it.
class CCFloat : public CCObject {
public:
    explicit CCFloat(float v) : value(v) {}

    static CCFloat* create(float v)
    {
        CCFloat* boxed = new CCFloat(v);
        boxed->autorelease();
        return boxed;
    }

    float getValue() const { return value; }

    void acceptVisitor(CCDataVisitor& visitor) override { visitor.visit(this); }

private:
    float value;
};

}  // namespace engine

#endif
