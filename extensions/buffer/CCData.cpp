/*
 * Copies the given bytes into a buffer it allocates itself, and frees that buffer with delete[]
 * when the object is destroyed.
 */
#include "extensions/buffer/CCData.h"

#include <cstring>

namespace engine {
namespace extension {

CCData::CCData(const unsigned char* pBytes, unsigned long nSize)
    : m_pBytes(new unsigned char[nSize]), m_nSize(nSize)
{
    // With a size of zero the source is never read.
    if (nSize > 0) {
        std::memcpy(m_pBytes, pBytes, nSize);
    }
}

CCData::~CCData()
{
    delete[] m_pBytes;
}

}  // namespace extension
}  // namespace engine
