#ifndef ENGINE_SUPPORT_USER_DEFAULT_CCUSERDEFAULT_H
#define ENGINE_SUPPORT_USER_DEFAULT_CCUSERDEFAULT_H

#include <string>

namespace engine {

// The persistent settings: booleans, integers and strings under text keys, kept by the
// platform's settings store. Entries of the older "UserDefault.xml" file move into the store, one
// by one, whenever their key is read or written; the file goes once it holds no entries.
// Setters do not write to disk: call flush() after a batch of changes.
class CCUserDefault {
public:
    ~CCUserDefault();

    bool getBoolForKey(const char* pKey);
    bool getBoolForKey(const char* pKey, bool defaultValue);
    int getIntegerForKey(const char* pKey);
    int getIntegerForKey(const char* pKey, int defaultValue);
    std::string getStringForKey(const char* pKey);
    std::string getStringForKey(const char* pKey, const std::string& defaultValue);

    void setBoolForKey(const char* pKey, bool value);
    void setIntegerForKey(const char* pKey, int value);
    void setStringForKey(const char* pKey, const std::string& value);

    void flush();

    static CCUserDefault* sharedUserDefault();
    static void purgeSharedUserDefault();
    static const std::string& getXMLFilePath();
    static bool isXMLFileExist();

private:
    CCUserDefault();
    static void initXMLFilePath();

    static CCUserDefault* m_spUserDefault;
    static std::string m_sFilePath;
    static bool m_sbIsFilePathInitialized;
};

}  // namespace engine

#endif  // ENGINE_SUPPORT_USER_DEFAULT_CCUSERDEFAULT_H
