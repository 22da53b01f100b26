/*
 * Keeps settings as key-to-value pairs of three kinds, boolean, integer and string, in memory and
 * in one XML property-list file in the writable folder. The shared store is built on first use and
 * loads the file once. Setters change only memory and mark the store dirty, and synchronize
 * rewrites the whole file from the map. Getters convert between kinds, so a value stored as one
 * kind can be read as another. A file that exists but cannot be read, or is damaged and cannot be
 * moved aside, turns saving off for the life of the store.
 */
#include "engine/platform/linux/CCSettingsStore.h"
#include "engine/platform/CCCommon.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "engine/cocoa/CCString.h"
#include "engine/platform/CCFileUtils.h"
#include "engine/platform/linux/CCFileSystem.h"
#include "engine/platform/linux/CCPropertyList.h"

namespace engine {

// Created by sharedStore on first use and cleared by purgeSharedStore.
CCSettingsStore* CCSettingsStore::s_sharedStore = nullptr;

namespace {

const char kFileName[] = "UserDefaults.plist";
// A damaged file is renamed to the path plus ".corrupt", then ".corrupt.1" and so on up to
// ".corrupt.99".
const char kSetAsideSuffix[] = ".corrupt";
const int kMaxSetAsideFiles = 100;

// A string read as a truth value: true when, after blanks, a sign and leading zeros, it starts
// with Y, y, T, t or a digit 1 to 9.
bool textTruth(const std::string& text)
{
    // Traced: "  -007" skips the blanks, the sign and the zeros, then finds '7' and gives true.
    // "0", "" and "no" give false, and "10" gives true.
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) {
        ++at;
    }
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        ++at;
    }
    while (at < text.size() && text[at] == '0') {
        ++at;
    }
    return at < text.size() && std::string("YyTt123456789").find(text[at]) != std::string::npos;
}

// Accepts only a whole decimal int: "12" passes, while "", "12x" and "3000000000" fail, so parse
// skips such an entry with a log.
bool parseStoredInteger(const std::string& text, int* value)
{
    // strtoll sets errno only on overflow, so it is cleared first.
    errno = 0;
    char* end = nullptr;
    const long long number = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE || number < INT_MIN || number > INT_MAX) {
        return false;
    }
    *value = static_cast<int>(number);
    return true;
}

}  // namespace

CCSettingsStore* CCSettingsStore::sharedStore()
{
    if (s_sharedStore == nullptr) {
        const std::string folder = CCFileUtils::sharedFileUtils()->getWritablePath();
        s_sharedStore = new CCSettingsStore(folder + kFileName);
    }
    return s_sharedStore;
}

// Saves pending changes before deleting; a later sharedStore call builds a new store that reloads
// the file.
void CCSettingsStore::purgeSharedStore()
{
    if (s_sharedStore != nullptr) {
        s_sharedStore->synchronize();
        delete s_sharedStore;
        s_sharedStore = nullptr;
    }
}

const char* CCSettingsStore::fileName()
{
    return kFileName;
}

CCSettingsStore::CCSettingsStore(const std::string& path)
    : m_strPath(path), m_bDirty(false), m_bWritable(true)
{
    load();
}

void CCSettingsStore::load()
{
    ccRemoveStaleTemporaryFiles(m_strPath);
    // A missing file leaves the store empty and writable, so the first synchronize that has
    // changes creates the file.
    if (!ccPathExists(m_strPath)) {
        return;
    }
    std::string bytes;
    if (!ccReadRegularFile(m_strPath, &bytes)) {
        CCLog("the settings file %s cannot be read; settings will not be saved", m_strPath.c_str());
        // The file's settings are unknown here, and saving would replace it with only those set in
        // this session.
        m_bWritable = false;
        return;
    }
    if (!parse(bytes)) {
        m_values.clear();
        setAsideUnreadableFile();
    }
}

bool CCSettingsStore::parse(const std::string& bytes)
{
    CCPropertyListValue root;
    std::string error;
    if (!ccParsePropertyList(bytes.data(), bytes.size(), &root, &error) ||
        root.kind != CCPropertyListValue::kDictionary) {
        return false;
    }
    for (size_t i = 0; i < root.values.size(); ++i) {
        // Field order is kind, flag, number, text.
        Value value{kString, false, 0, std::string()};
        if (storedValue(root.values[i], &value)) {
            // When a key repeats in the file, the later entry overwrites the earlier one.
            m_values[root.keys[i]] = value;
        } else {
            // Written by something else; the rest of the file is still good.
            CCLog(
                "the settings file %s holds a value of a kind not kept here under the key %s; "
                "it is skipped",
                m_strPath.c_str(), root.keys[i].c_str());
        }
    }
    return true;
}

