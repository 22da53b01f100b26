/*
 * Builds GL ES 2 programs from shader source strings and keeps, for each program, a cache of
 * uniform values so that setting the same value again never reaches GL. Each source is compiled
 * behind a precision line and the built-in uniform declarations, then attached and linked.
 * updateUniforms then records where the built-in uniforms live and points the sampler at unit 0.
 * Every setter first passes its bytes through updateUniformLocation, which compares them with a
 * uthash table keyed by location and says whether GL must be told. setUniformsForBuiltins pushes
 * the matrix stacks, the director's elapsed time and fresh random values through that same cache.
 */
#include "engine/shaders/CCGLProgram.h"

#include <uthash.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/math/kmGL.h"
#include "engine/shaders/ccGLStateCache.h"

namespace engine {

// The last value sent to one uniform location.
struct tHashUniformEntry {
    GLint location;
    // Heap block holding the last value sent, bytes long; it is replaced when a value of another
    // size arrives, and clearUniformCache frees it.
    GLvoid* value;
    unsigned int bytes;
    UT_hash_handle hh;
};

namespace {

// compileShader places this block between the precision line and each shader's own source, so
// every shader can read these uniforms without declaring them.
const char kBuiltinUniformBlock[] =
    "uniform mat4 CC_PMatrix;\n"
    "uniform mat4 CC_MVMatrix;\n"
    "uniform mat4 CC_MVPMatrix;\n"
    "uniform vec4 CC_Time;\n"
    "uniform vec4 CC_SinTime;\n"
    "uniform vec4 CC_CosTime;\n"
    "uniform vec4 CC_Random01;\n"
    "//CC INCLUDES END\n\n";

// Kept in the same order as the uniform slot enum, so updateUniforms stores the location of name i
// in m_nUniforms[i]. The sampler name is not declared in the block above, so shaders that sample
// must declare it themselves.
const char* const kBuiltinUniformNames[kCCUniform_MAX] = {
    kCCUniformPMatrix_s, kCCUniformMVMatrix_s, kCCUniformMVPMatrix_s, kCCUniformTime_s,
    kCCUniformSinTime_s, kCCUniformCosTime_s,  kCCUniformRandom01_s,  kCCUniformSampler_s,
};

// rand() lies in [0, 2^31), so this maps it onto [0, 1).
const float kRandomScale = 1.0f / 2147483648.0f;

// The compiler's log of a shader or the linker's log of a program, given the matching pair of
// GL queries.
template <typename GetParameter, typename GetLog>
std::string infoLog(GLuint object, GetParameter getParameter, GetLog getLog)
{
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 0) {
        return std::string();
    }
    // The spare zeroed byte keeps the buffer terminated even if the driver writes no terminator.
    std::vector<GLchar> log(static_cast<size_t>(length) + 1, '\0');
    getLog(object, length, nullptr, log.data());
    return log.data();
}

}  // namespace

// m_uProgram stays 0 until initWithVertexShaderByteArray runs, and CCShaderCache::programForKey
// treats 0 as not yet compiled.
CCGLProgram::CCGLProgram()
    : m_uProgram(0),
      m_uVertShader(0),
      m_uFragShader(0),
      m_nUniforms{},
      m_pHashForUniforms(nullptr),
      m_bUsesTime(false)
{
}

CCGLProgram::~CCGLProgram()
{
    // The delete goes through the state cache so that the cache stops believing this program is
    // current; a later program given the same name is then bound again.
    if (m_uProgram) {
        ccGLDeleteProgram(m_uProgram);
    }
    clearUniformCache();
}

void CCGLProgram::clearUniformCache()
{
    tHashUniformEntry* entry = nullptr;
    tHashUniformEntry* next = nullptr;
    // HASH_ITER holds the following entry in next, so deleting and freeing entry inside the loop
    // does not break the walk.
    HASH_ITER(hh, m_pHashForUniforms, entry, next)
    {
        HASH_DEL(m_pHashForUniforms, entry);
        std::free(entry->value);
        std::free(entry);
    }
}

bool CCGLProgram::initWithVertexShaderByteArray(const GLchar* vShaderByteArray,
                                                const GLchar* fShaderByteArray)
{
    // Any cached uniform values belong to whatever program was here before, so the cache is
    // cleared once the new shaders are attached.
    m_uProgram = glCreateProgram();
    m_uVertShader = 0;
    m_uFragShader = 0;
    // A stage with a null source is left unattached. A stage that fails to compile never returns
    // here, because compileShader aborts.
    if (vShaderByteArray && compileShader(&m_uVertShader, GL_VERTEX_SHADER, vShaderByteArray)) {
        glAttachShader(m_uProgram, m_uVertShader);
    }
    if (fShaderByteArray && compileShader(&m_uFragShader, GL_FRAGMENT_SHADER, fShaderByteArray)) {
        glAttachShader(m_uProgram, m_uFragShader);
    }
    clearUniformCache();
    // This is true whatever happens here: a compile failure aborts in compileShader, and a link
    // failure only shows up later in link.
    return true;
}

