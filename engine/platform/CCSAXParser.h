#ifndef ENGINE_PLATFORM_CCSAXPARSER_H
#define ENGINE_PLATFORM_CCSAXPARSER_H

#include <tinyxml2.h>

namespace engine {

// Receives an XML text as a stream of events. The context is the reporting CCSAXParser.
// Attributes come as alternating name and value pointers ending with a null; they and every
// text stay valid only until the parse returns. One element may report several texts.
class CCSAXDelegator {
public:
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

// Reads an XML file or text and reports it to its delegator, depth first in document order.
// Kept on the caller's stack for one parse.
class CCSAXParser {
public:
    CCSAXParser();
    ~CCSAXParser();

    // The text is always read as UTF-8 bytes; the encoding is accepted for callers that name it.
    bool init(const char* pszEncoding);

    // False only for a missing or empty file; the name is used as given.
    bool parse(const char* pszFile);
    // Text that is not well-formed is not refused: whatever the XML reader kept is reported.
    bool parse(const char* pXMLData, unsigned int uDataLength);

    // Not owned; replaces any earlier one.
    void setDelegator(CCSAXDelegator* pDelegator);

    static void startElement(void* ctx, const char* name, const char** atts);
    static void endElement(void* ctx, const char* name);
    static void textHandler(void* ctx, const char* name, int len);

private:
    CCSAXDelegator* m_pDelegator;
};

// Turns a walk over a parsed document into the parser's events.
class XmlSaxHander : public tinyxml2::XMLVisitor {
public:
    XmlSaxHander() : m_ccsaxParserImp(nullptr) {}
    ~XmlSaxHander() override = default;

    void setCCSAXParserImp(CCSAXParser* parser) { m_ccsaxParserImp = parser; }

    bool VisitEnter(const tinyxml2::XMLElement& element,
                    const tinyxml2::XMLAttribute* firstAttribute) override;
    bool VisitExit(const tinyxml2::XMLElement& element) override;
    bool Visit(const tinyxml2::XMLText& text) override;
    bool Visit(const tinyxml2::XMLUnknown&) override { return true; }

private:
    CCSAXParser* m_ccsaxParserImp;
};

}  // namespace engine

#endif  // ENGINE_PLATFORM_CCSAXPARSER_H
