/*
 * Tests ZipUtils' in-memory and gzip-file inflation against streams built by the compression
 * fixtures. The memory cases check round trips in both zlib and gzip form for output sizes around
 * the starting hint, the status codes for broken input, and the refusal to grow past
 * kMaxInflatedLength. The GZipFile fixture writes a packed file into a temporary folder and reads
 * it back through ccInflateGZipFile. Every buffer the utility hands out is released with
 * std::free.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <string>

#include "engine/support/zip_support/ZipUtils.h"
#include "tests/engine/support/zip_support/CompressionFixtures.h"
#include "tests/support/TempFolder.h"

using engine::ZipUtils;
using zip_fixtures::Bytes;

namespace {

// Wraps the four-argument overload, which returns the inflated length. The output is copied out
// before the buffer is freed, and a zero length must come with no buffer.
Bytes inflateWithHint(const Bytes& packed, unsigned int hint)
{
    unsigned char* out = nullptr;
    const int length = ZipUtils::ccInflateMemoryWithHint(
        packed.data(), static_cast<unsigned int>(packed.size()), &out, hint);
    Bytes result = out ? Bytes(out, out + length) : Bytes{};
    if (length == 0) {
        EXPECT_EQ(out, nullptr) << "a failed inflate hands out no buffer";
    }
    std::free(out);
    return result;
}

TEST(InflateMemory, RoundTripsZlibAndGzipGrowingFromTheHint)
{
    struct Case {
        const char* name;
        size_t length;
        unsigned int hint;
    };
    // The hints straddle the output size. 4097 bytes from a 4096 hint needs one growth. 600 KiB
    // from 1024 needs ten doublings, since 1024 * 2^9 = 524288 is still short and 1024 * 2^10 =
    // 1048576 is enough. Hints of zero and one check growth from an empty or tiny start.
    const Case cases[] = {
        {"fits the hint", 1000, 4096},
        {"exactly the hint", 4096, 4096},
        {"one byte over the hint", 4097, 4096},
        {"many doublings", 600 * 1024, 1024},
        {"hint of zero", 3000, 0},
        {"hint of one", 3000, 1},
    };
    for (const Case& c : cases) {
        const Bytes plain = zip_fixtures::pattern(c.length);
        EXPECT_EQ(inflateWithHint(zip_fixtures::zlibBytes(plain), c.hint), plain) << c.name;
        EXPECT_EQ(inflateWithHint(zip_fixtures::gzipBytes(plain), c.hint), plain) << c.name;
    }
}

TEST(InflateMemory, DefaultHintInflatesBeyondIt)
{
    const Bytes plain = zip_fixtures::pattern(600 * 1024);
    const Bytes packed = zip_fixtures::zlibBytes(plain);
    unsigned char* out = nullptr;
    const int length =
        ZipUtils::ccInflateMemory(packed.data(), static_cast<unsigned int>(packed.size()), &out);
    ASSERT_EQ(length, static_cast<int>(plain.size()));
    EXPECT_EQ(Bytes(out, out + length), plain);
    std::free(out);
}

TEST(InflateMemory, BrokenStreamsFailWithADataError)
{
    const Bytes plain = zip_fixtures::pattern(50000);
    // Three inputs fail in different ways: a stream cut off halfway, bytes flipped at offsets 2
    // and 10 past the two-byte zlib header, and plain bytes with no valid header at all.
    Bytes truncated = zip_fixtures::zlibBytes(plain);
    truncated.resize(truncated.size() / 2);
    Bytes corrupt = zip_fixtures::zlibBytes(plain);
    corrupt[2] ^= 0xFF;
    corrupt[10] ^= 0x55;
    const Bytes notCompressed = zip_fixtures::pattern(100);

    // A stream that asks for a preset dictionary cannot be inflated without it.
    Bytes dictionary(32, 'd');
    z_stream stream{};
    deflateInit(&stream, Z_DEFAULT_COMPRESSION);
    deflateSetDictionary(&stream, dictionary.data(), static_cast<uInt>(dictionary.size()));
    // Only the first 64 plain bytes are deflated after a 32-byte dictionary is set, so the header
    // records a preset dictionary and the 256-byte buffer is ample.
    Bytes needsDictionary(256);
    stream.next_in = const_cast<Bytef*>(plain.data());
    stream.avail_in = 64;
    stream.next_out = needsDictionary.data();
    stream.avail_out = static_cast<uInt>(needsDictionary.size());
    deflate(&stream, Z_FINISH);
    needsDictionary.resize(stream.total_out);
    deflateEnd(&stream);

    const struct {
        const char* name;
        const Bytes& packed;
    } cases[] = {{"truncated", truncated},
                 {"corrupt", corrupt},
                 {"not compressed", notCompressed},
                 {"needs a dictionary", needsDictionary}};
    for (const auto& c : cases) {
        unsigned char* out = nullptr;
        unsigned int outLength = 0;
        // The five-argument overload returns the zlib status and writes the length separately. A
        // stream that needs a dictionary is expected to be reported as Z_DATA_ERROR, like the
        // others. The four-argument form must give an empty result for the same input.
        const int status = ZipUtils::ccInflateMemoryWithHint(
            c.packed.data(), static_cast<unsigned int>(c.packed.size()), &out, &outLength, 1024);
        EXPECT_EQ(status, Z_DATA_ERROR) << c.name;
        std::free(out);
        EXPECT_TRUE(inflateWithHint(c.packed, 1024).empty()) << c.name;
    }
}

// Zeros compress about a thousand to one, so about a megabyte claims more than the cap. Starting
// at the cap leaves no room to grow.
TEST(InflateMemory, RefusesToGrowBeyondTheCap)
{
    const Bytes packed = zip_fixtures::deflatedZeros(ZipUtils::kMaxInflatedLength + 1, 15);
    unsigned char* out = nullptr;
    unsigned int outLength = 0;
    // The hint equals the cap, so once the output buffer fills there is no permitted larger size,
    // and the call is expected to report Z_MEM_ERROR.
    const int status = ZipUtils::ccInflateMemoryWithHint(
        packed.data(), static_cast<unsigned int>(packed.size()), &out, &outLength,
        static_cast<unsigned int>(ZipUtils::kMaxInflatedLength));
    EXPECT_EQ(status, Z_MEM_ERROR);
    std::free(out);
}

class GZipFile : public ::testing::Test {
protected:
    void write(const Bytes& bytes)
    {
        m_folder.write(kName, std::string(bytes.begin(), bytes.end()));
    }

    // Returns the inflated length, or a negative value with no buffer handed out. The result is
    // replaced only on success.
    int read(Bytes* result)
    {
        unsigned char* out = nullptr;
        const int length = ZipUtils::ccInflateGZipFile((m_folder / kName).c_str(), &out);
        if (length < 0) {
            EXPECT_EQ(out, nullptr);
        } else {
            *result = Bytes(out, out + length);
        }
        std::free(out);
        return length;
    }

    static constexpr const char* kName = "data.gz";
    enginetest::TempFolder m_folder;
};

TEST_F(GZipFile, RoundTripsAroundTheReadSizes)
{
    // 524288 bytes is 512 KiB. The lengths sit just below it, at it, just above it and at its
    // multiples, and 0 checks an empty file.
    const size_t firstRead = 524288;
    const size_t lengths[] = {
        0, 100, firstRead - 1, firstRead, firstRead + 1, firstRead * 3, firstRead * 3 + 17};
    for (size_t length : lengths) {
        const Bytes plain = zip_fixtures::pattern(length);
        write(zip_fixtures::gzipBytes(plain));
        Bytes result;
        EXPECT_EQ(read(&result), static_cast<int>(length));
        EXPECT_EQ(result, plain) << length;
    }
}

TEST_F(GZipFile, MissingTruncatedOrCorruptFilesFail)
{
    Bytes result;
    EXPECT_EQ(read(&result), -1) << "missing";

    // Noise keeps the packed size near 200000 bytes, so cutting it in half ends the file well
    // inside the compressed data.
    Bytes packed = zip_fixtures::gzipBytes(zip_fixtures::noise(200000, 7));
    packed.resize(packed.size() / 2);
    write(packed);
    EXPECT_EQ(read(&result), -1) << "truncated";

    packed = zip_fixtures::gzipBytes(zip_fixtures::pattern(200000));
    // Every 97th byte from offset 20 onward is flipped. This leaves the gzip header intact, so the
    // failure must come from the data.
    for (size_t i = 20; i < packed.size(); i += 97) {
        packed[i] ^= 0xA5;
    }
    write(packed);
    EXPECT_EQ(read(&result), -1) << "corrupt";
}

TEST_F(GZipFile, GivesUpAtTheCap)
{
    // A file that inflates to exactly kMaxInflatedLength is already expected to fail.
    write(zip_fixtures::deflatedZeros(ZipUtils::kMaxInflatedLength, 15 + 16));
    Bytes result;
    EXPECT_EQ(read(&result), -1);
}

}  // namespace
