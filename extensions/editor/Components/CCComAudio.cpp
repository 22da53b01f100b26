/*
 * Implements the audio component. serialize reads the file entry from the scene data and chooses
 * by the class name found there: it either preloads and starts background music with a loop flag,
 * or preloads a sound effect. In both cases the path is kept for getFile. onExit stops all audio
 * on the shared engine, and onEnter does nothing.
 */
#include "extensions/editor/Components/CCComAudio.h"

#include "audio/SimpleAudioEngine.h"
#include "extensions/editor/Components/SceneFiles.h"
#include "extensions/editor/Json/DictionaryHelper.h"

namespace engine {
namespace extension {

ObjectFactory::TInfo CCComAudio::Type("CCComAudio", &CCComAudio::createInstance);

CCComAudio::CCComAudio() : m_bLoop(false)
{
    m_strName = "CCComAudio";
}

CCComAudio::~CCComAudio() = default;

CCObject* CCComAudio::createInstance()
{
    auto* component = new CCComAudio();
    return autoreleasedIf(component, component->init());
}

bool CCComAudio::init()
{
    return true;
}

void CCComAudio::onEnter() {}

void CCComAudio::onExit()
{
    audio::SimpleAudioEngine* sound = audio::SimpleAudioEngine::sharedEngine();
    sound->stopBackgroundMusic(true);
    sound->stopAllEffects();
}

bool CCComAudio::isEnabled() const
{
    return m_bEnabled;
}

void CCComAudio::setEnabled(bool enabled)
{
    m_bEnabled = enabled;
}

bool CCComAudio::serialize(void* r)
{
    const char* className = nullptr;
    const rapidjson::Value* fileData = scenefiles::fileDataOf(this, r, className);
    if (fileData == nullptr) {
        return false;
    }
    DictionaryHelper* typed = DictionaryHelper::shareHelper();
    const std::string path = scenefiles::pathOf(*fileData, "path", "an audio component");
    // A missing resourceType reads as -1 and is rejected.
    if (path.empty() || typed->getIntValue_json(*fileData, "resourceType", -1) != 0) {
        return false;
    }
    const std::string kind = className;
    audio::SimpleAudioEngine* sound = audio::SimpleAudioEngine::sharedEngine();
    if (kind == "CCBackgroundAudio") {
        sound->preloadBackgroundMusic(path.c_str());
        m_strFilePath = path;
        // The loop flag comes from the component's own entry r, not from the file data. A missing
        // value reads as 0, meaning no loop.
        m_bLoop = typed->getIntValue_json(*static_cast<const rapidjson::Value*>(r), "loop", 0) != 0;
        sound->playBackgroundMusic(path.c_str(), m_bLoop);
        return true;
    }
    if (kind == "CCComAudio") {
        sound->preloadEffect(path.c_str());
        m_strFilePath = path;
        m_bLoop = false;
        return true;
    }
    // Any other class name is rejected, and nothing is loaded.
    return false;
}

}  // namespace extension
}  // namespace engine
