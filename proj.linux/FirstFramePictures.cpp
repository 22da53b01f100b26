/*
 * Keeps a cache list of the pictures the first frame drew. readList takes the names from the list
 * file, and prepareAndFollow hands them to the texture cache for early decoding. It also installs
 * a listener that records, through noteTaken, each picture taken during frame zero, and save
 * writes the recorded names back when they differ from the list. The listener captures this, so
 * the destructor clears it before the object goes.
 */
#include "proj.linux/FirstFramePictures.h"

#include <algorithm>
#include <sstream>

#include "engine/CCDirector.h"
#include "engine/platform/CCCommon.h"
#include "engine/platform/linux/CCFileSystem.h"
#include "engine/textures/CCTextureCache.h"

namespace {

// More than a first screen shows; a longer list is not one this program wrote.
const size_t kMostPictures = 64;

}  // namespace

FirstFramePictures::FirstFramePictures(std::string listFile, std::string contentFolder)
    : m_listFile(std::move(listFile)), m_contentFolder(std::move(contentFolder))
{
}

FirstFramePictures::~FirstFramePictures()
{
    engine::CCTextureCache::setImageListener(nullptr);
}

std::vector<std::string> FirstFramePictures::readList() const
{
    std::string text;
    if (!engine::ccReadRegularFile(m_listFile, &text)) {
        return {};
    }
    std::vector<std::string> pictures;
    std::istringstream lines(text);
    std::string line;
    // Stops at kMostPictures entries. A line counts only when it is longer than the content
    // folder, starts with it, holds no /../ and names a regular file; other lines are dropped.
    while (std::getline(lines, line) && pictures.size() < kMostPictures) {
        const bool inContent = line.size() > m_contentFolder.size() &&
                               line.compare(0, m_contentFolder.size(), m_contentFolder) == 0 &&
                               line.find("/../") == std::string::npos;
        if (inContent && engine::ccIsRegularFile(line)) {
            pictures.push_back(line);
        }
    }
    return pictures;
}

void FirstFramePictures::prepareAndFollow()
{
    m_listed = readList();
    engine::CCTextureCache::sharedTextureCache()->prepareImages(m_listed);
    engine::CCTextureCache::setImageListener(
        [this](const std::string& fullPath) { noteTaken(fullPath); });
}

void FirstFramePictures::noteTaken(const std::string& fullPath)
{
    const bool firstFrame = engine::CCDirector::sharedDirector()->getTotalFrames() == 0;
    // Only frame zero counts. Names holding a newline are refused because the list keeps one name
    // per line, and a repeated name is kept once.
    if (firstFrame && fullPath.compare(0, m_contentFolder.size(), m_contentFolder) == 0 &&
        fullPath.find('\n') == std::string::npos &&
        std::find(m_taken.begin(), m_taken.end(), fullPath) == m_taken.end()) {
        m_taken.push_back(fullPath);
    }
}

void FirstFramePictures::save() const
{
    // Nothing is written when no picture was noted or when the same names came in the same order.
    if (m_taken.empty() || m_taken == m_listed) {
        return;
    }
    std::string text;
    for (const std::string& picture : m_taken) {
        text += picture + "\n";
    }
    const size_t folderEnd = m_listFile.find_last_of('/');
    if (folderEnd != std::string::npos) {
        engine::ccMakeDirectories(m_listFile.substr(0, folderEnd), 0700);
    }
    if (!engine::ccWriteFileAtomically(m_listFile, text, 0600)) {
        engine::CCLog(
            "the first frame's pictures cannot be noted in %s: the next start decodes "
            "them as it draws",
            m_listFile.c_str());
    }
}
