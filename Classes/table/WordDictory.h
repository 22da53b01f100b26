#ifndef CLASSES_TABLE_WORDDICTORY_H
#define CLASSES_TABLE_WORDDICTORY_H

#include <map>
#include <string>

// The user-visible texts by key ("IDS_GOLD_NOT_ENOUGH"), from the dictionary table, stored in the
// tables' GBK and handed out as UTF-8.
class WordDictory {
public:
    static WordDictory* sharedWordDictory();

    // Refills the texts from the dictionary table; empty when that table is not loaded. A key
    // that appears in several rows keeps the text of the last one.
    void Initial();

    // The key's text as UTF-8; "" for an unknown key, which the log names once with the
    // caller's place (a tip or box would show no words).
    std::string GetWordDictoryByKey(const char* key, const char* caller = __builtin_FILE(),
                                    int line = __builtin_LINE()) const;
    // The GBK text as UTF-8, as far as it converts; "" for a null or empty text.
    std::string ToUTF8(const char* text) const;

private:
    std::map<std::string, std::string> m_words;
};

#endif