// Copies a boolean, integer or string entry. Reals, dates, data, arrays, dictionaries and integers
// outside int give false.
bool CCSettingsStore::storedValue(const CCPropertyListValue& entry, Value* value)
{
    switch (entry.kind) {
        case CCPropertyListValue::kBoolean:
            value->kind = kBoolean;
            value->flag = entry.flag;
            return true;
        case CCPropertyListValue::kInteger:
            value->kind = kInteger;
            return parseStoredInteger(entry.text, &value->number);
        case CCPropertyListValue::kString:
            value->kind = kString;
            value->text = entry.text;
            return true;
        default:
            return false;
    }
}

void CCSettingsStore::setAsideUnreadableFile()
{
    // Tries the plain name first and then the numbered ones, skipping names already taken. The
    // first failed rename stops the search, as does running out of names.
    for (int attempt = 0; attempt < kMaxSetAsideFiles; ++attempt) {
        std::string aside = m_strPath + kSetAsideSuffix;
        if (attempt > 0) {
            aside += "." + std::to_string(attempt);
        }
        if (ccPathExists(aside)) {
            continue;
        }
        if (std::rename(m_strPath.c_str(), aside.c_str()) == 0) {
            CCLog(
                "the settings file %s is damaged; it was kept as %s and settings start "
                "empty",
                m_strPath.c_str(), aside.c_str());
            return;
        }
        break;
    }
    CCLog(
        "the settings file %s is damaged and could not be set aside; settings start "
        "empty and will not be saved",
        m_strPath.c_str());
    // Saving now would overwrite the damaged file that could not be kept.
    m_bWritable = false;
}

// A missing key gives false and leaves *value untouched. An integer reads as true when it is
// nonzero, and a string is read through textTruth.
bool CCSettingsStore::getBool(const std::string& key, bool* value) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return false;
    }
    const Value& stored = found->second;
    switch (stored.kind) {
        case kBoolean:
            *value = stored.flag;
            break;
        case kInteger:
            *value = stored.number != 0;
            break;
        case kString:
            *value = textTruth(stored.text);
            break;
    }
    return true;
}

bool CCSettingsStore::getInteger(const std::string& key, int* value) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return false;
    }
    const Value& stored = found->second;
    switch (stored.kind) {
        case kBoolean:
            *value = stored.flag ? 1 : 0;
            break;
        case kInteger:
            *value = stored.number;
            break;
        case kString:
            *value = ccParseDecimalInt(stored.text.c_str());
            break;
    }
    return true;
}

// A boolean gives "1" or "0" and an integer its decimal text; a missing key leaves *value
// untouched.
bool CCSettingsStore::getString(const std::string& key, std::string* value) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return false;
    }
    const Value& stored = found->second;
    switch (stored.kind) {
        case kBoolean:
            *value = stored.flag ? "1" : "0";
            break;
        case kInteger:
            *value = std::to_string(stored.number);
            break;
        case kString:
            *value = stored.text;
            break;
    }
    return true;
}

bool CCSettingsStore::sameValue(const Value& a, const Value& b)
{
    // Values of different kinds never match, so setting integer 1 where boolean true is kept
    // changes the kind and marks the store dirty.
    if (a.kind != b.kind) {
        return false;
    }
    switch (a.kind) {
        case kBoolean:
            return a.flag == b.flag;
        case kInteger:
            return a.number == b.number;
        case kString:
            return a.text == b.text;
    }
    return false;
}

void CCSettingsStore::store(const std::string& key, const Value& value)
{
    // Setting what is kept already leaves the file alone: the game sets its settings again at
    // every start, and writing the file waits for the disk.
    const auto found = m_values.find(key);
    if (found != m_values.end() && sameValue(found->second, value)) {
        return;
    }
    m_values[key] = value;
    m_bDirty = true;
}

void CCSettingsStore::setBool(const std::string& key, bool value)
{
    store(key, Value{kBoolean, value, 0, std::string()});
}

void CCSettingsStore::setInteger(const std::string& key, int value)
{
    store(key, Value{kInteger, false, value, std::string()});
}

void CCSettingsStore::setString(const std::string& key, const std::string& value)
{
    store(key, Value{kString, false, 0, value});
}

// With nothing pending, returns true without touching the disk. A failed write leaves m_bDirty
// set, so a later call tries again.
bool CCSettingsStore::synchronize()
{
    if (!m_bDirty) {
        return true;
    }
    if (!m_bWritable) {
        return false;
    }
    // Every kept setting is written each time, not only the changed ones.
    CCPropertyListValue root = CCPropertyListValue::dictionary();
    for (const auto& entry : m_values) {
        const Value& value = entry.second;
        switch (value.kind) {
            case kBoolean:
                root.addEntry(entry.first, CCPropertyListValue::boolean(value.flag));
                break;
            case kInteger:
                root.addEntry(entry.first, CCPropertyListValue::integer(value.number));
                break;
            case kString:
                root.addEntry(entry.first, CCPropertyListValue::string(value.text));
                break;
        }
    }
    // 0600 asks for a file that only its owner can read and write.
    if (!ccWriteFileAtomically(m_strPath, ccWritePropertyList(root), 0600)) {
        CCLog("the settings file %s could not be written", m_strPath.c_str());
        return false;
    }
    m_bDirty = false;
    return true;
}

}  // namespace engine
