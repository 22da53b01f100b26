#include "Classes/gamestate/ClientConfig.h"

#include <cstring>
#include <memory>

#include "base/IniReader.h"
#include "base/Utility.h"
#include "engine/platform/CCFileUtils.h"

const char* const kClientConfigFile = "client.ini";

namespace {

const int kValueSize = 256;

std::string& chosenFile()
{
    static std::string file;
    return file;
}

const char* configFile()
{
    return chosenFile().empty() ? kClientConfigFile : chosenFile().c_str();
}

// A key's value, or why there is none to use.
struct KeyRead {
    std::string value;
    std::string fault;
    // The file is there but was not read at all.
    bool tooLarge = false;
};

// Names the file with the path it was found at, so that a log line says which copy (shipped,
// downloaded or chosen) is at fault.
std::string describedFile()
{
    engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
    const std::string path = files->fullPathForFilename(configFile());
    return path == configFile() ? path : std::string(configFile()) + " (" + path + ")";
}

std::string sectionAndKey(const char* section, const char* key)
{
    return std::string("[") + section + "] " + key;
}

// Everything after a NUL byte is lost to the reader, so a fault found past one names it.
std::string nulNote(const unsigned char* data, unsigned long length)
{
    const void* nul = std::memchr(data, '\0', length);
    if (nul == nullptr) {
        return std::string();
    }
    const long at = static_cast<const unsigned char*>(nul) - data;
    return "; a NUL byte at byte " + std::to_string(at) + " ends what is read of it";
}

KeyRead readKey(const char* section, const char* key)
{
    KeyRead read;
    unsigned long length = 0;
    std::unique_ptr<unsigned char[]> data(
        engine::CCFileUtils::sharedFileUtils()->getFileData(configFile(), "rb", &length));
    if (!data) {
        read.fault = describedFile() + " is missing or cannot be read";
        return read;
    }
    // Too large for the stack of every caller.
    auto reader = std::make_unique<IniReader>();
    if (length > static_cast<unsigned long>(IniReader::kTextSize) ||
        reader->LoadFromMemory(reinterpret_cast<const char*>(data.get()),
                               static_cast<int>(length)) != IniReader::LOAD_OK) {
        read.fault = describedFile() + " is " + std::to_string(length) + " bytes, more than the " +
                     std::to_string(IniReader::kTextSize) + " it may have; it is not read";
        read.tooLarge = true;
        return read;
    }
    char value[kValueSize] = {};
    if (!reader->IniSearchSection(section)) {
        read.fault = describedFile() + " has no [" + section + "] section";
    } else if (!reader->IniGetString(section, key, value, kValueSize)) {
        read.fault = describedFile() + " has no " + sectionAndKey(section, key);
    } else if (value[0] == '\0') {
        read.fault = describedFile() + ": " + sectionAndKey(section, key) + " is empty";
    }
    if (!read.fault.empty()) {
        read.fault += nulNote(data.get(), length);
    }
    reader->IniCloseFile();
    read.value = value;
    return read;
}

}  // namespace

void setClientConfigFile(const std::string& path)
{
    chosenFile() = path;
}

bool clientConfigExists()
{
    engine::CCFileUtils* files = engine::CCFileUtils::sharedFileUtils();
    return files->isFileExist(files->fullPathForFilename(configFile()));
}

std::string readClientConfig(const char* section, const char* key)
{
    KeyRead read = readKey(section, key);
    if (read.tooLarge) {
        SDK_Log("%s", read.fault.c_str());
    }
    return read.value;
}

std::string clientConfigFault(const char* section, const char* key)
{
    return readKey(section, key).fault;
}
