#ifndef ENGINE_TEXTURES_CCTEXTUREATLAS_H
#define ENGINE_TEXTURES_CCTEXTUREATLAS_H

#include <GLES2/gl2.h>

#include <algorithm>

#include "engine/ccTypes.h"
#include "engine/cocoa/CCObject.h"

namespace engine {

class CCTexture2D;

// Quads per GL draw call: 16-bit indices address 65,536 vertices, four per quad. Larger counts
// are drawn in several calls.
const unsigned int kCCMaxQuadsPerDraw = 16384;

// Writes the six indices of each of the quads, four vertices apart: for quad i, the triangles
// (top-left, bottom-left, top-right) and (bottom-right, top-right, bottom-left).
void ccWriteQuadIndices(GLushort* indices, unsigned int quads);

// Many textured quads of one texture, drawn with one draw call: the quads live on the CPU, their
// vertex buffer is refreshed from them just before a draw when they changed (only the range of
// slots that changed, written into the buffer in place), and a static index buffer turns each
// quad into two triangles.
//
// Indices passed in are the caller's to keep below the capacity; resizeCapacity grows it.
class CCTextureAtlas : public CCObject {
public:
    CCTextureAtlas();
    ~CCTextureAtlas() override;

    static CCTextureAtlas* createWithTexture(CCTexture2D* texture, unsigned int capacity);
    // False when memory runs out.
    bool initWithTexture(CCTexture2D* texture, unsigned int capacity);

    virtual unsigned int getTotalQuads() { return m_uTotalQuads; }
    virtual unsigned int getCapacity() { return m_uCapacity; }
    virtual CCTexture2D* getTexture() { return m_pTexture; }
    // Retains the new texture, then releases the old one.
    virtual void setTexture(CCTexture2D* texture);
    // Marks the atlas dirty: the caller may write into the array.
    virtual ccV3F_C4B_T2F_Quad* getQuads();
    // Only swaps the pointer; the array must hold the capacity.
    virtual void setQuads(ccV3F_C4B_T2F_Quad* quads) { m_pQuads = quads; }

    // Copies the quad into the slot; the total grows to cover the index. Inline, as batched
    // sprites call it once each whenever they move.
    void updateQuad(const ccV3F_C4B_T2F_Quad* quad, unsigned int index)
    {
        m_uTotalQuads = std::max(index + 1, m_uTotalQuads);
        m_pQuads[index] = *quad;
        markChanged(index, index + 1);
    }
    // Moves the quads from the index on up by one slot and copies the quad in.
    void insertQuad(const ccV3F_C4B_T2F_Quad* quad, unsigned int index);
    void removeQuadAtIndex(unsigned int index);
    // Leaves the dirty flag alone.
    void removeAllQuads() { m_uTotalQuads = 0; }
    // The caller then writes the new quads through getQuads.
    void increaseTotalQuadsWith(unsigned int amount) { m_uTotalQuads += amount; }
    // Keeps the quads that fit and zero-fills new ones. On failure the atlas is empty, with
    // capacity 0, and the result is false.
    bool resizeCapacity(unsigned int capacity);

    void drawQuads();
    // Draws quads [start, start + count) after uploading them when the buffer does not hold them
    // as they are; counts above kCCMaxQuadsPerDraw take several draw calls.
    void drawNumberOfQuads(unsigned int count, unsigned int start);

    bool isDirty() const { return m_bDirty; }
    // True: the next draw sends every quad it draws; false: the buffer is taken as it is.
    void setDirty(bool dirty);
    const GLushort* getIndices() const { return m_pIndices; }

private:
    CCTextureAtlas(const CCTextureAtlas&) = delete;
    CCTextureAtlas& operator=(const CCTextureAtlas&) = delete;

    // Quads whose indices the index buffer holds.
    unsigned int indexedQuads() const;
    void writeIndices();
    bool hasBuffers() const;
    // Makes the buffers and sends them the whole arrays.
    void setupGL();
    void uploadBuffers();
    // The slots [first, end) changed in the array.
    void markChanged(unsigned int first, unsigned int end)
    {
        if (m_uChangedFirst >= m_uChangedEnd) {
            m_uChangedFirst = first;
            m_uChangedEnd = end;
        } else {
            m_uChangedFirst = std::min(m_uChangedFirst, first);
            m_uChangedEnd = std::max(m_uChangedEnd, end);
        }
        m_bDirty = true;
    }
    // Whatever the caller wrote, anywhere: the buffer holds nothing known.
    void markAllChanged();
    void uploadQuads(unsigned int count);
    void setVertexAttribPointers(unsigned int firstQuad);
    void drawChunk(unsigned int count, unsigned int start);
    void freeArrays();

    GLushort* m_pIndices;
    GLuint m_uVAOname;
    GLuint m_pBuffersVBO[2];
    bool m_bDirty;
    unsigned int m_uTotalQuads;
    unsigned int m_uCapacity;
    CCTexture2D* m_pTexture;
    ccV3F_C4B_T2F_Quad* m_pQuads;
    // The vertex buffer always has room for the capacity. It holds the array's slots
    // [0, m_uUploadedQuads) as they are, apart from the slots [m_uChangedFirst, m_uChangedEnd)
    // written since (an empty range when first >= end).
    unsigned int m_uUploadedQuads;
    unsigned int m_uChangedFirst;
    unsigned int m_uChangedEnd;
};

}  // namespace engine

#endif  // ENGINE_TEXTURES_CCTEXTUREATLAS_H
