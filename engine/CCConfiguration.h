#ifndef ENGINE_CCCONFIGURATION_H
#define ENGINE_CCCONFIGURATION_H

#include "engine/cocoa/CCObject.h"

namespace engine {

class CCDictionary;

// The process-wide store of engine settings and of what the GL implementation can do. Queries
// never fail: a missing key or a value of another type yields the caller's default.
class CCConfiguration : public CCObject {
public:
    static CCConfiguration* sharedConfiguration();
    static void purgeConfiguration();

    ~CCConfiguration() override;

    bool init();
    // Needs a current GL context; records vendor, renderer, version, limits and extensions.
    void gatherGPUInfo();
    void dumpInfo() const;

    int getMaxTextureSize() const { return m_nMaxTextureSize; }
    int getMaxModelviewStackDepth() const { return m_nMaxModelviewStackDepth; }
    int getMaxTextureUnits() const { return m_nMaxTextureUnits; }
    int getMaxSamplesAllowed() const { return m_nMaxSamplesAllowed; }
    bool supportsNPOT() const { return m_bSupportsNPOT; }
    bool supportsPVRTC() const { return m_bSupportsPVRTC; }
    bool supportsBGRA8888() const { return m_bSupportsBGRA8888; }
    bool supportsDiscardFramebuffer() const { return m_bSupportsDiscardFramebuffer; }
    bool supportsShareableVAO() const { return m_bSupportsShareableVAO; }
    // Substring search of the GL extension string, as GL reports it.
    bool checkForGLExtension(const char* name) const;

    const char* getCString(const char* key, const char* defaultValue) const;
    bool getBool(const char* key, bool defaultValue) const;
    double getNumber(const char* key, double defaultValue) const;
    CCObject* getObject(const char* key) const;
    // Stores a value under a key, replacing what was there; null removes the key.
    void setObject(const char* key, CCObject* value);

private:
    CCConfiguration() = default;

    void storeFlag(const char* key, bool value);
    void storeInteger(const char* key, int value);
    void storeText(const char* key, const char* text);

    int m_nMaxTextureSize = 0;
    int m_nMaxModelviewStackDepth = 0;
    bool m_bSupportsPVRTC = false;
    bool m_bSupportsNPOT = false;
    bool m_bSupportsBGRA8888 = false;
    bool m_bSupportsDiscardFramebuffer = false;
    bool m_bSupportsShareableVAO = false;
    int m_nMaxSamplesAllowed = 0;
    int m_nMaxTextureUnits = 0;
    const char* m_pGlExtensions = nullptr;
    CCDictionary* m_pValueDict = nullptr;
};

}  // namespace engine

#endif  // ENGINE_CCCONFIGURATION_H
