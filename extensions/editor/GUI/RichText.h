#ifndef EXTENSIONS_EDITOR_GUI_RICHTEXT_H
#define EXTENSIONS_EDITOR_GUI_RICHTEXT_H

#include <string>
#include <vector>

#include "extensions/editor/GUI/Widget.h"

namespace engine {
namespace ui {

enum RichElementType {
    RICH_TEXT = 0,
    // A picture from an image file.
    RICH_IMAGE = 1,
    // A node made by the caller.
    RICH_CUSTOM = 2,
};

// One run of a rich text, with its own colour and opacity.
class RichElement : public CCObject {
public:
    RichElement() = default;
    ~RichElement() override = default;

    bool init(int tag, const ccColor3B& color, unsigned char opacity);

    int getType() const { return m_eType; }
    int getTag() const { return m_nTag; }
    const ccColor3B& getColor() const { return m_color; }
    unsigned char getOpacity() const { return m_nOpacity; }

protected:
    int m_eType = RICH_TEXT;
    int m_nTag = 0;
    ccColor3B m_color = ccWHITE;
    unsigned char m_nOpacity = 255;
};

// A run of text in one font and size.
class RichElementText : public RichElement {
public:
    RichElementText() { m_eType = RICH_TEXT; }

    // Autoreleased.
    static RichElementText* create(int tag, const ccColor3B& color, unsigned char opacity,
                                   const char* text, const char* fontName, float fontSize);
    bool init(int tag, const ccColor3B& color, unsigned char opacity, const char* text,
              const char* fontName, float fontSize);

    const std::string& getText() const { return m_strText; }
    const std::string& getFontName() const { return m_strFontName; }
    float getFontSize() const { return m_fFontSize; }

private:
    std::string m_strText;
    std::string m_strFontName;
    float m_fFontSize = 0;
};

// A picture from an image file; its colour and opacity are not applied when lines are broken.
class RichElementImage : public RichElement {
public:
    RichElementImage() { m_eType = RICH_IMAGE; }

    // Autoreleased.
    static RichElementImage* create(int tag, const ccColor3B& color, unsigned char opacity,
                                    const char* filePath);
    bool init(int tag, const ccColor3B& color, unsigned char opacity, const char* filePath);

    const std::string& getFilePath() const { return m_strFilePath; }

private:
    std::string m_strFilePath;
};

// A node of the caller's, retained by the element.
class RichElementCustomNode : public RichElement {
public:
    RichElementCustomNode() { m_eType = RICH_CUSTOM; }
    ~RichElementCustomNode() override;

    // Autoreleased.
    static RichElementCustomNode* create(int tag, const ccColor3B& color, unsigned char opacity,
                                         CCNode* customNode);
    bool init(int tag, const ccColor3B& color, unsigned char opacity, CCNode* customNode);

    CCNode* getCustomNode() const { return m_pCustomNode; }

private:
    CCNode* m_pCustomNode = nullptr;
};

// Lays runs of text (and pictures or nodes) into left-aligned lines inside the widget's width,
// stacked down from its top, breaking a run that does not fit at a character boundary. With
// content adaptation on everything goes on one line and the widget takes that line's size.
// Built in code; the layout is made at the next draw after a change.
class RichText : public Widget {
public:
    RichText();
    ~RichText() override;

    static RichText* create();
    bool init() override;

    // Appends the element (retained); the lines are made again at the next draw.
    void pushBackElement(RichElement* element);

    void ignoreContentAdaptWithSize(bool ignore) override;
    void setAnchorPoint(const CCPoint& point) override;
    // The laid-out lines' size.
    const CCSize& getContentSize() const override;
    // A disabled rich text is neither laid out nor drawn.
    void visit() override;

    // Lays the elements out now when something changed since the last time.
    void formatText();
    bool isFormatDirty() const { return m_bFormatTextDirty; }
    // Holds the laid-out nodes.
    CCNode* getElementRenderersContainer() const { return m_pElementRenderersContainer; }

protected:
    void initRenderer() override;

private:
    void handleTextRenderer(const std::string& text, const char* fontName, float fontSize,
                            const ccColor3B& color, unsigned char opacity);
    void handleCustomRenderer(CCNode* renderer);
    void addNewLine();
    void pushToContainer(CCNode* renderer);
    void formarRenderers();

    bool m_bFormatTextDirty = true;
    CCArray* m_pRichElements = nullptr;
    std::vector<CCArray*> m_lines;
    float m_fLeftSpaceWidth = 0;
    float m_fVerticalSpace = 0;
    CCNode* m_pElementRenderersContainer = nullptr;
};

}  // namespace ui
}  // namespace engine

#endif  // EXTENSIONS_EDITOR_GUI_RICHTEXT_H
