/*
 * Builds particle-system property lists and the soft round texture they name, then writes both
 * into a content folder. Description turns the struct's fields into a dictionary with the plist
 * builders. It fixes most variances, accelerations and rotation entries at zero and the source
 * spread at 4. Colours go out as four channel entries scaled to 0..1. WriteTo puts the texture
 * file beside the list unless the texture is embedded; in that case Description carries it inside
 * the list as zlib-compressed Base64.
 */
#include "tests/support/content/Particles.h"

#include <zlib.h>

#include <cmath>

#include "tests/support/content/Plist.h"

namespace contentkit {

namespace {

// Scales a byte channel to 0..1: 255 gives 1, 0 gives 0 and 128 gives about 0.502.
float Unit(uint8_t channel)
{
    return channel / 255.0f;
}

// Adds four entries named by the prefix plus Red, Green, Blue and Alpha, e.g. "startColorRed".
void AddColour(engine::CCPropertyListValue& root, const std::string& prefix, Colour colour)
{
    root.addEntry(prefix + "Red", plist::Real(Unit(colour.r)));
    root.addEntry(prefix + "Green", plist::Real(Unit(colour.g)));
    root.addEntry(prefix + "Blue", plist::Real(Unit(colour.b)));
    root.addEntry(prefix + "Alpha", plist::Real(Unit(colour.a)));
}

// Compresses at zlib's default level into a buffer sized by compressBound, then trims it to the
// length compress reports; on any zlib error the result is an empty string.
std::string Compressed(const std::string& bytes)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(size, '\0');
    if (compress(reinterpret_cast<Bytef*>(&out[0]), &size,
                 reinterpret_cast<const Bytef*>(bytes.data()),
                 static_cast<uLong>(bytes.size())) != Z_OK) {
        return std::string();
    }
    out.resize(size);
    return out;
}

// The engine reads Base64 but has no writer of it.
std::string Base64(const std::string& bytes)
{
    static const char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    // Every three input bytes become four digits; a last group of two bytes gives three digits and
    // one '=', and a last single byte gives two digits and "==".
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const size_t left = bytes.size() - i;
        // The cast to unsigned char keeps bytes above 127 from sign-extending into the block's
        // upper bits.
        uint32_t block = static_cast<unsigned char>(bytes[i]) << 16;
        block |= left > 1 ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0;
        block |= left > 2 ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        text += kDigits[(block >> 18) & 63];
        text += kDigits[(block >> 12) & 63];
        text += left > 1 ? kDigits[(block >> 6) & 63] : '=';
        text += left > 2 ? kDigits[block & 63] : '=';
    }
    return text;
}

}  // namespace

// Distance is divided by half the side, so the disc reaches the edges, and alpha falls as 1 - d².
// For side 16 the centre is 7.5, so pixel (0,7) lies 7.5/8 = 0.9375 away and gets alpha 255 *
// 0.121 = 30 after truncation. Pixels at d >= 1 keep the canvas's starting content.
Canvas ParticlePicture(int side)
{
    Canvas picture(side, side);
    const float centre = (side - 1) / 2.0f;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float distance = std::hypot(x - centre, y - centre) / (side / 2.0f);
            if (distance < 1) {
                const uint8_t alpha = static_cast<uint8_t>(255 * (1 - distance * distance));
                picture.FillRect(x, y, 1, 1, {255, 255, 255, alpha});
            }
        }
    }
    return picture;
}

// Keeps the list's folder and stem and swaps its ending for .png. This is the file name
// Description writes into textureFileName when the texture is not embedded.
std::string ParticleEffect::TexturePath() const
{
    return FolderOf(path) + StemOf(path) + ".png";
}

std::string ParticleEffect::Description() const
{
    using namespace plist;
    Value root = Dictionary();
    root.addEntry("maxParticles", Integer(maxParticles));
    root.addEntry("angle", Real(angle));
    root.addEntry("angleVariance", Real(angleVariance));
    root.addEntry("duration", Real(duration));
    root.addEntry("blendFuncSource", Integer(blendSource));
    root.addEntry("blendFuncDestination", Integer(blendDestination));
    AddColour(root, "startColor", startColour);
    AddColour(root, "startColorVariance", {0, 0, 0, 0});
    AddColour(root, "finishColor", finishColour);
    AddColour(root, "finishColorVariance", {0, 0, 0, 0});
    root.addEntry("startParticleSize", Real(startSize));
    root.addEntry("startParticleSizeVariance", Real(0));
    root.addEntry("finishParticleSize", Real(finishSize));
    root.addEntry("finishParticleSizeVariance", Real(0));
    root.addEntry("sourcePositionx", Real(0));
    root.addEntry("sourcePositiony", Real(0));
    root.addEntry("sourcePositionVariancex", Real(4));
    root.addEntry("sourcePositionVariancey", Real(4));
    root.addEntry("rotationStart", Real(0));
    root.addEntry("rotationStartVariance", Real(0));
    root.addEntry("rotationEnd", Real(0));
    root.addEntry("rotationEndVariance", Real(0));
    root.addEntry("emitterType", Integer(emitterType));
    root.addEntry("gravityx", Real(gravityX));
    root.addEntry("gravityy", Real(gravityY));
    root.addEntry("speed", Real(speed));
    root.addEntry("speedVariance", Real(speedVariance));
    root.addEntry("radialAcceleration", Real(0));
    root.addEntry("radialAccelVariance", Real(0));
    root.addEntry("tangentialAcceleration", Real(0));
    root.addEntry("tangentialAccelVariance", Real(0));
    root.addEntry("rotationIsDir", Boolean(false));
    root.addEntry("maxRadius", Real(maxRadius));
    root.addEntry("maxRadiusVariance", Real(0));
    root.addEntry("minRadius", Real(minRadius));
    root.addEntry("rotatePerSecond", Real(rotatePerSecond));
    root.addEntry("rotatePerSecondVariance", Real(0));
    root.addEntry("particleLifespan", Real(life));
    root.addEntry("particleLifespanVariance", Real(lifeVariance));
    if (embedTexture) {
        // A texture name that no file answers, so the reader falls back to the embedded data.
        root.addEntry("textureFileName", String(StemOf(path) + "_embedded.png"));
        // If compression fails, this entry holds an empty string.
        root.addEntry("textureImageData", String(Base64(Compressed(ParticlePicture().Png()))));
    } else {
        root.addEntry("textureFileName", String(StemOf(path) + ".png"));
    }
    return Text(root);
}

// When the texture is embedded, the short-circuit skips the picture file. Otherwise the picture is
// written first and its result is kept, so the list is still written if the picture fails. The
// result is true only when every write made succeeds.
bool ParticleEffect::WriteTo(ContentFolder& folder) const
{
    const bool texture = embedTexture || folder.Write(TexturePath(), ParticlePicture().Png());
    return folder.Write(path, Description()) && texture;
}

}  // namespace contentkit
