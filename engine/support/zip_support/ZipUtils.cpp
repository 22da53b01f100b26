/*
 * Decompresses data for the engine: zlib or gzip streams in memory into a buffer grown by
 * doubling, whole gzip files read in doubling chunks, and CCZ containers whose header states the
 * inflated size. Enciphered CCZ bodies are XORed with a 1024-word key stream derived from the four
 * key parts set by ccSetPvrEncryptionKey. The stream is made on the first deciphering after the
 * key changes and shared through the static fields. Every path caps its output at
 * kMaxInflatedLength and hands back either a malloc'd block or nothing.
 */
#include "engine/support/zip_support/ZipUtils.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/platform/CCFileUtils.h"

namespace engine {

// The four parts last given to ccSetPvrEncryptionKey; deriveKeyStream reads them.
unsigned int ZipUtils::s_uEncryptedPvrKeyParts[4] = {0, 0, 0, 0};
// The derived key stream; it is used only while s_bEncryptionKeyIsValid is true.
unsigned int ZipUtils::s_uEncryptionKey[1024] = {};
bool ZipUtils::s_bEncryptionKeyIsValid = false;

namespace {

// Starting output size for ccInflateMemory; the buffer doubles from there.
constexpr unsigned int kDefaultInflateHint = 256 * 1024;
// Size of the first gzip read; each later read asks for twice the previous one.
constexpr size_t kGZipFirstRead = 512 * 1024;
// Window bits 15 plus 32: inflate recognises a zlib or a gzip header by itself.
constexpr int kAutoHeaderWindowBits = 15 + 32;

// "CCZ" at bytes 0 to 2, the kind byte at 3, a big-endian compression type at 4 and 5, the version
// at 6 and 7, and the big-endian inflated length at 12 to 15; the zlib body starts at 16.
constexpr size_t kCCZHeaderLength = 16;
// Deciphering starts here, so the length field is itself enciphered and can only be read after
// deciphering.
constexpr size_t kCCZEncipheredStart = 12;
constexpr unsigned int kCCZMaxPlainVersion = 2;
// Enciphering covers the first words whole and then only every 64th word, which keeps it cheap
// for large textures.
constexpr size_t kWholeEncipheredWords = 512;
constexpr size_t kEncipheredWordStride = 64;
constexpr size_t kKeyStreamWords = 1024;

unsigned int readBigEndian16(const unsigned char* bytes)
{
    return (static_cast<unsigned int>(bytes[0]) << 8) | bytes[1];
}

uint32_t readBigEndian32(const unsigned char* bytes)
{
    return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
           (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3];
}

// Key byte i goes to byte i, so the word is taken as little-endian whatever the host's byte order.
void xorLittleEndianWord(unsigned char* bytes, uint32_t key)
{
    for (int i = 0; i < 4; ++i) {
        bytes[i] ^= static_cast<unsigned char>(key >> (8 * i));
    }
}

// XXTEA (Corrected Block TEA) encryption of one block of words in place.
void xxteaEncrypt(uint32_t* words, size_t count, const uint32_t key[4])
{
    constexpr uint32_t kDelta = 0x9e3779b9;
    // For the 1024-word key stream this is 6 plus 0, that is 6 rounds.
    unsigned int rounds = 6 + 52 / static_cast<unsigned int>(count);
    uint32_t sum = 0;
    uint32_t z = words[count - 1];
    do {
        sum += kDelta;
        const uint32_t e = (sum >> 2) & 3;
        for (size_t p = 0; p < count; ++p) {
            // The index wraps, so the last word mixes with the first word, already updated in this
            // round.
            const uint32_t y = words[(p + 1) % count];
            const uint32_t mix = (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^
                                 ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
            z = words[p] += mix;
        }
    } while (--rounds);
}

bool isCCZHeaderAcceptable(const unsigned char* header, bool* enciphered)
{
    if (header[0] != 'C' || header[1] != 'C' || header[2] != 'Z') {
        return false;
    }
    if (header[3] != '!' && header[3] != 'p') {
        return false;
    }
    *enciphered = header[3] == 'p';
    const unsigned int compressionType = readBigEndian16(header + 4);
    const unsigned int version = readBigEndian16(header + 6);
    if (compressionType != 0) {
        return false;
    }
    // Only compression type 0 is accepted; an enciphered container must be version 0, a plain one
    // version 0 to 2.
    return *enciphered ? version == 0 : version <= kCCZMaxPlainVersion;
}

}  // namespace

int ZipUtils::ccInflateMemoryWithHint(const unsigned char* in, unsigned int inLength,
                                      unsigned char** out, unsigned int* outLength,
                                      unsigned int outLengthHint)
{
    // A hint of 0 would never grow by doubling.
    size_t bufferSize = std::clamp<size_t>(outLengthHint, 1, kMaxInflatedLength);
    *outLength = 0;
    *out = static_cast<unsigned char*>(std::malloc(bufferSize));
    if (!*out) {
        return Z_MEM_ERROR;
    }

    // Zero-initialising leaves zalloc, zfree and opaque null, so zlib uses its default allocator.
    z_stream stream{};
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = inLength;
    stream.next_out = *out;
    stream.avail_out = static_cast<uInt>(bufferSize);
    // *out stays allocated on this failure; the caller frees it.
    int status = inflateInit2(&stream, kAutoHeaderWindowBits);
    if (status != Z_OK) {
        return status;
    }

    for (;;) {
        status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            break;
        }
        if (status == Z_NEED_DICT) {
            status = Z_DATA_ERROR;
        }
        if (status == Z_DATA_ERROR || status == Z_MEM_ERROR) {
            inflateEnd(&stream);
            return status;
        }
        if (stream.avail_out != 0) {
            // Input ended before the stream's end marker.
            inflateEnd(&stream);
            return Z_DATA_ERROR;
        }
        // Once the buffer is already at the cap, more output means the stream inflates past
        // kMaxInflatedLength.
        if (bufferSize >= kMaxInflatedLength) {
            inflateEnd(&stream);
            return Z_MEM_ERROR;
        }
        // With the default hint the sizes run 256 KiB, 512 KiB, 1 MiB and so on up to 256 MiB.
        const size_t grownSize = std::min(bufferSize * 2, kMaxInflatedLength);
        auto* grown = static_cast<unsigned char*>(std::realloc(*out, grownSize));
        if (!grown) {
            inflateEnd(&stream);
            return Z_MEM_ERROR;
        }
        *out = grown;
        // realloc may move the block, so the output pointer is rebuilt from the new base plus the
        // bytes already written.
        stream.next_out = grown + bufferSize;
        stream.avail_out = static_cast<uInt>(grownSize - bufferSize);
        bufferSize = grownSize;
    }

