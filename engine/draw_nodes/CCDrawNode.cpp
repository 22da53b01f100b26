/*
 * Accumulates filled polygons and their edge bands as triangles in a CPU vertex array that grows
 * with realloc, and mirrors that array into one GL vertex buffer. drawPolygon gets mitred corner
 * offsets from computeCorners, reserves room with ensureCapacity and appends triangles, while
 * clear only resets the count. Both set m_bDirty, and render uploads the whole capacity once
 * before drawing the stored vertices. init has to run before any drawing, because it creates the
 * buffer and, where vertex array objects exist, records the attribute layout in one.
 */
#include "engine/draw_nodes/CCDrawNode.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <vector>

#include "engine/CCDirector.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLExtensions.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/support/CCFillMeter.h"

namespace engine {

namespace {

// Counted in vertices; with nothing stored yet, init's call to ensureCapacity grows the empty
// buffer to exactly this size.
const unsigned int kInitialCapacity = 512;

// Below this, incoming · outgoing + 1 means the edge turns straight back on itself.
const double kMinimumTurnDenominator = 1e-6;

ccVertex2F operator+(ccVertex2F a, ccVertex2F b)
{
    return {a.x + b.x, a.y + b.y};
}

ccVertex2F operator-(ccVertex2F a, ccVertex2F b)
{
    return {a.x - b.x, a.y - b.y};
}

ccVertex2F operator*(ccVertex2F v, float s)
{
    return {v.x * s, v.y * s};
}

float dot(ccVertex2F a, ccVertex2F b)
{
    return a.x * b.x + a.y * b.y;
}

ccVertex2F perp(ccVertex2F v)
{
    return {-v.y, v.x};
}

ccTex2F texCoord(ccVertex2F v)
{
    return {v.x, v.y};
}

// NaN and values up to 0 give 0, values from 1 up give 255, and values in between are truncated,
// so 0.5 gives 127.
GLubyte colorByte(float component)
{
    if (!(component > 0.0f)) {
        return 0;
    }
    return component >= 1.0f ? 255 : static_cast<GLubyte>(component * 255.0f);
}

ccColor4B toBytes(const ccColor4F& color)
{
    return {colorByte(color.r), colorByte(color.g), colorByte(color.b), colorByte(color.a)};
}

ccV2F_C4B_T2F vertex(ccVertex2F position, ccColor4B color, ccTex2F tex)
{
    return {position, color, tex};
}

// The outgoing normal of each vertex and the offset along which its corner moves by one unit
// of edge distance. False when some edge has no direction or turns straight back.
bool computeCorners(const CCPoint* verts, unsigned int count, std::vector<ccVertex2F>* normals,
                    std::vector<ccVertex2F>* offsets)
{
    // Unit normals of each edge from vertex i to i + 1, with the last edge closing back to vertex
    // 0; perp turns the edge a quarter turn counter-clockwise, so which side they face depends on
    // the winding.
    std::vector<ccVertex2F> edgeNormals(count);
    for (unsigned int i = 0; i < count; ++i) {
        const CCPoint& from = verts[i];
        const CCPoint& to = verts[(i + 1) % count];
        const ccVertex2F edge = {to.x - from.x, to.y - from.y};
        const float length = std::sqrt(dot(edge, edge));
        // Rejects zero-length edges and non-finite coordinates, which would otherwise give a NaN
        // or infinite normal.
        if (!(length > 0.0f) || !std::isfinite(length)) {
            return false;
        }
        edgeNormals[i] = perp(edge * (1.0f / length));
    }
    normals->resize(count);
    offsets->resize(count);
    for (unsigned int i = 0; i < count; ++i) {
        const ccVertex2F incoming = edgeNormals[(i + count - 1) % count];
        const ccVertex2F outgoing = edgeNormals[i];
        // The offset (n1 + n2) / (n1·n2 + 1) has a dot product of 1 with either normal, so it
        // moves the corner one unit from both edge lines. When the edges run straight on, n1·n2 =
        // 1 and the offset is the normal itself; at a right angle n1·n2 = 0 and the offset is n1 +
        // n2, of length √2. As an edge turns back, the denominator nears 0 and the offset grows
        // without bound.
        const double denominator = static_cast<double>(dot(incoming, outgoing)) + 1.0;
        // On false the output vectors may hold partial results; drawPolygon discards them.
        if (denominator < kMinimumTurnDenominator) {
            return false;
        }
        (*offsets)[i] = (incoming + outgoing) * static_cast<float>(1.0 / denominator);
        (*normals)[i] = outgoing;
    }
    return true;
}

}  // namespace

// Premultiplied-alpha blending by default.
CCDrawNode::CCDrawNode()
    : m_uVao(0),
      m_uVbo(0),
      m_uBufferCapacity(0),
      m_nBufferCount(0),
      m_pBuffer(nullptr),
      m_sBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA},
      m_bDirty(false)
{
}

