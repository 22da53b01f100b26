#include "Classes/gamestate/ClientConfig.h"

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
    unsigned long length = 0;
    std::unique_ptr<unsigned char[]> data(
        engine::CCFileUtils::sharedFileUtils()->getFileData(configFile(), "rb", &length));
    if (!data) {
        return std::string();
    }
    IniReader reader;
    if (reader.LoadFromMemory(reinterpret_cast<const char*>(data.get()),
                              static_cast<int>(length)) != IniReader::LOAD_OK) {
        SDK_Log("%s is too large to read", configFile());
        return std::string();
    }
    char value[kValueSize] = {};
    reader.IniGetString(section, key, value, kValueSize);
    reader.IniCloseFile();
    return value;
}
