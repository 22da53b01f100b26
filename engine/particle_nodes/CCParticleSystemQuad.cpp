/*
 * Draws the live particles of CCParticleSystem as textured, coloured quads. Unbatched, the system
 * owns a quad array, a 16-bit index array and a vertex array object with two GL buffers:
 * updateQuadWithParticle fills one quad per live particle, postStep uploads the quad array, and
 * draw issues one indexed draw. Batched, the quads live in the batch node's texture atlas from
 * m_uAtlasIndex on, and the system's own arrays and GL objects are freed; setBatchNode moves the
 * quads between the two. setTotalParticles either shrinks within the allocated capacity or grows
 * every array and rebuilds indices, buffers and texture coordinates.
 */
#include "engine/particle_nodes/CCParticleSystemQuad.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/CCDirector.h"
#include "engine/particle_nodes/CCParticleBatchNode.h"
#include "engine/platform/CCCommon.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLExtensions.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/support/CCFillMeter.h"
#include "engine/support/CCMissingAssets.h"
#include "engine/textures/CCTexture2D.h"
#include "engine/textures/CCTextureAtlas.h"

namespace engine {

namespace {

// Pi over 180; turns a particle's rotation in degrees into radians for cos and sin.
constexpr float kDegreesToRadians = 0.017453292f;

// A colour channel as a byte: truncated toward zero, low eight bits kept.
GLubyte channelByte(float value)
{
    // For example, 0.5 gives 127.5, stored as 127.
    return static_cast<GLubyte>(static_cast<int>(value * 255));
}

// A system whose load failed may already have its update scheduled, and the scheduler holds it.
void discard(CCParticleSystemQuad* system)
{
    // Unscheduling before the release keeps the scheduler from updating a system that the caller
    // never receives.
    system->unscheduleUpdate();
    system->release();
}

// Only position and colour are written here; texture coordinates are set once by
// initTexCoordsWithRect and stay as they are across updates.
void setCorner(ccV3F_C4B_T2F& corner, float x, float y, const ccColor4B& color)
{
    corner.vertices.x = x;
    corner.vertices.y = y;
    corner.colors = color;
}

}  // namespace

// Null arrays and zero GL names let freeMemory and deleteGLObjects run before any allocation; free
// ignores null and glDeleteBuffers ignores zero names.
CCParticleSystemQuad::CCParticleSystemQuad()
    : m_pQuads(nullptr), m_pIndices(nullptr), m_uVAOname(0), m_pBuffersVBO{0, 0}
{
}

CCParticleSystemQuad::~CCParticleSystemQuad()
{
    // A batched system freed its arrays and GL objects when it joined the batch, and its quads
    // belong to the atlas.
    if (!m_pBatchNode) {
        freeMemory();
        deleteGLObjects();
    }
}

CCParticleSystemQuad* CCParticleSystemQuad::create(const char* plistFile, const char* caller,
                                                   int line)
{
    CCParticleSystemQuad* system = new CCParticleSystemQuad();
    // On failure the missing asset is reported with the caller's place, and null is returned
    // instead of an autoreleased system.
    if (!system->initWithFile(plistFile)) {
        ccReportMissingAsset("particle effect", plistFile, ccSourcePlace(caller, line));
        discard(system);
        return nullptr;
    }
    system->autorelease();
    return system;
}

CCParticleSystemQuad* CCParticleSystemQuad::createWithTotalParticles(unsigned int numberOfParticles)
{
    CCParticleSystemQuad* system = new CCParticleSystemQuad();
    if (!system->initWithTotalParticles(numberOfParticles)) {
        discard(system);
        return nullptr;
    }
    system->autorelease();
    return system;
}

bool CCParticleSystemQuad::initWithTotalParticles(unsigned int numberOfParticles)
{
    // The index array must be filled before setupVBOandVAO, which uploads m_pIndices into the
    // element buffer.
    if (!CCParticleSystem::initWithTotalParticles(numberOfParticles) || !allocMemory()) {
        return false;
    }
    initIndices();
    setupVBOandVAO();
    setShaderProgram(
        CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTextureColor));
    return true;
}

void CCParticleSystemQuad::freeMemory()
{
    std::free(m_pQuads);
    std::free(m_pIndices);
    m_pQuads = nullptr;
    m_pIndices = nullptr;
}