    *outLength = static_cast<unsigned int>(bufferSize - stream.avail_out);
    // The length is the buffer size less its unused space; inflateEnd's status, normally Z_OK,
    // becomes the result.
    return inflateEnd(&stream);
}

int ZipUtils::ccInflateMemoryWithHint(const unsigned char* in, unsigned int inLength,
                                      unsigned char** out, unsigned int outLengthHint)
{
    unsigned int outLength = 0;
    // Any status other than Z_OK frees the partial output, so callers see only 0 and a null
    // pointer.
    if (ccInflateMemoryWithHint(in, inLength, out, &outLength, outLengthHint) != Z_OK) {
        std::free(*out);
        *out = nullptr;
        return 0;
    }
    return static_cast<int>(outLength);
}

int ZipUtils::ccInflateMemory(const unsigned char* in, unsigned int inLength, unsigned char** out)
{
    return ccInflateMemoryWithHint(in, inLength, out, kDefaultInflateHint);
}

int ZipUtils::ccInflateGZipFile(const char* path, unsigned char** out)
{
    *out = nullptr;
    gzFile file = gzopen(path, "rb");
    if (!file) {
        return -1;
    }

    // The block grows by exactly each read's size: 512 KiB read into 512 KiB, then 1 MiB more into
    // 1.5 MiB, then 2 MiB into 3.5 MiB, so total equals capacity before every read.
    size_t readSize = kGZipFirstRead;
    size_t capacity = readSize;
    size_t total = 0;
    auto* buffer = static_cast<unsigned char*>(std::malloc(capacity));
    bool failed = buffer == nullptr;
    while (!failed) {
        const int got = gzread(file, buffer + total, static_cast<unsigned int>(readSize));
        if (got < 0) {
            failed = true;
            break;
        }
        total += static_cast<size_t>(got);
        // An empty file reads 0 here and returns 0 with an allocated buffer the caller still
        // frees.
        if (static_cast<size_t>(got) < readSize) {
            // A short read also ends a truncated stream; only the reader's error state tells.
            int status = Z_OK;
            gzerror(file, &status);
            failed = status != Z_OK;
            break;
        }
        readSize *= 2;
        // The check comes before the read, so a file that would push the block past the cap gives
        // -1 rather than a truncated result.
        if (capacity + readSize > kMaxInflatedLength) {
            failed = true;
            break;
        }
        auto* grown = static_cast<unsigned char*>(std::realloc(buffer, capacity + readSize));
        if (!grown) {
            failed = true;
            break;
        }
        buffer = grown;
        capacity += readSize;
    }
    gzclose(file);

    if (failed) {
        std::free(buffer);
        return -1;
    }
    *out = buffer;
    return static_cast<int>(total);
}

int ZipUtils::ccInflateCCZBuffer(unsigned char* buffer, size_t length, unsigned char** out)
{
    *out = nullptr;
    bool enciphered = false;
    if (!buffer || length < kCCZHeaderLength || !isCCZHeaderAcceptable(buffer, &enciphered)) {
        return -1;
    }
    if (enciphered) {
        // Deciphering comes first because the length field at byte 12 lies in the enciphered
        // range.
        decipherCCZBody(buffer, length);
    }

    const uint32_t expectedLength = readBigEndian32(buffer + kCCZEncipheredStart);
    if (expectedLength > kMaxInflatedLength) {
        return -1;
    }
    // At least one byte, because malloc(0) may return null, which would read as failure for an
    // empty body.
    auto* result = static_cast<unsigned char*>(std::malloc(std::max<size_t>(expectedLength, 1)));
    if (!result) {
        return -1;
    }
    uLongf inflatedLength = expectedLength;
    // uncompress expects a zlib-wrapped body and fails if it inflates to more than the header's
    // length.
    const int status = uncompress(result, &inflatedLength, buffer + kCCZHeaderLength,
                                  static_cast<uLong>(length - kCCZHeaderLength));
    // A body that inflates to less than its header says would hand out uninitialised bytes.
    if (status != Z_OK || inflatedLength != expectedLength) {
        std::free(result);
        return -1;
    }
    *out = result;
    return static_cast<int>(expectedLength);
}

int ZipUtils::ccInflateCCZFile(const char* fileName, unsigned char** out)
{
    *out = nullptr;
    unsigned long length = 0;
    // The unique_ptr frees the file data with delete[] on every path; deciphering may change it in
    // place because this function owns it.
    std::unique_ptr<unsigned char[]> file(
        CCFileUtils::sharedFileUtils()->getFileData(fileName, "rb", &length));
    if (!file) {
        return -1;
    }
    return ccInflateCCZBuffer(file.get(), length, out);
}

void ZipUtils::decipherCCZBody(unsigned char* buffer, size_t length)
{
    if (!s_bEncryptionKeyIsValid) {
        deriveKeyStream();
    }
    unsigned char* words = buffer + kCCZEncipheredStart;
    // Trailing bytes short of a whole word stay unchanged. With 12 + 4 × 600 bytes there are 600
    // words: words 0 to 511 use key words 0 to 511, then word 512 uses key word 512 and word 576
    // key word 513.
    const size_t wordCount = (length - kCCZEncipheredStart) / 4;
    size_t keyIndex = 0;
    size_t word = 0;
    for (; word < wordCount && word < kWholeEncipheredWords; ++word) {
        xorLittleEndianWord(words + 4 * word, s_uEncryptionKey[keyIndex++]);
    }
    for (word = kWholeEncipheredWords; word < wordCount; word += kEncipheredWordStride) {
        // The modulo wraps the key index to 0 after 1024 key words, which only very large bodies
        // reach.
        xorLittleEndianWord(words + 4 * word, s_uEncryptionKey[keyIndex % kKeyStreamWords]);
        ++keyIndex;
    }
}

void ZipUtils::deriveKeyStream()
{
    // Always from a zeroed stream: deriving from the previous key's stream would make files
    // enciphered under a later key unreadable.
    std::memset(s_uEncryptionKey, 0, sizeof s_uEncryptionKey);
    uint32_t key[4];
    for (int i = 0; i < 4; ++i) {
        key[i] = s_uEncryptedPvrKeyParts[i];
    }
    static_assert(sizeof(unsigned int) == sizeof(uint32_t), "key stream words are 32-bit");
    // XXTEA-encrypting the 1024 zeroed words with the four parts as its 128-bit key yields the
    // stream.
    xxteaEncrypt(reinterpret_cast<uint32_t*>(s_uEncryptionKey), kKeyStreamWords, key);
    s_bEncryptionKeyIsValid = true;
}

void ZipUtils::ccSetPvrEncryptionKey(unsigned int keyPart1, unsigned int keyPart2,
                                     unsigned int keyPart3, unsigned int keyPart4)
{
    const unsigned int parts[4] = {keyPart1, keyPart2, keyPart3, keyPart4};
    for (int i = 0; i < 4; ++i) {
        // Only a part that differs clears the flag, so setting the same key again keeps the
        // derived stream.
        if (s_uEncryptedPvrKeyParts[i] != parts[i]) {
            s_uEncryptedPvrKeyParts[i] = parts[i];
            s_bEncryptionKeyIsValid = false;
        }
    }
}

}  // namespace engine
