#ifndef ENGINE_COCOA_CCDATAVISITOR_H
#define ENGINE_COCOA_CCDATAVISITOR_H

#include <string>

namespace engine {

class CCObject;
class CCBool;
class CCInteger;
class CCFloat;
class CCDouble;
class CCString;
class CCArray;
class CCDictionary;
class CCSet;

// Double dispatch over the engine's value classes: acceptVisitor calls the overload for the
// object's own class, or visitObject for classes without one.
class CCDataVisitor {
public:
    virtual ~CCDataVisitor() = default;

    virtual void visitObject(const CCObject* p) = 0;
    virtual void visit(const CCBool* p) = 0;
    virtual void visit(const CCInteger* p) = 0;
    virtual void visit(const CCFloat* p) = 0;
    virtual void visit(const CCDouble* p) = 0;
    virtual void visit(const CCString* p) = 0;
    virtual void visit(const CCArray* p) = 0;
    virtual void visit(const CCDictionary* p) = 0;
    virtual void visit(const CCSet* p) = 0;
};

// Renders a tree of containers and values as indented, tag-like text, one tab per level.
// Scalars add neither indentation nor line breaks; a container's text starts with a line break.
class CCPrettyPrinter : public CCDataVisitor {
public:
    explicit CCPrettyPrinter(int indentLevel = 0);

    void visitObject(const CCObject* p) override;
    void visit(const CCBool* p) override;
    void visit(const CCInteger* p) override;
    void visit(const CCFloat* p) override;
    void visit(const CCDouble* p) override;
    void visit(const CCString* p) override;
    void visit(const CCArray* p) override;
    void visit(const CCDictionary* p) override;
    void visit(const CCSet* p) override;

    virtual void clear();
    virtual std::string getResult();

    void setIndentLevel(int indentLevel);

private:
    void appendFormatted(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void openTag(const char* tag);
    void closeTag(const char* tag);
    // Renders a container member with a printer one level deeper.
    void appendChild(CCObject* child);

    int indentLevel;
    std::string indentText;
    std::string result;
};

}  // namespace engine

#endif  // ENGINE_COCOA_CCDATAVISITOR_H