bool CCParticleSystemQuad::allocMemory()
{
    freeMemory();
    // The capacity is capped far below where these sizes could overflow.
    const size_t slots = m_uTotalParticles > 0 ? m_uTotalParticles : 1;
    // A count of zero still gets one slot, because calloc of zero may return null, which the check
    // below would read as failure.
    m_pQuads = static_cast<ccV3F_C4B_T2F_Quad*>(std::calloc(slots, sizeof(ccV3F_C4B_T2F_Quad)));
    m_pIndices = static_cast<GLushort*>(std::calloc(slots * 6, sizeof(GLushort)));
    if (!m_pQuads || !m_pIndices) {
        // Neither array is kept half-allocated; both go back to null.
        freeMemory();
        return false;
    }
    return true;
}

void CCParticleSystemQuad::initIndices()
{
    // Six indices a quad, which draw consumes in groups of six.
    ccWriteQuadIndices(m_pIndices, m_uTotalParticles);
}

void CCParticleSystemQuad::deleteGLObjects()
{
    glDeleteBuffers(2, m_pBuffersVBO);
    // Zeroed names make a repeated call harmless.
    m_pBuffersVBO[0] = 0;
    m_pBuffersVBO[1] = 0;
    ccGLDeleteVertexArrays(1, &m_uVAOname);
    m_uVAOname = 0;
    ccGLBindVAO(0);
}

