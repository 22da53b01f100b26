#ifndef ENGINE_SHADERS_CCGLPROGRAM_H
#define ENGINE_SHADERS_CCGLPROGRAM_H

#include <GLES2/gl2.h>

#include "engine/cocoa/CCObject.h"

namespace engine {

struct tHashUniformEntry;

// Fixed attribute locations shared by every program and every drawing node.
enum {
    kCCVertexAttrib_Position = 0,
    kCCVertexAttrib_Color = 1,
    kCCVertexAttrib_TexCoords = 2,
    kCCVertexAttrib_MAX,
};

// Slots of a program's table of built-in uniform locations.
enum {
    kCCUniformPMatrix,
    kCCUniformMVMatrix,
    kCCUniformMVPMatrix,
    kCCUniformTime,
    kCCUniformSinTime,
    kCCUniformCosTime,
    kCCUniformRandom01,
    kCCUniformSampler,
    kCCUniform_MAX,
};

inline constexpr char kCCUniformPMatrix_s[] = "CC_PMatrix";
inline constexpr char kCCUniformMVMatrix_s[] = "CC_MVMatrix";
inline constexpr char kCCUniformMVPMatrix_s[] = "CC_MVPMatrix";
inline constexpr char kCCUniformTime_s[] = "CC_Time";
inline constexpr char kCCUniformSinTime_s[] = "CC_SinTime";
inline constexpr char kCCUniformCosTime_s[] = "CC_CosTime";
inline constexpr char kCCUniformRandom01_s[] = "CC_Random01";
inline constexpr char kCCUniformSampler_s[] = "CC_Texture0";
inline constexpr char kCCUniformAlphaTestValue[] = "CC_alpha_value";

inline constexpr char kCCAttributeNameColor[] = "a_color";
inline constexpr char kCCAttributeNamePosition[] = "a_position";
inline constexpr char kCCAttributeNameTexCoord[] = "a_texCoord";

// A linked GL program with the locations of the engine's built-in uniforms and a cache of the
// last value sent to each uniform, so that a value equal to the last one never reaches GL.
//
// Built in this order: construct, initWithVertexShaderByteArray, addAttribute for each attribute
// at its fixed location, link, updateUniforms. Every shader source is compiled after a precision
// line and the declarations of the built-in uniforms, so sources use them without declaring them.
class CCGLProgram : public CCObject {
public:
    CCGLProgram();
    ~CCGLProgram() override;

    // A null source is skipped. A source that does not compile stops the process, after its
    // compiler log is written to standard error: the engine cannot draw without its programs.
    bool initWithVertexShaderByteArray(const GLchar* vShaderByteArray,
                                       const GLchar* fShaderByteArray);
    // Before link only.
    void addAttribute(const char* attributeName, GLuint index);
    // Frees the shaders. False, with the linker log on standard error, when linking failed.
    bool link();
    // Looks up the built-in uniforms and makes the program current.
    void updateUniforms();
    void use();

    // True when the value differs from the last one sent to that location, which it then
    // becomes; false for location -1, a uniform the program lacks.
    bool updateUniformLocation(GLint location, const GLvoid* data, unsigned int bytes);

    void setUniformLocationWith1i(GLint location, GLint i1);
    void setUniformLocationWith1f(GLint location, GLfloat f1);
    void setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3, GLfloat f4);
    void setUniformLocationWith4fv(GLint location, const GLfloat* floats,
                                   unsigned int numberOfArrays);
    void setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray,
                                         unsigned int numberOfMatrices);

    // Sends the current projection and model-view matrices, and the time and random values to
    // programs that read them.
    void setUniformsForBuiltins();

    GLuint getProgram() const { return m_uProgram; }
    GLint getUniformLocationForName(const char* name) const;

    bool compileShader(GLuint* shader, GLenum type, const GLchar* source);

private:
    void clearUniformCache();
    void setTimeUniforms();
    void setRandomUniform();

    GLuint m_uProgram;
    GLuint m_uVertShader;
    GLuint m_uFragShader;
    GLint m_nUniforms[kCCUniform_MAX];
    tHashUniformEntry* m_pHashForUniforms;
    bool m_bUsesTime;
};

}  // namespace engine

#endif  // ENGINE_SHADERS_CCGLPROGRAM_H