CCDrawNode::~CCDrawNode()
{
    // Frees the CPU copy and the GL objects; the VAO is deleted only when setupBuffers obtained
    // one.
    std::free(m_pBuffer);
    m_pBuffer = nullptr;
    glDeleteBuffers(1, &m_uVbo);
    m_uVbo = 0;
    if (m_uVao) {
        ccGLDeleteVertexArrays(1, &m_uVao);
        m_uVao = 0;
    }
    // Resets the cached VAO binding to 0 even when no VAO was made.
    ccGLBindVAO(0);
}

CCDrawNode* CCDrawNode::create()
{
    CCDrawNode* node = new CCDrawNode();
    return autoreleasedIf(node, node->init());
}

bool CCDrawNode::init()
{
    m_sBlendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    setShaderProgram(
        CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionLengthTexureColor));
    // Capacity is reserved before setupBuffers, whose glBufferData sizes the GL buffer from
    // m_uBufferCapacity; a failure here creates no GL objects.
    if (!ensureCapacity(kInitialCapacity)) {
        return false;
    }
    setupBuffers();
    // Forces the first render to upload, even though the count is still 0.
    m_bDirty = true;
    return true;
}

// With vertex array objects the attribute layout is recorded once here; without them render()
// sets it up before every draw.
void CCDrawNode::setupBuffers()
{
    ccGLGenVertexArrays(1, &m_uVao);
    // A zero name means vertex array objects are unavailable; the buffer is then made without one.
    if (m_uVao) {
        ccGLBindVAO(m_uVao);
    }
    glGenBuffers(1, &m_uVbo);
    glBindBuffer(GL_ARRAY_BUFFER, m_uVbo);
    // Sizes the GL storage to the whole capacity; its contents mean nothing yet, since no vertex
    // has been written.
    glBufferData(GL_ARRAY_BUFFER, sizeof(ccV2F_C4B_T2F) * m_uBufferCapacity, m_pBuffer,
                 GL_STREAM_DRAW);
    if (m_uVao) {
        glEnableVertexAttribArray(kCCVertexAttrib_Position);
        glEnableVertexAttribArray(kCCVertexAttrib_Color);
        glEnableVertexAttribArray(kCCVertexAttrib_TexCoords);
        // Recorded in the VAO while the buffer is bound, because glVertexAttribPointer captures
        // the current GL_ARRAY_BUFFER binding.
        setVertexAttribPointers();
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    if (m_uVao) {
        ccGLBindVAO(0);
    }
}

// Offsets into the vertex buffer bound to GL_ARRAY_BUFFER.
void CCDrawNode::setVertexAttribPointers()
{
    // 20-byte vertices, with position at offset 0, colour at 8 and texture coordinates at 12;
    // colour bytes are normalised to 0..1.
    const GLsizei stride = sizeof(ccV2F_C4B_T2F);
    glVertexAttribPointer(kCCVertexAttrib_Position, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const GLvoid*>(offsetof(ccV2F_C4B_T2F, vertices)));
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const GLvoid*>(offsetof(ccV2F_C4B_T2F, colors)));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const GLvoid*>(offsetof(ccV2F_C4B_T2F, texCoords)));
}

bool CCDrawNode::ensureCapacity(unsigned int count)
{
    // Summed in size_t so that adding two unsigned ints cannot wrap before the comparison.
    const size_t needed = static_cast<size_t>(m_nBufferCount) + count;
    if (needed <= m_uBufferCapacity) {
        return true;
    }
    // Grows by the larger of the current capacity and the request. With 512 stored in a capacity
    // of 512, asking for 600 more gives 512 + 600 = 1112, and asking for 100 more gives 1024.
    const size_t capacity = static_cast<size_t>(m_uBufferCapacity) +
                            std::max(static_cast<size_t>(m_uBufferCapacity), size_t{count});
    // A capacity that would not fit m_uBufferCapacity is refused rather than truncated.
    if (capacity > std::numeric_limits<unsigned int>::max()) {
        return false;
    }
    // realloc leaves the old block in place when it fails, which is what keeps the buffer and
    // count intact on false.
    void* grown = std::realloc(m_pBuffer, capacity * sizeof(ccV2F_C4B_T2F));
    if (!grown) {
        return false;
    }
    m_pBuffer = static_cast<ccV2F_C4B_T2F*>(grown);
    m_uBufferCapacity = static_cast<unsigned int>(capacity);
    return true;
}