void CCParticleSystemQuad::setupVBOandVAO()
{
    // Existing objects are deleted first, so setTotalParticles can call this to rebuild at a new
    // capacity.
    deleteGLObjects();
    ccGLGenVertexArrays(1, &m_uVAOname);
    ccGLBindVAO(m_uVAOname);
    glGenBuffers(2, m_pBuffersVBO);

    const auto quadBytes = static_cast<GLsizeiptr>(sizeof(ccV3F_C4B_T2F_Quad) * m_uTotalParticles);
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    // Sized for every slot, not only live particles; dynamic because postStep rewrites it after
    // each update.
    glBufferData(GL_ARRAY_BUFFER, quadBytes, m_pQuads, GL_DYNAMIC_DRAW);
    const GLsizei stride = sizeof(ccV3F_C4B_T2F);
    glEnableVertexAttribArray(kCCVertexAttrib_Position);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ccV3F_C4B_T2F, vertices)));
    glEnableVertexAttribArray(kCCVertexAttrib_Color);
    // The colour bytes are normalised, so 0..255 reaches the shader as 0..1.
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(ccV3F_C4B_T2F, colors)));
    glEnableVertexAttribArray(kCCVertexAttrib_TexCoords);
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(ccV3F_C4B_T2F, texCoords)));

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    // Static, since the indices change only when the capacity does.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(sizeof(GLushort) * 6 * m_uTotalParticles), m_pIndices,
                 GL_STATIC_DRAW);

    // The vertex array goes first, so that it keeps its element buffer.
    ccGLBindVAO(0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

ccV3F_C4B_T2F_Quad* CCParticleSystemQuad::quadsInUse()
{
    // A batched system's quads start at its atlas index inside the batch node's shared atlas.
    if (m_pBatchNode) {
        return m_pBatchNode->getTextureAtlas()->getQuads() + m_uAtlasIndex;
    }
    return m_pQuads;
}

void CCParticleSystemQuad::initTexCoordsWithRect(const CCRect& pointRect)
{
    // The rect is in points and the texture size is in pixels. With scale 2, a rect at (16,0) of
    // 16x16 points on a 64x64-pixel texture becomes pixels (32,0,32,32), giving u 0.5 to 1.0 and v
    // 0 to 0.5.
    const float scale = CCDirector::sharedDirector()->getContentScaleFactor();
    const CCRect rect(pointRect.origin.x * scale, pointRect.origin.y * scale,
                      pointRect.extent.width * scale, pointRect.extent.height * scale);
    float wide = pointRect.extent.width;
    float high = pointRect.extent.height;
    if (m_pTexture) {
        wide = static_cast<float>(m_pTexture->getPixelsWide());
        high = static_cast<float>(m_pTexture->getPixelsHigh());
    }
    const float left = rect.origin.x / wide;
    const float right = left + rect.extent.width / wide;
    // Texture rows run downward: the rect's top edge has the smaller v.
    const float top = rect.origin.y / high;
    const float bottom = top + rect.extent.height / high;

    ccV3F_C4B_T2F_Quad* quads = quadsInUse();
    // Null while the system has neither its own arrays nor a batch.
    if (!quads) {
        return;
    }
    // Every slot gets the same coordinates, including ones not yet live.
    for (unsigned int i = 0; i < m_uTotalParticles; ++i) {
        quads[i].bl.texCoords = ccTex2F{left, bottom};
        quads[i].br.texCoords = ccTex2F{right, bottom};
        quads[i].tl.texCoords = ccTex2F{left, top};
        quads[i].tr.texCoords = ccTex2F{right, top};
    }
}

void CCParticleSystemQuad::setTextureWithRect(CCTexture2D* texture, const CCRect& rect)
{
    // A texture with the same GL name as the current one skips CCParticleSystem::setTexture and
    // only recomputes the coordinates.
    if (!m_pTexture || texture->getName() != m_pTexture->getName()) {
        CCParticleSystem::setTexture(texture);
    }
    initTexCoordsWithRect(rect);
}

void CCParticleSystemQuad::setTexture(CCTexture2D* texture)
{
    // Clearing the texture leaves the coordinates as they were; draw then does nothing.
    if (!texture) {
        CCParticleSystem::setTexture(nullptr);
        return;
    }
    const CCSize size = texture->getContentSize();
    setTextureWithRect(texture, CCRect(0, 0, size.width, size.height));
}

void CCParticleSystemQuad::updateQuadWithParticle(sCCParticle* particle, const CCPoint& newPosition)
{
    // Batched quads go to the particle's own atlas slot; unbatched ones are packed from the front
    // by m_uParticleIdx, which draw later uses as the quad count.
    ccV3F_C4B_T2F_Quad* quad =
        m_pBatchNode ? quadsInUse() + particle->atlasIndex : m_pQuads + m_uParticleIdx;
    const ccColor4F& c = particle->color;
    // Premultiplied: colour (1, 0.5, 0, 0.5) becomes bytes (127, 63, 0, 127).
    const ccColor4B color =
        m_bOpacityModifyRGB
            ? ccColor4B{channelByte(c.r * c.a), channelByte(c.g * c.a), channelByte(c.b * c.a),
                        channelByte(c.a)}
            : ccColor4B{channelByte(c.r), channelByte(c.g), channelByte(c.b), channelByte(c.a)};

    const float half = particle->size / 2;
    const float x = newPosition.x;
    const float y = newPosition.y;
    // Without rotation the quad is an axis-aligned square of side size centred on newPosition, and
    // the trigonometry is skipped.
    if (particle->rotation == 0) {
        setCorner(quad->bl, x - half, y - half, color);
        setCorner(quad->br, x + half, y - half, color);
        setCorner(quad->tl, x - half, y + half, color);
        setCorner(quad->tr, x + half, y + half, color);
        return;
    }
    // A positive rotation turns the quad clockwise on screen.
    const float radians = -(particle->rotation * kDegreesToRadians);
    const float cr = std::cos(radians);
    const float sr = std::sin(radians);
    // Each corner offset (±half, ±half) is rotated about (x, y). At rotation 90, cr is 0 and sr is
    // -1, so bl lands at (x - half, y + half), the top-left: a clockwise turn.
    setCorner(quad->bl, x - half * cr + half * sr, y - half * sr - half * cr, color);
    setCorner(quad->br, x + half * cr + half * sr, y + half * sr - half * cr, color);
    setCorner(quad->tr, x + half * cr - half * sr, y + half * sr + half * cr, color);
    setCorner(quad->tl, x - half * cr - half * sr, y - half * sr + half * cr, color);
}

void CCParticleSystemQuad::postStep()
{
    // The whole capacity is uploaded; quads beyond the live count are uploaded but not drawn.
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(sizeof(ccV3F_C4B_T2F_Quad) * m_uTotalParticles),
                    m_pQuads);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void CCParticleSystemQuad::draw()
{
    // A batched system's quads are drawn by its batch node.
    if (!m_pTexture || m_pBatchNode) {
        return;
    }
    ccGLEnable(m_eGLServerState);
    getShaderProgram()->use();
    getShaderProgram()->setUniformsForBuiltins();
    ccGLBindTexture2D(m_pTexture->getName());
    ccGLBlendFunc(m_tBlendFunc.src, m_tBlendFunc.dst);
    ccGLBindVAO(m_uVAOname);
    // m_uParticleIdx quads of six indices each, read from the start of the vertex array's element
    // buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m_uParticleIdx * 6), GL_UNSIGNED_SHORT,
                   nullptr);
    ccGLDrawIssued();
    if (CCFillMeter::isOn()) {
        CCFillMeter::addQuads(m_pQuads, m_uParticleIdx);
    }
}