bool CCGLProgram::compileShader(GLuint* shader, GLenum type, const GLchar* source)
{
    if (!source) {
        return false;
    }
    // GL joins these strings in order. Vertex shaders get highp and every other type gets mediump,
    // then the built-in uniform block, then the caller's source.
    const GLchar* sources[] = {
        type == GL_VERTEX_SHADER ? "precision highp float;\n" : "precision mediump float;\n",
        kBuiltinUniformBlock,
        source,
    };
    *shader = glCreateShader(type);
    glShaderSource(*shader, sizeof sources / sizeof sources[0], sources, nullptr);
    glCompileShader(*shader);

    GLint status = GL_FALSE;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE) {
        std::fprintf(stderr, "Engine: shader does not compile:\n%s\n%s\n", source,
                     infoLog(*shader, glGetShaderiv, glGetShaderInfoLog).c_str());
        std::abort();
    }
    return true;
}

void CCGLProgram::addAttribute(const char* attributeName, GLuint index)
{
    glBindAttribLocation(m_uProgram, index, attributeName);
}

bool CCGLProgram::link()
{
    // Deleting attached shaders right after linking only marks them for release, and GL frees them
    // together with the program.
    glLinkProgram(m_uProgram);
    if (m_uVertShader) {
        glDeleteShader(m_uVertShader);
    }
    if (m_uFragShader) {
        glDeleteShader(m_uFragShader);
    }
    // The names are zeroed so that a second call to link does not delete the same shaders twice.
    m_uVertShader = 0;
    m_uFragShader = 0;

    GLint status = GL_FALSE;
    glGetProgramiv(m_uProgram, GL_LINK_STATUS, &status);
    if (status != GL_TRUE) {
        std::fprintf(stderr, "Engine: program does not link:\n%s\n",
                     infoLog(m_uProgram, glGetProgramiv, glGetProgramInfoLog).c_str());
        // m_uProgram stays nonzero, so CCShaderCache::programForKey will not try to build this
        // program again.
        return false;
    }
    return true;
}

void CCGLProgram::updateUniforms()
{
    for (int i = 0; i < kCCUniform_MAX; ++i) {
        // A name the linked program does not use gives -1, which every setter then ignores through
        // updateUniformLocation.
        m_nUniforms[i] = glGetUniformLocation(m_uProgram, kBuiltinUniformNames[i]);
    }
    m_bUsesTime = m_nUniforms[kCCUniformTime] != -1 || m_nUniforms[kCCUniformSinTime] != -1 ||
                  m_nUniforms[kCCUniformCosTime] != -1;
    // glUniform writes to the current program, so the program must be current before the sampler
    // is set.
    use();
    // The value 0 for the sampler also enters the cache, so a later set of 0 at that location is
    // skipped.
    setUniformLocationWith1i(m_nUniforms[kCCUniformSampler], 0);
}

void CCGLProgram::use()
{
    ccGLUseProgram(m_uProgram);
}

GLint CCGLProgram::getUniformLocationForName(const char* name) const
{
    return glGetUniformLocation(m_uProgram, name);
}

bool CCGLProgram::updateUniformLocation(GLint location, const GLvoid* data, unsigned int bytes)
{
    if (location < 0) {
        return false;
    }
    tHashUniformEntry* entry = nullptr;
    HASH_FIND_INT(m_pHashForUniforms, &location, entry);
    if (!entry) {
        // calloc leaves value null and bytes 0, so for a new entry with a nonzero size the size
        // check below always allocates.
        entry = static_cast<tHashUniformEntry*>(std::calloc(1, sizeof(tHashUniformEntry)));
        if (!entry) {
            // When there is no memory for the cache, the value is still sent to GL; it is just not
            // remembered.
            return true;
        }
        entry->location = location;
        HASH_ADD_INT(m_pHashForUniforms, location, entry);
    } else if (entry->bytes == bytes && std::memcmp(entry->value, data, bytes) == 0) {
        return false;
    }
    // A uniform keeps one size, but a caller sending a longer array to the same location must
    // not make the copy overrun the stored value.
    if (entry->bytes != bytes) {
        std::free(entry->value);
        entry->value = std::malloc(bytes);
        // If malloc fails, bytes becomes 0 and nothing is stored, so the next call for this
        // location allocates again and sends again.
        entry->bytes = entry->value ? bytes : 0;
    }
    if (entry->value) {
        std::memcpy(entry->value, data, bytes);
    }
    return true;
}

