/*
 * Remembers which data file paths have been read and, for each new path with a known extension,
 * loads the file's bytes and passes the text to the XML or JSON reader together with a _DataInfo
 * built from the path. One lazily created instance holds that list of paths, and purge releases
 * it. The armature_reading functions hold the steps both readers share: checking file names found
 * inside data files, fixing up key-frame tracks, summing durations, and handing finished records
 * to the armature data manager.
 */
#include "extensions/editor/Armature/utils/CCDataReaderHelper.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/platform/CCCommon.h"
#include "engine/platform/CCFileUtils.h"
#include "extensions/editor/Armature/datas/CCDatas.h"
#include "extensions/editor/Armature/utils/CCArmatureDataManager.h"

namespace engine {
namespace extension {

namespace {

CCDataReaderHelper* s_sharedReader = nullptr;

const double kPi = 3.141592653589793;

std::string folderOf(const std::string& path)
{
    // Keeps the trailing slash, so that a name can be appended directly: "art/hero.json" gives
    // "art/", and "hero.json" gives "".
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string extensionOf(const std::string& path)
{
    // Searches the whole path, not just the last segment: "art.v2/hero" gives ".v2/hero", which
    // matches no accepted extension, so addDataFromFile ignores that path.
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

// Moves `earlier` by a whole turn towards `later` when they lie more than half a turn apart.
float unwound(float earlier, float later)
{
    // Worked in double against kPi. For earlier 3.0 and later -3.0 the difference is -6.0, which
    // is below -pi, so earlier becomes 3.0 - 2pi, about -3.283, which is now within 0.3 of later.
    const double difference = double(later) - earlier;
    if (difference < -kPi) {
        return static_cast<float>(earlier - 2 * kPi);
    }
    if (difference > kPi) {
        return static_cast<float>(earlier + 2 * kPi);
    }
    return earlier;
}

template <typename Record, typename Add>
void handOverTo(Add add, Record* record, const _DataInfo* dataInfo)
{
    // A decoder returns null for an element it could not turn into a record, so there is nothing
    // to file and nothing to release.
    if (record == nullptr) {
        return;
    }
    (CCArmatureDataManager::sharedArmatureDataManager()->*add)(record->name.c_str(), record,
                                                               dataInfo->filename.c_str());
    // Drops the reference that the decoder's new gave. Any reference the manager takes through add
    // keeps the record alive.
    record->release();
}

}  // namespace

CCDataReaderHelper* CCDataReaderHelper::sharedDataReaderHelper()
{
    // Created on first use. After purge, the next call builds a fresh instance with an empty path
    // list.
    if (s_sharedReader == nullptr) {
        s_sharedReader = new CCDataReaderHelper();
    }
    return s_sharedReader;
}

void CCDataReaderHelper::purge()
{
    if (s_sharedReader != nullptr) {
        // The pointer is cleared as well, so sharedDataReaderHelper never hands out the released
        // object.
        s_sharedReader->release();
        s_sharedReader = nullptr;
    }
}

void CCDataReaderHelper::addDataFromFile(const char* filePath)
{
    if (filePath == nullptr) {
        return;
    }
    const std::string path = filePath;
    // A path already in the list is skipped. The list therefore never holds duplicates, and
    // removeConfigFile's single erase clears a path completely.
    if (std::find(m_configFiles.begin(), m_configFiles.end(), path) != m_configFiles.end()) {
        return;
    }
    // Recorded before the file is opened: a missing or broken file is not tried again.
    m_configFiles.push_back(path);

    _DataInfo dataInfo;
    dataInfo.filename = path;
    dataInfo.baseFilePath = folderOf(path);
    const std::string extension = extensionOf(path);
    const bool isXml = extension == ".xml";
    // Paths with any other extension stay recorded too, so later calls with them also return at
    // the duplicate check.
    if (!isXml && extension != ".json" && extension != ".ExportJson") {
        return;
    }

    CCFileUtils* files = CCFileUtils::sharedFileUtils();
    unsigned long size = 0;
    // The unique_ptr frees the buffer with delete[] on every return below.
    std::unique_ptr<unsigned char[]> bytes(
        files->getFileData(files->fullPathForFilename(filePath).c_str(), "r", &size));
    if (bytes == nullptr) {
        CCLog("armature file %s cannot be read", filePath);
        return;
    }
    // Copying with the explicit size gives the parsers a terminated string without relying on
    // getFileData to end the buffer with a null.
    const std::string text(reinterpret_cast<const char*>(bytes.get()), size);
    if (isXml) {
        addDataFromCache(text.c_str(), &dataInfo);
    } else {
        addDataFromJsonCache(text.c_str(), &dataInfo);
    }
}

void CCDataReaderHelper::removeConfigFile(const char* configFile)
{
    if (configFile == nullptr) {
        return;
    }
    auto found = std::find(m_configFiles.begin(), m_configFiles.end(), configFile);
    if (found != m_configFiles.end()) {
        // Only the path is forgotten, so a later addDataFromFile with it reads the file again.
        m_configFiles.erase(found);
    }
}

namespace armature_reading {

bool isSafeContentName(const std::string& name)
{
    // Rejects an empty name and an absolute one. Every other name is split at each '/', and a
    // segment that is exactly ".." rejects it: "fx/../x" fails, while "a..b/c" passes.
    if (name.empty() || name[0] == '/') {
        return false;
    }
    size_t start = 0;
    // Using <= also visits the empty segment after a trailing '/'. That segment never equals "..",
    // because compare at position size() compares an empty string.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) {
            end = name.size();
        }
        if (name.compare(start, end - start, "..") == 0) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

void unwindSkews(CCMovementBoneData* movBoneData)
{
    const int count = static_cast<int>(movBoneData->frameList->count());
    // Goes backwards so that each earlier frame is compared with its successor after that
    // successor has been adjusted. For skews -3.0, 3.0, -3.0, the middle frame becomes about
    // -3.283 and the first then stays -3.0.
    for (int i = count - 1; i > 0; --i) {
        CCFrameData* later = movBoneData->getFrameData(i);
        CCFrameData* earlier = movBoneData->getFrameData(i - 1);
        earlier->skewX = unwound(earlier->skewX, later->skewX);
        earlier->skewY = unwound(earlier->skewY, later->skewY);
    }
}

void appendClosingFrame(CCMovementBoneData* movBoneData, int frameID)
{
    const int count = static_cast<int>(movBoneData->frameList->count());
    // A track with no frames gets no closing frame.
    if (count == 0) {
        return;
    }
    CCFrameData* closing = new CCFrameData();
    closing->copy(movBoneData->getFrameData(count - 1));
    closing->frameID = frameID;
    movBoneData->addFrameData(closing);
    closing->release();
}

int addDurations(int a, int b)
{
    const long long sum = static_cast<long long>(a) + b;
    // The sum is done in 64 bits and clamped, so INT_MAX + 1 gives INT_MAX instead of wrapping.
    return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

void handOver(CCArmatureData* record, const _DataInfo* dataInfo)
{
    handOverTo(&CCArmatureDataManager::addArmatureData, record, dataInfo);
}

void handOver(CCAnimationData* record, const _DataInfo* dataInfo)
{
    handOverTo(&CCArmatureDataManager::addAnimationData, record, dataInfo);
}

void handOver(CCTextureData* record, const _DataInfo* dataInfo)
{
    handOverTo(&CCArmatureDataManager::addTextureData, record, dataInfo);
}

}  // namespace armature_reading

}  // namespace extension
}  // namespace engine
