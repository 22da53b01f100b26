/*
 * Holds the built-in programs in a dictionary keyed by name, each an empty CCGLProgram until it is
 * first requested. programForKey finds the entry and, while its GL name is still 0, matches the
 * key in kBuiltinShaders and runs loadDefaultShader. That function compiles the shaders, binds the
 * table's attributes, links and reads uniform locations, in the order CCGLProgram needs.
 * sharedShaderCache creates the singleton and purgeSharedShaderCache drops it.
 */
#include "engine/shaders/CCShaderCache.h"

#include <cstring>

#include "engine/cocoa/CCDictionary.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/ccShaders.h"

namespace engine {

namespace {

// Each table row carries a set of these bits, naming the attributes that bindAttributes binds
// before linking.
enum {
    kAttribPosition = 1 << 0,
    kAttribColor = 1 << 1,
    kAttribTexCoord = 1 << 2,
    // The draw node's program names its texture coordinate attribute differently.
    kAttribLengthTexCoord = 1 << 3,
};

struct BuiltinShader {
    const char* key;
    const char* const* vertexSource;
    const char* const* fragmentSource;
    unsigned int attributes;
};

// Indexed by shader type. The sources are reached through their addresses because they are
// initialised in another translation unit.
const BuiltinShader kBuiltinShaders[kCCShaderType_MAX] = {
    {kCCShader_PositionTextureColor, &ccPositionTextureColor_vert, &ccPositionTextureColor_frag,
     kAttribPosition | kAttribColor | kAttribTexCoord},
    {kCCShader_PositionTextureColorAlphaTest, &ccPositionTextureColor_vert,
     &ccPositionTextureColorAlphaTest_frag, kAttribPosition | kAttribColor | kAttribTexCoord},
    {kCCShader_PositionTextureGray, &ccPositionTextureColor_vert, &ccPositionTextureGray_frag,
     kAttribPosition | kAttribColor | kAttribTexCoord},
    {kCCShader_PositionColor, &ccPositionColor_vert, &ccPositionColor_frag,
     kAttribPosition | kAttribColor},
    {kCCShader_PositionTexture, &ccPositionTexture_vert, &ccPositionTexture_frag,
     kAttribPosition | kAttribTexCoord},
    {kCCShader_PositionTexture_uColor, &ccPositionTexture_uColor_vert,
     &ccPositionTexture_uColor_frag, kAttribPosition | kAttribTexCoord},
    {kCCShader_PositionTextureA8Color, &ccPositionTextureA8Color_vert,
     &ccPositionTextureA8Color_frag, kAttribPosition | kAttribColor | kAttribTexCoord},
    {kCCShader_Position_uColor, &ccPosition_uColor_vert, &ccPosition_uColor_frag, kAttribPosition},
    {kCCShader_PositionLengthTexureColor, &ccPositionColorLengthTexture_vert,
     &ccPositionColorLengthTexture_frag, kAttribPosition | kAttribColor | kAttribLengthTexCoord},
    {kCCShader_ControlSwitch, &ccPositionTextureColor_vert, &ccExSwitchMask_frag,
     kAttribPosition | kAttribColor | kAttribTexCoord},
};

// This is null until the first sharedShaderCache call, and null again after a purge.
CCShaderCache* _sharedShaderCache = nullptr;

// This must run between initWithVertexShaderByteArray and link, since bound locations apply only
// at link time. Both texture-coordinate bits bind to the same location, under different names.
void bindAttributes(CCGLProgram* program, unsigned int attributes)
{
    if (attributes & kAttribPosition) {
        program->addAttribute(kCCAttributeNamePosition, kCCVertexAttrib_Position);
    }
    if (attributes & kAttribColor) {
        program->addAttribute(kCCAttributeNameColor, kCCVertexAttrib_Color);
    }
    if (attributes & kAttribTexCoord) {
        program->addAttribute(kCCAttributeNameTexCoord, kCCVertexAttrib_TexCoords);
    }
    if (attributes & kAttribLengthTexCoord) {
        program->addAttribute("a_texcoord", kCCVertexAttrib_TexCoords);
    }
}

}  // namespace

CCShaderCache::CCShaderCache() : m_pPrograms(nullptr) {}

CCShaderCache::~CCShaderCache()
{
    releaseIfSet(m_pPrograms);
}

CCShaderCache* CCShaderCache::sharedShaderCache()
{
    if (!_sharedShaderCache) {
        _sharedShaderCache = new CCShaderCache();
        // init only creates empty programs, so it needs no GL context; compiling waits until
        // programForKey asks for a program.
        _sharedShaderCache->init();
    }
    return _sharedShaderCache;
}

void CCShaderCache::purgeSharedShaderCache()
{
    if (_sharedShaderCache) {
        // After a purge, the next sharedShaderCache call builds a fresh cache with every program
        // uncompiled.
        _sharedShaderCache->release();
        _sharedShaderCache = nullptr;
    }
}

bool CCShaderCache::init()
{
    m_pPrograms = new CCDictionary();
    for (const BuiltinShader& shader : kBuiltinShaders) {
        CCGLProgram* program = new CCGLProgram();
        m_pPrograms->setObject(program, shader.key);
        // This drops the reference taken by new, leaving the dictionary's reference as the one
        // that keeps the program alive.
        program->release();
    }
    return true;
}

void CCShaderCache::loadDefaultShader(CCGLProgram* program, int type)
{
    if (type < 0 || type >= kCCShaderType_MAX) {
        return;
    }
    const BuiltinShader& shader = kBuiltinShaders[type];
    // The source pointers are dereferenced here rather than during static initialisation, so
    // sources set up in another file are already in place.
    program->initWithVertexShaderByteArray(*shader.vertexSource, *shader.fragmentSource);
    bindAttributes(program, shader.attributes);
    program->link();
    // This must follow link, because uniform locations exist only in a linked program.
    program->updateUniforms();
}

CCGLProgram* CCShaderCache::programForKey(const char* key)
{
    if (!key) {
        return nullptr;
    }
    auto* program = static_cast<CCGLProgram*>(m_pPrograms->objectForKey(key));
    // Each program is compiled when first asked for: the software renderer takes milliseconds a
    // program, and a screen draws with a few of the ten.
    if (program != nullptr && program->getProgram() == 0) {
        // A linear search over the table keys. A key missing from the dictionary never gets here,
        // because program is then null.
        for (int type = 0; type < kCCShaderType_MAX; ++type) {
            if (std::strcmp(kBuiltinShaders[type].key, key) == 0) {
                loadDefaultShader(program, type);
            }
        }
    }
    return program;
}

}  // namespace engine
