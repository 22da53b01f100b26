#ifndef ENGINE_SHADERS_CCSHADERS_H
#define ENGINE_SHADERS_CCSHADERS_H

// GLSL ES sources of the built-in programs. Each is compiled after the precision line and the
// built-in uniform declarations that CCGLProgram::compileShader puts before it, so CC_MVPMatrix
// and the other CC_ uniforms are used without being declared here.

namespace engine {

extern const char* const ccPositionTextureColor_vert;
extern const char* const ccPositionTextureColor_frag;
extern const char* const ccPositionTextureColorAlphaTest_frag;
extern const char* const ccPositionTextureGray_frag;
extern const char* const ccPositionColor_vert;
extern const char* const ccPositionColor_frag;
extern const char* const ccPositionTexture_vert;
extern const char* const ccPositionTexture_frag;
extern const char* const ccPositionTexture_uColor_vert;
extern const char* const ccPositionTexture_uColor_frag;
extern const char* const ccPositionTextureA8Color_vert;
extern const char* const ccPositionTextureA8Color_frag;
extern const char* const ccPosition_uColor_vert;
extern const char* const ccPosition_uColor_frag;
extern const char* const ccPositionColorLengthTexture_vert;
extern const char* const ccPositionColorLengthTexture_frag;
extern const char* const ccExSwitchMask_frag;

}  // namespace engine

#endif  // ENGINE_SHADERS_CCSHADERS_H
