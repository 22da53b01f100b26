/*
 * Implements the shared configuration, a singleton made on first use. Its string-keyed dictionary
 * holds the engine flags written by init and the GL facts written by gatherGPUInfo, and typed
 * fields mirror the GL facts. The typed getters look up a key and convert what they find by its
 * runtime type, falling back to the caller's default. purgeConfiguration drops the singleton. The
 * next sharedConfiguration then starts again from init's three keys and has no GL facts until
 * gatherGPUInfo runs again.
 */
#include "engine/CCConfiguration.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "engine/cocoa/CCBool.h"
#include "engine/cocoa/CCDictionary.h"
#include "engine/cocoa/CCDouble.h"
#include "engine/cocoa/CCInteger.h"
#include "engine/cocoa/CCString.h"

namespace engine {

namespace {

// Only devices with the multisample extension know this limit; asking anyone else is an error.
constexpr GLenum kMaxSamplesApple = 0x8D57;
// Checked for before the samples limit is queried.
constexpr const char* kMultisampleExtension = "GL_APPLE_framebuffer_multisample";

CCConfiguration* s_sharedConfiguration = nullptr;

const char* glText(GLenum name)
{
    const GLubyte* text = glGetString(name);
    // GL may return null; the empty string still lets storeText record the key.
    return text ? reinterpret_cast<const char*>(text) : "";
}

int queryInteger(GLenum name)
{
    // Stays 0 when GL rejects the query, because GL writes nothing on error.
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

}  // namespace

CCConfiguration* CCConfiguration::sharedConfiguration()
{
    // Built and initialised on first use; every later call shares it.
    if (!s_sharedConfiguration) {
        s_sharedConfiguration = new CCConfiguration();
        s_sharedConfiguration->init();
    }
    return s_sharedConfiguration;
}

void CCConfiguration::purgeConfiguration()
{
    if (s_sharedConfiguration) {
        s_sharedConfiguration->release();
        // Cleared so that the next sharedConfiguration builds a fresh instance.
        s_sharedConfiguration = nullptr;
    }
}

CCConfiguration::~CCConfiguration()
{
    releaseIfSet(m_pValueDict);
}

bool CCConfiguration::init()
{
    // Must run before any getter or setter, since they all go through this dictionary.
    m_pValueDict = new CCDictionary();
    storeText("engine.version", engineVersion());
    storeFlag("engine.compiled_with_profiler", false);
    storeFlag("engine.compiled_with_gl_state_cache", true);
    return true;
}

void CCConfiguration::gatherGPUInfo()
{
    storeText("gl.vendor", glText(GL_VENDOR));
    storeText("gl.renderer", glText(GL_RENDERER));
    storeText("gl.version", glText(GL_VERSION));

    // Keeps GL's own extension string without copying it; checkForGLExtension finds nothing until
    // this is set.
    m_pGlExtensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));

    m_nMaxTextureSize = queryInteger(GL_MAX_TEXTURE_SIZE);
    storeInteger("gl.max_texture_size", m_nMaxTextureSize);
    m_nMaxTextureUnits = queryInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS);
    storeInteger("gl.max_texture_units", m_nMaxTextureUnits);
    // 0 when the extension is absent, so the limit is only asked of devices that advertise it.
    m_nMaxSamplesAllowed =
        checkForGLExtension(kMultisampleExtension) ? queryInteger(kMaxSamplesApple) : 0;
    storeInteger("gl.max_samples_allowed", m_nMaxSamplesAllowed);

    m_bSupportsPVRTC = checkForGLExtension("GL_IMG_texture_compression_pvrtc");
    storeFlag("gl.supports_PVRTC", m_bSupportsPVRTC);
    m_bSupportsNPOT = true;
    storeFlag("gl.supports_NPOT", m_bSupportsNPOT);
    m_bSupportsBGRA8888 = checkForGLExtension("GL_IMG_texture_format_BGRA888");
    storeFlag("gl.supports_BGRA8888", m_bSupportsBGRA8888);
    m_bSupportsDiscardFramebuffer = checkForGLExtension("GL_EXT_discard_framebuffer");
    storeFlag("gl.supports_discard_framebuffer", m_bSupportsDiscardFramebuffer);
    // Matched as a substring, so any extension name that contains this text counts.
    m_bSupportsShareableVAO = checkForGLExtension("vertex_array_object");
    storeFlag("gl.supports_vertex_array_object", m_bSupportsShareableVAO);
}

void CCConfiguration::dumpInfo() const {}

bool CCConfiguration::checkForGLExtension(const char* name) const
{
    return m_pGlExtensions && std::strstr(m_pGlExtensions, name) != nullptr;
}

CCObject* CCConfiguration::getObject(const char* key) const
{
    return m_pValueDict->objectForKey(key);
}

void CCConfiguration::setObject(const char* key, CCObject* value)
{
    // Null erases the key rather than storing nothing, so a later get returns the default.
    if (value) {
        m_pValueDict->setObject(value, key);
    } else {
        m_pValueDict->removeObjectForKey(key);
    }
}

const char* CCConfiguration::getCString(const char* key, const char* defaultValue) const
{
    // Anything that is not a CCString, a missing key included, yields the default.
    if (auto* text = dynamic_cast<CCString*>(getObject(key))) {
        return text->getCString();
    }
    return defaultValue;
}

bool CCConfiguration::getBool(const char* key, bool defaultValue) const
{
    CCObject* value = getObject(key);
    // A CCBool is read directly; a CCString is parsed with boolValue.
    if (auto* flag = dynamic_cast<CCBool*>(value)) {
        return flag->getValue();
    }
    if (auto* text = dynamic_cast<CCString*>(value)) {
        return text->boolValue();
    }
    return defaultValue;
}

double CCConfiguration::getNumber(const char* key, double defaultValue) const
{
    CCObject* value = getObject(key);
    // Tried as CCDouble, then CCInteger, then CCString; a string "30" stored under engine.fps
    // yields 30.0.
    if (auto* number = dynamic_cast<CCDouble*>(value)) {
        return number->getValue();
    }
    if (auto* integer = dynamic_cast<CCInteger*>(value)) {
        return integer->getValue();
    }
    if (auto* text = dynamic_cast<CCString*>(value)) {
        return text->doubleValue();
    }
    return defaultValue;
}

void CCConfiguration::storeFlag(const char* key, bool value)
{
    setObject(key, CCBool::create(value));
}

void CCConfiguration::storeInteger(const char* key, int value)
{
    setObject(key, CCInteger::create(value));
}

void CCConfiguration::storeText(const char* key, const char* text)
{
    setObject(key, CCString::create(text));
}

}  // namespace engine
