#ifndef ENGINE_EFFECTS_CCGRID_H
#define ENGINE_EFFECTS_CCGRID_H

#include <GLES2/gl2.h>

#include "engine/CCDirector.h"
#include "engine/ccTypes.h"
#include "engine/cocoa/CCGeometry.h"
#include "engine/cocoa/CCObject.h"

namespace engine {

class CCGrabber;
class CCGLProgram;
class CCNode;
class CCTexture2D;

// Lets an action distort a node as a whole: while the grid is active the node and its children
// draw into a capture texture, which is then drawn as a mesh whose vertices the action moves.
class CCGridBase : public CCObject {
public:
    CCGridBase();
    ~CCGridBase() override;

    // Makes a capture texture of the window's size rounded up to powers of two. False when its
    // pixel memory cannot be allocated or the grid cannot be made (see the next form).
    bool initWithSize(const CCSize& gridSize);
    // False for a grid size that is negative or needs more vertices than 16-bit indices reach.
    bool initWithSize(const CCSize& gridSize, CCTexture2D* texture, bool flipped);

    bool isActive() const { return m_bActive; }
    // Switching off re-applies the director's projection, which the capture had replaced.
    void setActive(bool active);
    int getReuseGrid() const { return m_nReuseGrid; }
    void setReuseGrid(int reuseGrid) { m_nReuseGrid = reuseGrid; }
    const CCSize& getGridSize() const { return m_sGridSize; }
    const CCPoint& getStep() const { return m_obStep; }
    CCTexture2D* getTexture() const { return m_pTexture; }
    bool isTextureFlipped() const { return m_bIsTextureFlipped; }

    // An orthographic projection of the window in pixels, with an identity model-view.
    void set2DProjection();
    void beforeDraw();
    void afterDraw(CCNode* target);

    virtual void blit() {}
    virtual void reuse() {}
    // False when the mesh cannot be allocated.
    virtual bool calculateVertexPoints() { return true; }

protected:
    bool m_bActive;
    int m_nReuseGrid;
    CCSize m_sGridSize;
    CCTexture2D* m_pTexture;
    CCPoint m_obStep;
    CCGrabber* m_pGrabber;
    bool m_bIsTextureFlipped;
    CCGLProgram* m_pShaderProgram;
    ccDirectorProjection m_directorProjection;

private:
    CCGridBase(const CCGridBase&) = delete;
    CCGridBase& operator=(const CCGridBase&) = delete;
};

// A grid of (width + 1) x (height + 1) vertices, two triangles per cell. Per-vertex arrays are
// column-major: the vertex of column x, row y is element x (height + 1) + y.
class CCGrid3D : public CCGridBase {
public:
    CCGrid3D();
    ~CCGrid3D() override;

    static CCGrid3D* create(const CCSize& gridSize);

    // The coordinates are a whole column and row inside the grid; nothing checks them.
    ccVertex3F originalVertex(const CCPoint& pos);
    ccVertex3F vertex(const CCPoint& pos);
    void setVertex(const CCPoint& pos, const ccVertex3F& vertex);

    void blit() override;
    void reuse() override;
    bool calculateVertexPoints() override;

    const GLushort* getIndices() const { return m_pIndices; }
    const GLfloat* getTexCoordinates() const { return m_pTexCoordinates; }

private:
    unsigned int vertexIndex(const CCPoint& pos) const;
    void freeBuffers();

    GLfloat* m_pTexCoordinates;
    ccVertex3F* m_pVertices;
    ccVertex3F* m_pOriginalVertices;
    GLushort* m_pIndices;
};

}  // namespace engine

#endif  // ENGINE_EFFECTS_CCGRID_H
