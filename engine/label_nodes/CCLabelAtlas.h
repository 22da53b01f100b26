#ifndef ENGINE_LABEL_NODES_CCLABELATLAS_H
#define ENGINE_LABEL_NODES_CCLABELATLAS_H

#include <string>

#include "engine/base_nodes/CCAtlasNode.h"
#include "engine/label_nodes/CCLabelProtocol.h"

namespace engine {

// A text drawn from a character-map image: one item per byte, the item for byte c being cell
// (c - start character), wrapping modulo 256, counted row by row from the top-left of the grid.
class CCLabelAtlas : public CCAtlasNode, public CCLabelProtocol {
public:
    CCLabelAtlas();
    ~CCLabelAtlas() override;

    // Null when the image cannot be loaded.
    static CCLabelAtlas* create(const char* string, const char* charMapFile, unsigned int itemWidth,
                                unsigned int itemHeight, unsigned int startCharMap);

    bool initWithString(const char* string, const char* charMapFile, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);
    bool initWithString(const char* string, CCTexture2D* texture, unsigned int itemWidth,
                        unsigned int itemHeight, unsigned int startCharMap);

    void updateAtlasValues() override;
    void setString(const char* label) override;
    const char* getString() override;

protected:
    std::string m_sString;
    unsigned int m_uMapStartChar;
};

}  // namespace engine

#endif  // ENGINE_LABEL_NODES_CCLABELATLAS_H
