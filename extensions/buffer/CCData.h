#ifndef EXTENSIONS_BUFFER_CCDATA_H
#define EXTENSIONS_BUFFER_CCDATA_H

#include "engine/cocoa/CCObject.h"

namespace engine {
namespace extension {

// A reference-counted copy of a byte buffer, made when the object is made.
class CCData : public CCObject {
public:
    CCData(const unsigned char* pBytes, unsigned long nSize);
    ~CCData() override;

    CCData(const CCData&) = delete;
    CCData& operator=(const CCData&) = delete;

    unsigned char* getBytes() const { return m_pBytes; }
    unsigned long getSize() const { return m_nSize; }

private:
    unsigned char* m_pBytes;
    unsigned long m_nSize;
};

}  // namespace extension
}  // namespace engine

#endif  // EXTENSIONS_BUFFER_CCDATA_H