void CCDrawNode::drawPolygon(const CCPoint* verts, unsigned int count, const ccColor4F& fillColor,
                             float borderWidth, const ccColor4F& borderColor)
{
    std::vector<ccVertex2F> normals;
    std::vector<ccVertex2F> offsets;
    // Fewer than 3 points or a degenerate corner draws nothing and leaves the buffer untouched.
    if (count < 3 || !computeCorners(verts, count, &normals, &offsets)) {
        return;
    }
    const bool outline = borderColor.a > 0.0f && borderWidth > 0.0f;
    // count - 2 fan triangles for the fill plus two per edge for the band, so a quad gives 2 + 8 =
    // 10 triangles and 30 vertices.
    const size_t triangleCount = 3 * static_cast<size_t>(count) - 2;
    const size_t vertexCount = triangleCount * 3;
    if (vertexCount > std::numeric_limits<unsigned int>::max() ||
        !ensureCapacity(static_cast<unsigned int>(vertexCount))) {
        return;
    }

    // Triangles are written as three consecutive vertices straight after those already stored, in
    // the room ensureCapacity just made.
    auto* cursor = reinterpret_cast<ccV2F_C4B_T2F_Triangle*>(m_pBuffer + m_nBufferCount);
    const ccColor4B fill = toBytes(fillColor);
    const ccTex2F none = {0.0f, 0.0f};
    // Without an outline, the fill corners move to the inner side of the 0.5 fringe band, so fill
    // and fringe meet without overlapping; with an outline, the fill keeps the original corners
    // and the band covers them.
    const float inset = outline ? 0.0f : 0.5f;
    auto corner = [&](unsigned int i) {
        const ccVertex2F point = {verts[i].x, verts[i].y};
        return vertex(point - offsets[i] * inset, fill, none);
    };
    // A fan from vertex 0, which fills the shape exactly only for convex polygons.
    for (unsigned int i = 0; i + 2 < count; ++i) {
        *cursor++ = {corner(0), corner(i + 1), corner(i + 2)};
    }

    // Without an outline, each edge still gets a 0.5 band in the fill colour, so a fringe is
    // always drawn.
    const float width = outline ? borderWidth : 0.5f;
    const ccColor4B edgeColor = outline ? toBytes(borderColor) : fill;
    for (unsigned int i = 0; i < count; ++i) {
        const unsigned int j = (i + 1) % count;
        const ccVertex2F a = {verts[i].x, verts[i].y};
        const ccVertex2F b = {verts[j].x, verts[j].y};
        const ccVertex2F n = normals[i];
        // Texture coordinates carry the edge normal: n on the outer side, and on the inner side -n
        // with an outline or (0,0) without one, for the shader to interpolate across the band.
        const ccTex2F innerTex = outline ? texCoord(n * -1.0f) : none;
        const ccTex2F outerTex = texCoord(n);
        // Moving by the corner offsets instead of the edge normal keeps both sides of the band at
        // width from the edge line, so neighbouring bands meet at a mitre.
        const ccV2F_C4B_T2F innerA = vertex(a - offsets[i] * width, edgeColor, innerTex);
        const ccV2F_C4B_T2F innerB = vertex(b - offsets[j] * width, edgeColor, innerTex);
        const ccV2F_C4B_T2F outerA = vertex(a + offsets[i] * width, edgeColor, outerTex);
        const ccV2F_C4B_T2F outerB = vertex(b + offsets[j] * width, edgeColor, outerTex);
        *cursor++ = {innerA, innerB, outerB};
        *cursor++ = {innerA, outerA, outerB};
    }

    // The count is raised only after every triangle has been written.
    m_nBufferCount += static_cast<unsigned int>(vertexCount);
    m_bDirty = true;
}

void CCDrawNode::clear()
{
    // Capacity and memory are kept for reuse; the dirty flag makes the next render upload again.
    m_nBufferCount = 0;
    m_bDirty = true;
}

void CCDrawNode::draw()
{
    // Applies the node's own server state, program, built-in uniforms and blending, then leaves
    // the upload and the draw call to render.
    ccGLEnable(m_eGLServerState);
    if (m_pShaderProgram) {
        m_pShaderProgram->use();
        m_pShaderProgram->setUniformsForBuiltins();
    }
    ccGLBlendFunc(m_sBlendFunc.src, m_sBlendFunc.dst);
    render();
}

void CCDrawNode::render()
{
    if (m_bDirty) {
        glBindBuffer(GL_ARRAY_BUFFER, m_uVbo);
        // Uploading the whole capacity refreshes the contents and also resizes the GL storage
        // after ensureCapacity has grown the CPU buffer.
        glBufferData(GL_ARRAY_BUFFER, sizeof(ccV2F_C4B_T2F) * m_uBufferCapacity, m_pBuffer,
                     GL_STREAM_DRAW);
        m_bDirty = false;
    }
    // With a VAO, the recorded layout is bound; without one, the attributes are enabled and
    // pointed at the buffer on every draw.
    if (m_uVao) {
        ccGLBindVAO(m_uVao);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, m_uVbo);
        ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
        setVertexAttribPointers();
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_nBufferCount));
    // Unbinding GL_ARRAY_BUFFER lets later attribute pointers into client memory, as in the
    // drawing primitives, be read from memory again.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    ccGLDrawIssued();
    if (CCFillMeter::isOn()) {
        // The fill meter reads positions from the CPU copy: 2 floats every 20 bytes.
        CCFillMeter::addVertices(GL_TRIANGLES, &m_pBuffer[0].vertices.x, sizeof(ccV2F_C4B_T2F), 2,
                                 m_nBufferCount);
    }
}

}  // namespace engine
