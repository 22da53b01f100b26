#ifndef ENGINE_SHADERS_CCSHADERCACHE_H
#define ENGINE_SHADERS_CCSHADERCACHE_H

#include "engine/cocoa/CCObject.h"

namespace engine {

class CCDictionary;
class CCGLProgram;

// Keys of the built-in programs.
inline constexpr char kCCShader_PositionTextureColor[] = "ShaderPositionTextureColor";
inline constexpr char kCCShader_PositionTextureColorAlphaTest[] =
    "ShaderPositionTextureColorAlphaTest";
inline constexpr char kCCShader_PositionTextureGray[] = "ShaderPositionTextureGray";
inline constexpr char kCCShader_PositionColor[] = "ShaderPositionColor";
inline constexpr char kCCShader_PositionTexture[] = "ShaderPositionTexture";
inline constexpr char kCCShader_PositionTexture_uColor[] = "ShaderPositionTexture_uColor";
inline constexpr char kCCShader_PositionTextureA8Color[] = "ShaderPositionTextureA8Color";
inline constexpr char kCCShader_Position_uColor[] = "ShaderPosition_uColor";
inline constexpr char kCCShader_PositionLengthTexureColor[] = "ShaderPositionLengthTextureColor";
inline constexpr char kCCShader_ControlSwitch[] = "Shader_ControlSwitch";

// Types of loadDefaultShader, in loading order.
enum {
    kCCShaderType_PositionTextureColor,
    kCCShaderType_PositionTextureColorAlphaTest,
    kCCShaderType_PositionTextureGray,
    kCCShaderType_PositionColor,
    kCCShaderType_PositionTexture,
    kCCShaderType_PositionTexture_uColor,
    kCCShaderType_PositionTextureA8Color,
    kCCShaderType_Position_uColor,
    kCCShaderType_PositionLengthTexureColor,
    kCCShaderType_ControlSwitch,
    kCCShaderType_MAX,
};

// The process-wide registry of the built-in shader programs, found by key; each is compiled when
// it is first asked for (with the GL context current).
class CCShaderCache : public CCObject {
public:
    CCShaderCache();
    ~CCShaderCache() override;

    static CCShaderCache* sharedShaderCache();
    static void purgeSharedShaderCache();

    bool init();
    // A type outside the table does nothing.
    void loadDefaultShader(CCGLProgram* program, int type);

    // Null for a key that names no built-in program, or a null key.
    CCGLProgram* programForKey(const char* key);

private:
    CCDictionary* m_pPrograms;
};

}  // namespace engine

#endif  // ENGINE_SHADERS_CCSHADERCACHE_H
