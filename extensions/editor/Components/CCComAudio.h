#ifndef EXTENSIONS_EDITOR_COMPONENTS_CCCOMAUDIO_H
#define EXTENSIONS_EDITOR_COMPONENTS_CCCOMAUDIO_H

#include <string>

#include "engine/support/component/CCComponent.h"
#include "extensions/editor/Reader/ObjectFactory.h"

namespace engine {
namespace extension {

// The sound of a scene game object: background music started as soon as the scene is read, or
// a sound effect preloaded for later.
class CCComAudio : public CCComponent {
public:
    CCComAudio();
    ~CCComAudio() override;

    static CCObject* createInstance();

    bool init() override;
    void onEnter() override;
    // Stops the background music and every sound effect.
    void onExit() override;
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;
    bool serialize(void* r) override;

    const std::string& getFile() const { return m_strFilePath; }
    bool isLoop() const { return m_bLoop; }

    static ObjectFactory::TInfo Type;

private:
    std::string m_strFilePath;
    bool m_bLoop;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_COMPONENTS_CCCOMAUDIO_H
