#ifndef EXTENSIONS_EDITOR_COMPONENTS_CCCOMCONTROLLER_H
#define EXTENSIONS_EDITOR_COMPONENTS_CCCOMCONTROLLER_H

#include "engine/support/component/CCComponent.h"
#include "extensions/editor/Components/CCInputDelegate.h"
#include "extensions/editor/Reader/ObjectFactory.h"

namespace engine {
namespace extension {

// An empty behaviour hook of a scene game object, which may also take touches, accelerometer
// readings and keys. It reads nothing from the scene file and keeps its class name as its name.
class CCComController : public CCComponent, public CCInputDelegate {
public:
    CCComController();
    ~CCComController() override;

    static CCObject* createInstance();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float delta) override;
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;

    static ObjectFactory::TInfo Type;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_COMPONENTS_CCCOMCONTROLLER_H
