#ifndef ENGINE_SUPPORT_ZIP_SUPPORT_ZIPUTILS_H
#define ENGINE_SUPPORT_ZIP_SUPPORT_ZIPUTILS_H

#include <cstddef>

namespace engine {

// Inflates zlib and gzip data in memory, gzip files and CCZ containers ("CCZ!" plain, "CCZp"
// enciphered). Every buffer handed out is one malloc'd block that the caller frees with free().
class ZipUtils {
public:
    // No inflated result may grow beyond this, whatever a stream or a header claims.
    static constexpr size_t kMaxInflatedLength = 256u * 1024u * 1024u;

    // Inflates a zlib or gzip stream; returns the inflated length, or 0 (with *out null) on
    // failure.
    static int ccInflateMemory(const unsigned char* in, unsigned int inLength, unsigned char** out);
    static int ccInflateMemoryWithHint(const unsigned char* in, unsigned int inLength,
                                       unsigned char** out, unsigned int outLengthHint);
    // The same, reporting zlib's status (Z_OK on success); the caller frees *out in every case.
    static int ccInflateMemoryWithHint(const unsigned char* in, unsigned int inLength,
                                       unsigned char** out, unsigned int* outLength,
                                       unsigned int outLengthHint);

    // Reads a whole gzip file (the path is used as given); the length read, or -1 with *out null.
    static int ccInflateGZipFile(const char* path, unsigned char** out);

    // Reads a CCZ container through the file lookup; the inflated length, or -1 with *out null.
    static int ccInflateCCZFile(const char* fileName, unsigned char** out);
    // Inflates a CCZ container held in memory. An enciphered container is deciphered in place, so
    // the buffer is changed. Returns the inflated length, or -1 with *out null.
    static int ccInflateCCZBuffer(unsigned char* buffer, size_t length, unsigned char** out);

    // Key of enciphered containers. It stays in memory only and is never written anywhere.
    static void ccSetPvrEncryptionKey(unsigned int keyPart1, unsigned int keyPart2,
                                      unsigned int keyPart3, unsigned int keyPart4);

private:
    static void decipherCCZBody(unsigned char* buffer, size_t length);
    static void deriveKeyStream();

    static unsigned int s_uEncryptedPvrKeyParts[4];
    static unsigned int s_uEncryptionKey[1024];
    static bool s_bEncryptionKeyIsValid;
};

}  // namespace engine

#endif  // ENGINE_SUPPORT_ZIP_SUPPORT_ZIPUTILS_H
