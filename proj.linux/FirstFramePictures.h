#pragma once

#include <string>
#include <vector>

// The picture files the first frame was drawn from, remembered in a file of the user's cache
// folder, so that the next start decodes them on other threads while the window opens. The list
// is a cache: only picture files inside the content folder are taken from it, and a list that is
// missing, stale or damaged costs nothing but the time it would have saved.
class FirstFramePictures {
public:
    FirstFramePictures(std::string listFile, std::string contentFolder);
    ~FirstFramePictures();
    FirstFramePictures(const FirstFramePictures&) = delete;
    FirstFramePictures& operator=(const FirstFramePictures&) = delete;

    // Starts decoding the pictures the list names, and notes those the first frame takes.
    void prepareAndFollow();
    // Writes the list when the first frame took other pictures than it named.
    void save() const;

private:
    std::vector<std::string> readList() const;
    void noteTaken(const std::string& fullPath);

    std::string m_listFile;
    std::string m_contentFolder;
    std::vector<std::string> m_listed;
    std::vector<std::string> m_taken;
};