void CCGLProgram::setUniformLocationWith1i(GLint location, GLint i1)
{
    if (updateUniformLocation(location, &i1, sizeof i1)) {
        glUniform1i(location, i1);
    }
}

void CCGLProgram::setUniformLocationWith1f(GLint location, GLfloat f1)
{
    if (updateUniformLocation(location, &f1, sizeof f1)) {
        glUniform1f(location, f1);
    }
}

void CCGLProgram::setUniformLocationWith4f(GLint location, GLfloat f1, GLfloat f2, GLfloat f3,
                                           GLfloat f4)
{
    const GLfloat floats[4] = {f1, f2, f3, f4};
    if (updateUniformLocation(location, floats, sizeof floats)) {
        glUniform4f(location, f1, f2, f3, f4);
    }
}

void CCGLProgram::setUniformLocationWith4fv(GLint location, const GLfloat* floats,
                                            unsigned int numberOfArrays)
{
    if (updateUniformLocation(location, floats, sizeof(GLfloat) * 4 * numberOfArrays)) {
        glUniform4fv(location, static_cast<GLsizei>(numberOfArrays), floats);
    }
}

void CCGLProgram::setUniformLocationWithMatrix4fv(GLint location, const GLfloat* matrixArray,
                                                  unsigned int numberOfMatrices)
{
    // Each matrix is sixteen floats, so one matrix compares 64 bytes.
    if (updateUniformLocation(location, matrixArray, sizeof(GLfloat) * 16 * numberOfMatrices)) {
        glUniformMatrix4fv(location, static_cast<GLsizei>(numberOfMatrices), GL_FALSE, matrixArray);
    }
}

void CCGLProgram::setUniformsForBuiltins()
{
    kmMat4 matrixP;
    kmMat4 matrixMV;
    kmMat4 matrixMVP;
    kmGLGetMatrix(KM_GL_PROJECTION, &matrixP);
    kmGLGetMatrix(KM_GL_MODELVIEW, &matrixMV);
    // MVP is computed as P × MV, so a vertex is transformed by the model-view matrix first and the
    // projection second.
    kmMat4Multiply(&matrixMVP, &matrixP, &matrixMV);

    setUniformLocationWithMatrix4fv(m_nUniforms[kCCUniformPMatrix], matrixP.mat, 1);
    setUniformLocationWithMatrix4fv(m_nUniforms[kCCUniformMVMatrix], matrixMV.mat, 1);
    setUniformLocationWithMatrix4fv(m_nUniforms[kCCUniformMVPMatrix], matrixMVP.mat, 1);

    if (m_bUsesTime) {
        setTimeUniforms();
    }
    if (m_nUniforms[kCCUniformRandom01] != -1) {
        setRandomUniform();
    }
}

void CCGLProgram::setTimeUniforms()
{
    CCDirector* director = CCDirector::sharedDirector();
    // Time is derived from the frame count, not a clock. For example, 120 frames at 1/60 s give
    // 2.0, so CC_Time becomes (0.2, 2, 4, 8), CC_SinTime becomes (0.25, 0.5, 1, about 0.909) and
    // CC_CosTime becomes (0.25, 0.5, 1, about -0.416).
    const float time =
        static_cast<float>(director->getTotalFrames() * director->getAnimationInterval());
    setUniformLocationWith4f(m_nUniforms[kCCUniformTime], time / 10.0f, time, time * 2, time * 4);
    setUniformLocationWith4f(m_nUniforms[kCCUniformSinTime], time / 8.0f, time / 4.0f, time / 2.0f,
                             std::sin(time));
    setUniformLocationWith4f(m_nUniforms[kCCUniformCosTime], time / 8.0f, time / 4.0f, time / 2.0f,
                             std::cos(time));
}

void CCGLProgram::setRandomUniform()
{
    // Separate statements keep the four draws in component order.
    const float r1 = std::rand() * kRandomScale;
    const float r2 = std::rand() * kRandomScale;
    const float r3 = std::rand() * kRandomScale;
    const float r4 = std::rand() * kRandomScale;
    // Fresh values on nearly every call mean this set almost always reaches GL despite the cache.
    setUniformLocationWith4f(m_nUniforms[kCCUniformRandom01], r1, r2, r3, r4);
}

}  // namespace engine
