#ifndef ENGINE_PLATFORM_LINUX_CCSETTINGSSTORE_H
#define ENGINE_PLATFORM_LINUX_CCSETTINGSSTORE_H

#include <map>
#include <string>

namespace engine {

struct CCPropertyListValue;

// The platform's store of typed settings (booleans, integers, strings) behind the engine's
// persistent settings. One small property-list file in the writable folder, read once and kept
// in memory; synchronize() writes it atomically with mode 0600. A file that cannot be parsed is
// reported once, set aside under a new name and the store starts empty: it is never overwritten;
// a single value of a kind the store does not write is skipped. Values are never logged.
class CCSettingsStore {
public:
    enum Kind { kBoolean, kInteger, kString };

    // The store of the writable folder's settings file, read on first use.
    static CCSettingsStore* sharedStore();
    // Writes pending changes and forgets the store; the next sharedStore() reads the file again.
    static void purgeSharedStore();
    // The settings file's name inside the writable folder.
    static const char* fileName();

    explicit CCSettingsStore(const std::string& path);

    // Each getter converts whatever kind is stored, as the platform's number and string
    // conversions do; false when the key holds nothing.
    bool getBool(const std::string& key, bool* value) const;
    bool getInteger(const std::string& key, int* value) const;
    bool getString(const std::string& key, std::string* value) const;

    void setBool(const std::string& key, bool value);
    void setInteger(const std::string& key, int value);
    void setString(const std::string& key, const std::string& value);

    // Writes pending changes; true when nothing was pending or the file is safely on disk.
    bool synchronize();

private:
    struct Value {
        Kind kind;
        bool flag;
        int number;
        std::string text;
    };

    void load();
    bool parse(const std::string& bytes);
    // False for the kinds the store never writes (reals, dates, data, arrays, dictionaries) and
    // for integers beyond 32 bits.
    static bool storedValue(const CCPropertyListValue& entry, Value* value);
    void setAsideUnreadableFile();
    static bool sameValue(const Value& a, const Value& b);
    void store(const std::string& key, const Value& value);

    std::string m_strPath;
    std::map<std::string, Value> m_values;
    bool m_bDirty;
    // False once the file on disk could not be read or set aside: it must not be replaced.
    bool m_bWritable;

    static CCSettingsStore* s_sharedStore;
};

}  // namespace engine

#endif  // ENGINE_PLATFORM_LINUX_CCSETTINGSSTORE_H