bool CCParticleSystemQuad::growArrays(unsigned int totalParticles)
{
    // Each array that grows replaces the old one at once, so a later failure loses nothing.
    auto* particles =
        static_cast<sCCParticle*>(std::realloc(m_pParticles, sizeof(sCCParticle) * totalParticles));
    if (particles) {
        m_pParticles = particles;
    }
    auto* quads = static_cast<ccV3F_C4B_T2F_Quad*>(
        std::realloc(m_pQuads, sizeof(ccV3F_C4B_T2F_Quad) * totalParticles));
    if (quads) {
        m_pQuads = quads;
    }
    auto* indices =
        static_cast<GLushort*>(std::realloc(m_pIndices, sizeof(GLushort) * 6 * totalParticles));
    if (indices) {
        m_pIndices = indices;
    }
    // On false each array is valid at its old or new size, and the caller leaves every count
    // unchanged.
    return particles && quads && indices;
}

void CCParticleSystemQuad::setTotalParticles(unsigned int totalParticles)
{
    // Within capacity only the count changes; resetSystem makes particles from the larger count
    // die at the next update.
    if (totalParticles <= m_uAllocatedParticles) {
        m_uTotalParticles = totalParticles;
        resetSystem();
        return;
    }
    if (m_pBatchNode) {
        CCLog("particle system: count stays %u: a batched system's share of the atlas is fixed",
              m_uTotalParticles);
        return;
    }
    if (!isAllowedCapacity(totalParticles)) {
        return;
    }
    if (!growArrays(totalParticles)) {
        CCLog("particle system: count stays %u: no memory for %u particles", m_uTotalParticles,
              totalParticles);
        return;
    }
    // Growing discards all particle and quad data rather than keeping the old contents.
    std::fill(m_pParticles, m_pParticles + totalParticles, sCCParticle());
    std::memset(m_pQuads, 0, sizeof(ccV3F_C4B_T2F_Quad) * totalParticles);
    std::memset(m_pIndices, 0, sizeof(GLushort) * 6 * totalParticles);
    m_uAllocatedParticles = totalParticles;
    m_uTotalParticles = totalParticles;
    // Indices come before the buffers that upload them. The texture coordinates are rebuilt for
    // the full texture because the quads were zeroed, which replaces any rect given earlier to
    // setTextureWithRect.
    initIndices();
    setupVBOandVAO();
    if (m_pTexture) {
        const CCSize size = m_pTexture->getContentSize();
        initTexCoordsWithRect(CCRect(0, 0, size.width, size.height));
    }
    resetSystem();
}

void CCParticleSystemQuad::setBatchNode(CCParticleBatchNode* batchNode)
{
    if (m_pBatchNode == batchNode) {
        return;
    }
    CCParticleBatchNode* oldBatch = m_pBatchNode;
    CCParticleSystem::setBatchNode(batchNode);
    // Joining a batch from unbatched copies the quads, texture coordinates included, into the
    // atlas at m_uAtlasIndex before the own copies are freed. Moving between two batch nodes takes
    // neither branch, and no quads are copied.
    if (batchNode && !oldBatch) {
        ccV3F_C4B_T2F_Quad* batchQuads = batchNode->getTextureAtlas()->getQuads();
        std::memcpy(batchQuads + m_uAtlasIndex, m_pQuads,
                    sizeof(ccV3F_C4B_T2F_Quad) * m_uTotalParticles);
        freeMemory();
        deleteGLObjects();
    } else if (!batchNode) {
        // m_pBatchNode is already null here, so setTexture writes coordinates into the new own
        // quads, before setupVBOandVAO uploads them.
        allocMemory();
        initIndices();
        setTexture(oldBatch->getTexture());
        setupVBOandVAO();
    }
}

}  // namespace engine
