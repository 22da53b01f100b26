/*
 * Reads XML with tinyxml2 and replays the parsed tree to a delegator as start, text and end
 * events. parse(file) loads the bytes and calls parse(text), which builds a document and walks it
 * with an XmlSaxHander bound to this parser. The handler calls the static functions with the
 * parser as context, and they forward each event to the delegator when one is set.
 */
#include "engine/platform/CCSAXParser.h"

#include <cstring>
#include <vector>

#include "engine/platform/CCFileUtils.h"

namespace engine {

bool XmlSaxHander::VisitEnter(const tinyxml2::XMLElement& element,
                              const tinyxml2::XMLAttribute* firstAttribute)
{
    // Names and values alternate, and a final null ends the list; the pointers belong to the
    // document and are gone once parse returns.
    std::vector<const char*> attributes;
    for (const tinyxml2::XMLAttribute* attribute = firstAttribute; attribute != nullptr;
         attribute = attribute->Next()) {
        attributes.push_back(attribute->Name());
        attributes.push_back(attribute->Value());
    }
    attributes.push_back(nullptr);
    CCSAXParser::startElement(m_ccsaxParserImp, element.Value(), attributes.data());
    return true;
}

bool XmlSaxHander::VisitExit(const tinyxml2::XMLElement& element)
{
    CCSAXParser::endElement(m_ccsaxParserImp, element.Value());
    return true;
}

bool XmlSaxHander::Visit(const tinyxml2::XMLText& text)
{
    const char* value = text.Value();
    // The length is the strlen of the text, not counting the terminator.
    CCSAXParser::textHandler(m_ccsaxParserImp, value, static_cast<int>(std::strlen(value)));
    return true;
}

CCSAXParser::CCSAXParser() : m_pDelegator(nullptr) {}

CCSAXParser::~CCSAXParser() = default;

bool CCSAXParser::init(const char* /*pszEncoding*/)
{
    return true;
}

bool CCSAXParser::parse(const char* pszFile)
{
    unsigned long size = 0;
    unsigned char* data = CCFileUtils::sharedFileUtils()->getFileData(pszFile, "rt", &size);
    if (data == nullptr) {
        return false;
    }
    bool result = false;
    // A zero-byte file is read successfully but reported as false, and its buffer is still freed.
    if (size > 0) {
        result = parse(reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));
    }
    delete[] data;
    return result;
}

bool CCSAXParser::parse(const char* pXMLData, unsigned int uDataLength)
{
    tinyxml2::XMLDocument document;
    document.Parse(pXMLData, uDataLength);
    XmlSaxHander handler;
    handler.setCCSAXParserImp(this);
    // Every visit method of the handler returns true, so the walk always covers the whole tree
    // that was kept.
    return document.Accept(&handler);
}

void CCSAXParser::setDelegator(CCSAXDelegator* pDelegator)
{
    m_pDelegator = pDelegator;
}

void CCSAXParser::startElement(void* ctx, const char* name, const char** atts)
{
    // ctx must be a CCSAXParser; when there is no delegator the event is dropped.
    CCSAXParser* parser = static_cast<CCSAXParser*>(ctx);
    if (parser->m_pDelegator != nullptr) {
        parser->m_pDelegator->startElement(ctx, name, atts);
    }
}

void CCSAXParser::endElement(void* ctx, const char* name)
{
    CCSAXParser* parser = static_cast<CCSAXParser*>(ctx);
    if (parser->m_pDelegator != nullptr) {
        parser->m_pDelegator->endElement(ctx, name);
    }
}

void CCSAXParser::textHandler(void* ctx, const char* name, int len)
{
    CCSAXParser* parser = static_cast<CCSAXParser*>(ctx);
    if (parser->m_pDelegator != nullptr) {
        parser->m_pDelegator->textHandler(ctx, name, len);
    }
}

}  // namespace engine
