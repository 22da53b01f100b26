/*
 * Renders a node through a texture that is mapped onto a grid mesh effects can deform. CCGridBase
 * owns the texture and a CCGrabber. beforeDraw saves the director projection, sets a pixel
 * orthographic one and sends drawing into the texture; afterDraw restores both, applies a dirty
 * camera around the target's anchor and blits. CCGrid3D keeps the mesh in client arrays of current
 * and original vertices, texture coordinates and 16-bit indices. calculateVertexPoints builds
 * these arrays and blit reads them, while reuse copies the current mesh over the original as
 * m_nReuseGrid counts down.
 */
#include "engine/effects/CCGrid.h"

#include <cstdlib>
#include <cstring>

#include "engine/CCCamera.h"
#include "engine/base_nodes/CCNode.h"
#include "engine/effects/CCGrabber.h"
#include "engine/math/kmGL.h"
#include "engine/shaders/CCGLProgram.h"
#include "engine/shaders/CCShaderCache.h"
#include "engine/shaders/ccGLStateCache.h"
#include "engine/support/CCFillMeter.h"
#include "engine/textures/CCTexture2D.h"

namespace engine {

namespace {

// 16-bit indices reach this many vertices.
constexpr double kMaxGridVertices = 65536;

// Computed in double so that large sizes cannot overflow: a 255×255 grid has 256·256 = 65536
// vertices and passes, while 256×255 has 65792 and fails. Negative and NaN sizes fail the
// comparisons.
bool isUsableGridSize(const CCSize& gridSize)
{
    return gridSize.width >= 0 && gridSize.height >= 0 &&
           (static_cast<double>(gridSize.width) + 1) * (static_cast<double>(gridSize.height) + 1) <=
               kMaxGridVertices;
}

}  // namespace

CCGridBase::CCGridBase()
    : m_bActive(false),
      m_nReuseGrid(0),
      m_pTexture(nullptr),
      m_pGrabber(nullptr),
      m_bIsTextureFlipped(false),
      m_pShaderProgram(nullptr),
      m_directorProjection(kCCDirectorProjectionDefault)
{
}

CCGridBase::~CCGridBase()
{
    releaseIfSet(m_pTexture);
    releaseIfSet(m_pGrabber);
}

bool CCGridBase::initWithSize(const CCSize& gridSize)
{
    const CCSize size = CCDirector::sharedDirector()->getWinSizeInPixels();
    // The capture texture covers the whole window in pixels, each side rounded up to a power of
    // two, so 960×640 becomes 1024×1024.
    const unsigned int wide = ccNextPOT(static_cast<unsigned int>(size.width));
    const unsigned int high = ccNextPOT(static_cast<unsigned int>(size.height));
    // Zero bytes start the texture as transparent black; the pixels are needed only for the upload
    // and are freed right after it.
    void* pixels = std::calloc(static_cast<size_t>(wide) * high, 4);
    if (!pixels) {
        return false;
    }
    CCTexture2D* texture = new CCTexture2D();
    texture->initWithData(pixels, kCCTexture2DPixelFormat_RGBA8888, wide, high, size);
    std::free(pixels);
    const bool made = initWithSize(gridSize, texture, false);
    // Drops the reference from new, whether or not the grid was made.
    texture->release();
    return made;
}

bool CCGridBase::initWithSize(const CCSize& gridSize, CCTexture2D* texture, bool flipped)
{
    // Checked before any member changes, so a rejected size leaves the grid as it was.
    if (!isUsableGridSize(gridSize)) {
        return false;
    }
    m_bActive = false;
    m_nReuseGrid = 0;
    m_sGridSize = gridSize;
    assignRetained(m_pTexture, texture);
    m_bIsTextureFlipped = flipped;

    const CCSize contentSize = m_pTexture->getContentSize();
    // Cell size in content units: a 480×320 texture with a 15×10 grid gives 32×32 steps.
    m_obStep = CCPoint(contentSize.width / gridSize.width, contentSize.height / gridSize.height);

    // Any previous grabber is released, and a new one is attached to the current texture.
    if (m_pGrabber) {
        m_pGrabber->release();
    }
    m_pGrabber = new CCGrabber();
    m_pGrabber->grab(m_pTexture);
    m_pShaderProgram = CCShaderCache::sharedShaderCache()->programForKey(kCCShader_PositionTexture);
    // The grid counts as made only when the mesh buffers could be allocated.
    return calculateVertexPoints();
}

void CCGridBase::setActive(bool active)
{
    m_bActive = active;
    if (!active) {
        CCDirector* director = CCDirector::sharedDirector();
        // Switching off sets the director's own projection again, in place of the one
        // set2DProjection installed.
        director->setProjection(director->getProjection());
    }
}

void CCGridBase::set2DProjection()
{
    const CCSize size = CCDirector::sharedDirector()->getWinSizeInPixels();
    // Pixel units: the viewport and the orthographic box span the window's width and height in
    // pixels, and -1..1 in depth.
    glViewport(0, 0, static_cast<GLsizei>(size.width), static_cast<GLsizei>(size.height));
    kmGLMatrixMode(KM_GL_PROJECTION);
    kmGLLoadIdentity();
    kmMat4 orthographic;
    kmMat4OrthographicProjection(&orthographic, 0, size.width, 0, size.height, -1, 1);
    kmGLMultMatrix(&orthographic);
    kmGLMatrixMode(KM_GL_MODELVIEW);
    kmGLLoadIdentity();
    ccSetProjectionMatrixDirty();
}

void CCGridBase::beforeDraw()
{
    // Saved before set2DProjection replaces it, so afterDraw can restore it.
    m_directorProjection = CCDirector::sharedDirector()->getProjection();
    set2DProjection();
    // Comes after the projection change and has to be matched by afterDraw.
    m_pGrabber->beforeRender(m_pTexture);
}

void CCGridBase::afterDraw(CCNode* target)
{
    m_pGrabber->afterRender(m_pTexture);
    CCDirector::sharedDirector()->setProjection(m_directorProjection);

    CCCamera* camera = target->getCamera();
    // A changed camera is applied around the anchor point: translate to it, apply the camera,
    // translate back, so the view turns about the anchor instead of the origin.
    if (camera->isDirty()) {
        const CCPoint offset = target->getAnchorPointInPoints();
        kmGLTranslatef(offset.x, offset.y, 0);
        camera->locate();
        kmGLTranslatef(-offset.x, -offset.y, 0);
    }
    // Binds the captured texture for blit to draw over the mesh.
    ccGLBindTexture2D(m_pTexture->getName());
    blit();
}

// ---- CCGrid3D

CCGrid3D::CCGrid3D()
    : m_pTexCoordinates(nullptr),
      m_pVertices(nullptr),
      m_pOriginalVertices(nullptr),
      m_pIndices(nullptr)
{
}

CCGrid3D::~CCGrid3D()
{
    freeBuffers();
}

CCGrid3D* CCGrid3D::create(const CCSize& gridSize)
{
    CCGrid3D* grid = new CCGrid3D();
    // On failure the new grid is released and null is returned; otherwise it is autoreleased.
    if (!grid->initWithSize(gridSize)) {
        grid->release();
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

void CCGrid3D::freeBuffers()
{
    // free ignores null, so this works on any mix of set and null buffers; resetting them to null
    // makes a second call do nothing.
    std::free(m_pTexCoordinates);
    std::free(m_pVertices);
    std::free(m_pOriginalVertices);
    std::free(m_pIndices);
    m_pTexCoordinates = nullptr;
    m_pVertices = nullptr;
    m_pOriginalVertices = nullptr;
    m_pIndices = nullptr;
}

bool CCGrid3D::calculateVertexPoints()
{
    const float width = static_cast<float>(m_pTexture->getPixelsWide());
    const float height = static_cast<float>(m_pTexture->getPixelsHigh());
    const float imageHeight = m_pTexture->getContentSizeInPixels().height;
    const auto columns = static_cast<unsigned int>(m_sGridSize.width);
    const auto rows = static_cast<unsigned int>(m_sGridSize.height);
    // (columns + 1) × (rows + 1) vertices, so a 2×2 grid has 9. isUsableGridSize keeps this at
    // most 65536, so every index fits a GLushort.
    const size_t vertices = static_cast<size_t>(columns + 1) * (rows + 1);

    // The previous mesh is freed first, so a failed allocation leaves all four pointers null.
    freeBuffers();
    m_pVertices = static_cast<ccVertex3F*>(std::malloc(vertices * sizeof(ccVertex3F)));
    m_pOriginalVertices = static_cast<ccVertex3F*>(std::malloc(vertices * sizeof(ccVertex3F)));
    m_pTexCoordinates = static_cast<GLfloat*>(std::malloc(vertices * 2 * sizeof(GLfloat)));
    m_pIndices = static_cast<GLushort*>(
        std::malloc(static_cast<size_t>(columns) * rows * 6 * sizeof(GLushort) + sizeof(GLushort)));
    if (!m_pVertices || !m_pOriginalVertices || !m_pTexCoordinates || !m_pIndices) {
        freeBuffers();
        return false;
    }
    // Every vertex is written below except in an empty grid; start from a defined mesh.
    std::memset(m_pVertices, 0, vertices * sizeof(ccVertex3F));
    std::memset(m_pTexCoordinates, 0, vertices * 2 * sizeof(GLfloat));

    for (unsigned int x = 0; x < columns; ++x) {
        for (unsigned int y = 0; y < rows; ++y) {
            // Cells are stored row by row (cell = y·columns + x), with six indices each.
            const unsigned int cell = y * columns + x;
            const float x1 = x * m_obStep.x;
            const float x2 = x1 + m_obStep.x;
            const float y1 = y * m_obStep.y;
            const float y2 = y1 + m_obStep.y;

            // Vertices are numbered column by column as x·(rows + 1) + y: with 2 rows, the corner
            // at column 1, row 0 is vertex 3.
            const auto a = static_cast<GLushort>(x * (rows + 1) + y);
            const auto b = static_cast<GLushort>((x + 1) * (rows + 1) + y);
            const auto c = static_cast<GLushort>((x + 1) * (rows + 1) + (y + 1));
            const auto d = static_cast<GLushort>(x * (rows + 1) + (y + 1));
            // Two triangles per cell, a-b-d and b-c-d, sharing the diagonal b-d.
            const GLushort cellIndices[6] = {a, b, d, b, c, d};
            std::memcpy(&m_pIndices[6 * cell], cellIndices, sizeof cellIndices);

            const GLushort corners[4] = {a, b, c, d};
            const ccVertex3F positions[4] = {{x1, y1, 0}, {x2, y1, 0}, {x2, y2, 0}, {x1, y2, 0}};
            for (int k = 0; k < 4; ++k) {
                // Each neighbouring cell writes a shared corner with the same value.
                m_pVertices[corners[k]] = positions[k];
                // A flipped texture measures v down from imageHeight. Both coordinates are divided
                // by the full power-of-two size, so a vertex at x = 960 in a 1024-wide texture
                // gets u = 0.9375.
                const float v = m_bIsTextureFlipped ? imageHeight - positions[k].y : positions[k].y;
                m_pTexCoordinates[2 * corners[k]] = positions[k].x / width;
                m_pTexCoordinates[2 * corners[k] + 1] = v / height;
            }
        }
    }
    // The untouched mesh is kept as the original, the baseline that originalVertex returns.
    std::memcpy(m_pOriginalVertices, m_pVertices, vertices * sizeof(ccVertex3F));
    return true;
}

unsigned int CCGrid3D::vertexIndex(const CCPoint& pos) const
{
    // Uses the same column-major numbering as the mesh; pos is (column, row) and has to lie within
    // 0..width and 0..height, because it is not checked.
    return static_cast<unsigned int>(pos.x * (m_sGridSize.height + 1) + pos.y);
}

ccVertex3F CCGrid3D::originalVertex(const CCPoint& pos)
{
    return m_pOriginalVertices[vertexIndex(pos)];
}

ccVertex3F CCGrid3D::vertex(const CCPoint& pos)
{
    return m_pVertices[vertexIndex(pos)];
}

void CCGrid3D::setVertex(const CCPoint& pos, const ccVertex3F& vertex)
{
    m_pVertices[vertexIndex(pos)] = vertex;
}

void CCGrid3D::blit()
{
    // Six indices, two triangles, per cell; an empty grid draws none.
    const auto cells = static_cast<GLsizei>(m_sGridSize.width * m_sGridSize.height);
    ccGLEnableVertexAttribs(kCCVertexAttribFlag_Position | kCCVertexAttribFlag_TexCoords);
    m_pShaderProgram->use();
    m_pShaderProgram->setUniformsForBuiltins();
    // Client-memory arrays: 3 floats per position and 2 per texture coordinate.
    glVertexAttribPointer(kCCVertexAttrib_Position, 3, GL_FLOAT, GL_FALSE, 0, m_pVertices);
    glVertexAttribPointer(kCCVertexAttrib_TexCoords, 2, GL_FLOAT, GL_FALSE, 0, m_pTexCoordinates);
    glDrawElements(GL_TRIANGLES, cells * 6, GL_UNSIGNED_SHORT, m_pIndices);
    ccGLDrawIssued();
    if (CCFillMeter::isOn()) {
        CCFillMeter::addIndexedTriangles(m_pVertices, m_pIndices,
                                         static_cast<unsigned int>(cells * 6));
    }
}

void CCGrid3D::reuse()
{
    // While m_nReuseGrid is positive, each call makes the current, deformed mesh the new original,
    // so the next effect starts from it; initWithSize resets the count to 0.
    if (m_nReuseGrid > 0) {
        const size_t vertices = static_cast<size_t>(m_sGridSize.width + 1) *
                                static_cast<size_t>(m_sGridSize.height + 1);
        std::memcpy(m_pOriginalVertices, m_pVertices, vertices * sizeof(ccVertex3F));
        --m_nReuseGrid;
    }
}

}  // namespace engine
