/*
 * Keeps an array of textured quads in memory and draws them from a GL vertex buffer, using a
 * static 16-bit index buffer that turns each quad into two triangles. initWithTexture allocates
 * both arrays and writes the indices, but the GL buffers are made only at the first
 * drawNumberOfQuads, through setupGL. Quad edits widen a changed-slot range, and getQuads resets
 * the uploaded count, so uploadQuads sends only what the next draw needs. drawChunk splits draws
 * past the indexed range and moves the attribute pointers for them. resizeCapacity reallocates
 * both arrays and re-sends whole buffers once they exist.
 */
#include "engine/textures/CCTextureAtlas.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "engine/CCDirector.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/ccGLExtensions.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/support/CCFillMeter.h"
#include "engine/textures/CCTexture2D.h"

namespace engine {

namespace {

const unsigned int kIndicesPerQuad = 6;

const GLvoid* bufferOffset(size_t bytes)
{
    return reinterpret_cast<const GLvoid*>(bytes);
}

}  // namespace

// Quad 1, for example, gets first = 4 and indices 4, 5, 6, 7, 6, 5. Callers pass at most
// indexedQuads(), so the highest index, 16383 * 4 + 3 = 65535, still fits in a GLushort.
void ccWriteQuadIndices(GLushort* indices, unsigned int quads)
{
    for (unsigned int i = 0; i < quads; ++i) {
        GLushort* index = indices + i * kIndicesPerQuad;
        const auto first = static_cast<GLushort>(i * 4);
        index[0] = first;
        index[1] = static_cast<GLushort>(first + 1);
        index[2] = static_cast<GLushort>(first + 2);
        index[3] = static_cast<GLushort>(first + 3);
        index[4] = static_cast<GLushort>(first + 2);
        index[5] = static_cast<GLushort>(first + 1);
    }
}

CCTextureAtlas::CCTextureAtlas()
    : m_pIndices(nullptr),
      m_uVAOname(0),
      m_pBuffersVBO{0, 0},
      m_bDirty(false),
      m_uTotalQuads(0),
      m_uCapacity(0),
      m_pTexture(nullptr),
      m_pQuads(nullptr),
      m_uUploadedQuads(0),
      m_uChangedFirst(0),
      m_uChangedEnd(0)
{
}

CCTextureAtlas::~CCTextureAtlas()
{
    freeArrays();
    if (m_pBuffersVBO[0] || m_pBuffersVBO[1]) {
        glDeleteBuffers(2, m_pBuffersVBO);
    }
    if (m_uVAOname) {
        ccGLDeleteVertexArrays(1, &m_uVAOname);
    }
    ccGLBindVAO(0);
    releaseIfSet(m_pTexture);
}

CCTextureAtlas* CCTextureAtlas::createWithTexture(CCTexture2D* texture, unsigned int capacity)
{
    CCTextureAtlas* atlas = new CCTextureAtlas();
    return autoreleasedIf(atlas, atlas->initWithTexture(texture, capacity));
}

bool CCTextureAtlas::initWithTexture(CCTexture2D* texture, unsigned int capacity)
{
    m_uCapacity = capacity;
    m_uTotalQuads = 0;
    setTexture(texture);
    m_pQuads = static_cast<ccV3F_C4B_T2F_Quad*>(std::calloc(capacity, sizeof(ccV3F_C4B_T2F_Quad)));
    // kIndicesPerQuad * 2 is the byte size of one quad's GLushort indices. The max with 1 keeps
    // the allocation from being zero-sized.
    m_pIndices =
        static_cast<GLushort*>(std::calloc(std::max(indexedQuads(), 1u), kIndicesPerQuad * 2));
    // With capacity 0, calloc may return null, which is accepted here, so a zero-capacity atlas
    // initializes successfully.
    if (capacity != 0 && (!m_pQuads || !m_pIndices)) {
        freeArrays();
        setTexture(nullptr);
        m_uCapacity = 0;
        return false;
    }
    writeIndices();
    // The buffers come at the first draw: many atlases are made, and measured, long before it,
    // and some are never drawn.
    m_bDirty = true;
    return true;
}

void CCTextureAtlas::setTexture(CCTexture2D* texture)
{
    assignRetained(m_pTexture, texture);
}

ccV3F_C4B_T2F_Quad* CCTextureAtlas::getQuads()
{
    // The caller may write any slot, so the whole buffer counts as stale.
    markAllChanged();
    return m_pQuads;
}

void CCTextureAtlas::setDirty(bool dirty)
{
    if (dirty) {
        markAllChanged();
    } else {
        // m_uUploadedQuads is kept, so the next draw treats the buffer as up to date.
        m_bDirty = false;
        m_uChangedFirst = m_uChangedEnd = 0;
    }
}

void CCTextureAtlas::markAllChanged()
{
    // With covered at 0, the next uploadQuads sends slots [0, count).
    m_uUploadedQuads = 0;
    m_uChangedFirst = m_uChangedEnd = 0;
    m_bDirty = true;
}

unsigned int CCTextureAtlas::indexedQuads() const
{
    return std::min(m_uCapacity, kCCMaxQuadsPerDraw);
}

void CCTextureAtlas::writeIndices()
{
    ccWriteQuadIndices(m_pIndices, indexedQuads());
}

bool CCTextureAtlas::hasBuffers() const
{
    // Only the first name is checked, because glGenBuffers makes both names together.
    return m_pBuffersVBO[0] != 0;
}

// With vertex array objects the layout is recorded once here; without them every draw sets it.
void CCTextureAtlas::setupGL()
{
    glGenBuffers(2, m_pBuffersVBO);
    ccGLGenVertexArrays(1, &m_uVAOname);
    if (m_uVAOname) {
        ccGLBindVAO(m_uVAOname);
        glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
        glEnableVertexAttribArray(kCCVertexAttrib_Position);
        glEnableVertexAttribArray(kCCVertexAttrib_Color);
        glEnableVertexAttribArray(kCCVertexAttrib_TexCoords);
        setVertexAttribPointers(0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
        // Unbound first, so that the vertex array object keeps its element buffer.
        ccGLBindVAO(0);
    }
    // This gives the vertex buffer storage for the full capacity, which the later glBufferSubData
    // writes rely on.
    uploadBuffers();
}

void CCTextureAtlas::uploadBuffers()
{
    // The VAO is unbound first, so binding the element buffer below does not replace the one the
    // VAO recorded.
    if (m_uVAOname) {
        ccGLBindVAO(0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(ccV3F_C4B_T2F_Quad) * m_uCapacity, m_pQuads,
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indexedQuads() * kIndicesPerQuad * sizeof(GLushort),
                 m_pIndices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    m_uUploadedQuads = m_uCapacity;
    m_uChangedFirst = m_uChangedEnd = 0;
}

// Attribute pointers into the bound vertex buffer, starting at the given quad.
void CCTextureAtlas::setVertexAttribPointers(unsigned int firstQuad)
{
    const GLsizei stride = sizeof(ccV3F_C4B_T2F);
    // Four vertices share one stride per quad. Quad 16384 therefore starts 16384 *
    // sizeof(ccV3F_C4B_T2F_Quad) bytes in.
    const size_t base = static_cast<size_t>(firstQuad) * sizeof(ccV3F_C4B_T2F_Quad);
    glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, stride,
                          bufferOffset(base + offsetof(ccV3F_C4B_T2F, vertices)));
    glVertexAttribPointer(kCCVertexAttrib_Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          bufferOffset(base + offsetof(ccV3F_C4B_T2F, colors)));
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, stride,
                          bufferOffset(base + offsetof(ccV3F_C4B_T2F, texCoords)));
}

void CCTextureAtlas::insertQuad(const ccV3F_C4B_T2F_Quad* quad, unsigned int index)
{
    // With a total of 5 and index 2, three quads shift from slots 2–4 to slots 3–5. The new total
    // must fit the capacity, since nothing here grows the array.
    const unsigned int moving = index < m_uTotalQuads ? m_uTotalQuads - index : 0;
    ++m_uTotalQuads;
    if (moving > 0) {
        std::memmove(m_pQuads + index + 1, m_pQuads + index, moving * sizeof(ccV3F_C4B_T2F_Quad));
    }
    m_pQuads[index] = *quad;
    // The range runs from the index to the new total, covering every shifted slot.
    markChanged(index, std::max(m_uTotalQuads, index + 1));
}

void CCTextureAtlas::removeQuadAtIndex(unsigned int index)
{
    // Indices at or past the total are ignored.
    if (index >= m_uTotalQuads) {
        return;
    }
    const unsigned int moving = m_uTotalQuads - 1 - index;
    if (moving > 0) {
        std::memmove(m_pQuads + index, m_pQuads + index + 1, moving * sizeof(ccV3F_C4B_T2F_Quad));
    }
    // The range is marked before the decrement, so it spans every slot the move rewrote.
    markChanged(index, m_uTotalQuads);
    --m_uTotalQuads;
}

bool CCTextureAtlas::resizeCapacity(unsigned int capacity)
{
    if (capacity == m_uCapacity) {
        return true;
    }
    const unsigned int oldCapacity = m_uCapacity;
    // Shrinking drops the quads past the new capacity.
    m_uTotalQuads = std::min(m_uTotalQuads, capacity);
    m_uCapacity = capacity;

    // The max with 1 avoids a zero-size realloc.
    void* quads = std::realloc(m_pQuads, std::max(capacity, 1u) * sizeof(ccV3F_C4B_T2F_Quad));
    // Each pointer is updated only on success, so freeArrays frees whichever block is live if
    // either realloc fails.
    if (quads) {
        m_pQuads = static_cast<ccV3F_C4B_T2F_Quad*>(quads);
    }
    void* indices =
        std::realloc(m_pIndices, std::max(indexedQuads(), 1u) * kIndicesPerQuad * sizeof(GLushort));
    if (indices) {
        m_pIndices = static_cast<GLushort*>(indices);
    }
    if (!quads || !indices) {
        freeArrays();
        m_uCapacity = 0;
        m_uTotalQuads = 0;
        return false;
    }
    if (capacity > oldCapacity) {
        std::memset(m_pQuads + oldCapacity, 0,
                    (capacity - oldCapacity) * sizeof(ccV3F_C4B_T2F_Quad));
    }
    writeIndices();
    // Without GL objects yet, the first draw creates and fills them instead.
    if (hasBuffers()) {
        uploadBuffers();
    }
    m_bDirty = true;
    return true;
}

void CCTextureAtlas::freeArrays()
{
    std::free(m_pQuads);
    m_pQuads = nullptr;
    std::free(m_pIndices);
    m_pIndices = nullptr;
}

void CCTextureAtlas::drawQuads()
{
    drawNumberOfQuads(m_uTotalQuads, 0);
}

void CCTextureAtlas::drawNumberOfQuads(unsigned int count, unsigned int start)
{
    // With capacity 10, start 8 and count 5, two quads are drawn.
    if (start >= m_uCapacity) {
        return;
    }
    count = std::min(count, m_uCapacity - start);
    if (count == 0) {
        return;
    }
    ccGLBindTexture2D(m_pTexture ? m_pTexture->getName() : 0);
    if (!hasBuffers()) {
        setupGL();
    }
    // An upload happens when slots changed or when the draw reaches past the slots the buffer
    // covers.
    if (m_bDirty || start + count > m_uUploadedQuads) {
        uploadQuads(start + count);
    }
    // A count of 40000 is drawn as chunks of 16384, 16384 and 7232 quads.
    for (unsigned int drawn = 0; drawn < count; drawn += kCCMaxQuadsPerDraw) {
        drawChunk(std::min(count - drawn, kCCMaxQuadsPerDraw), start + drawn);
    }
}

// Sends what the first `count` slots need: the changed slots the buffer already covers and the
// slots past what it covers, as one range written in place. A fresh store each frame would cost
// an allocation and a copy of every quad even when one sprite moved; a driver that still reads
// the old contents copies the written range aside rather than waiting.
void CCTextureAtlas::uploadQuads(unsigned int count)
{
    // For example, with covered 100 and changed slots [10, 12): count 80 sends slots 10–11, and
    // count 150 sends 10–149 and covers 150. Changed slots past covered are left to the tail send.
    // When nothing changed and count ≤ covered, first equals end and nothing is sent.
    const unsigned int covered = m_uUploadedQuads;
    const bool changed = m_uChangedFirst < m_uChangedEnd;
    const unsigned int first = changed ? std::min(m_uChangedFirst, covered) : covered;
    const unsigned int end = count > covered
                                 ? std::min(count, m_uCapacity)
                                 : (changed ? std::min(m_uChangedEnd, covered) : covered);
    if (first < end) {
        glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first) * sizeof(ccV3F_C4B_T2F_Quad),
                        static_cast<GLsizeiptr>(end - first) * sizeof(ccV3F_C4B_T2F_Quad),
                        m_pQuads + first);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    // Coverage only grows here; markAllChanged and uploadBuffers reset it.
    m_uUploadedQuads = std::max(covered, end);
    m_uChangedFirst = m_uChangedEnd = 0;
    m_bDirty = false;
}

// Quads past the indexed range are drawn with the attribute pointers moved to their first quad
// and the indices from 0, which the 16-bit index pattern could not reach.
void CCTextureAtlas::drawChunk(unsigned int count, unsigned int start)
{
    // With 40000 slots and 16384 indexed, a chunk at 16384 is rebased, so it gets base 16384 and
    // firstIndex 0. A small atlas starting at 100 instead uses firstIndex 600, which is 1200 bytes
    // into the index buffer.
    const bool rebased = start + count > indexedQuads();
    const unsigned int base = rebased ? start : 0;
    const unsigned int firstIndex = (start - base) * kIndicesPerQuad;
    if (m_uVAOname) {
        ccGLBindVAO(m_uVAOname);
    } else {
        ccGLEnableVertexAttribs(kCCVertexAttribFlag_PosColorTex);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_pBuffersVBO[1]);
    }
    // A VAO already holds pointers to quad 0, so they are set again only when rebasing.
    const bool setPointers = !m_uVAOname || rebased;
    if (setPointers) {
        glBindBuffer(GL_ARRAY_BUFFER, m_pBuffersVBO[0]);
        setVertexAttribPointers(base);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * kIndicesPerQuad), GL_UNSIGNED_SHORT,
                   bufferOffset(firstIndex * sizeof(GLushort)));
    ccGLDrawIssued();
    if (CCFillMeter::isOn()) {
        CCFillMeter::addQuads(m_pQuads + start, count);
    }
    // Rebasing changed the bound VAO's pointers, so they are restored to quad 0 for later draws.
    if (m_uVAOname && rebased) {
        setVertexAttribPointers(0);
    }
    if (setPointers) {
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    // With a VAO bound, unbinding the element buffer would clear the VAO's own binding, so this
    // happens only without a VAO.
    if (!m_uVAOname) {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
}

}  // namespace engine
