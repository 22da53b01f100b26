/*
 * Creates and clones the layout parameters a widget carries for its container. clone works in two
 * virtual steps: createCloneInstance makes a fresh object of the receiver's own class, and
 * copyProperties fills it from the receiver. Each subclass calls the base copyProperties first, so
 * the margin comes along in every case.
 */
#include "extensions/editor/GUI/LayoutParameter.h"

namespace engine {
namespace ui {

const Margin MarginZero;

LayoutParameter* LayoutParameter::create()
{
    return autoreleasedIf(new LayoutParameter(), true);
}

LayoutParameter* LayoutParameter::clone()
{
    // Virtual, so cloning a linear or relative parameter yields that class, not a plain
    // LayoutParameter.
    LayoutParameter* copy = createCloneInstance();
    copy->copyProperties(this);
    return copy;
}

LayoutParameter* LayoutParameter::createCloneInstance()
{
    return create();
}

void LayoutParameter::copyProperties(LayoutParameter* model)
{
    m_margin = model->m_margin;
}

LinearLayoutParameter* LinearLayoutParameter::create()
{
    return autoreleasedIf(new LinearLayoutParameter(), true);
}

LayoutParameter* LinearLayoutParameter::createCloneInstance()
{
    return create();
}

void LinearLayoutParameter::copyProperties(LayoutParameter* model)
{
    LayoutParameter::copyProperties(model);
    // A model of another class gives only its margin; the gravity keeps whatever value it had.
    if (auto* linear = dynamic_cast<LinearLayoutParameter*>(model)) {
        setGravity(linear->getGravity());
    }
}

RelativeLayoutParameter* RelativeLayoutParameter::create()
{
    return autoreleasedIf(new RelativeLayoutParameter(), true);
}

LayoutParameter* RelativeLayoutParameter::createCloneInstance()
{
    return create();
}

// The placed flag belongs to one layout pass and is not copied.
void RelativeLayoutParameter::copyProperties(LayoutParameter* model)
{
    LayoutParameter::copyProperties(model);
    // The same rule holds here: from a non-relative model, align and both names stay as they were.
    if (auto* relative = dynamic_cast<RelativeLayoutParameter*>(model)) {
        setAlign(relative->getAlign());
        setRelativeName(relative->getRelativeName());
        setRelativeToWidgetName(relative->getRelativeToWidgetName());
    }
}

}  // namespace ui
}  // namespace engine
