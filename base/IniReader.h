#ifndef BASE_INIREADER_H
#define BASE_INIREADER_H

// Answers the values of keys in the sections of a small INI text held in
// memory (at most 64 KiB, room for a well-commented file), without allocating. Section and key
// names compare without regard to case; "#" starts a comment line; a value runs to the end of its
// line without its trailing blanks.
class IniReader {
public:
    static const int kTextSize = 64 * 1024;
    static const int kSectionNameSize = 32;
    // Longest value the number getters read, with its terminating NUL.
    static const int kNumberSize = 32;

    enum {
        LOAD_OK = 0,
        LOAD_BAD_ARGUMENT = -1,
        LOAD_TOO_LONG = -3,
    };

    IniReader();
    virtual ~IniReader();

    // Replaces the text; LOAD_TOO_LONG (nothing loaded) above kTextSize bytes.
    int LoadFromMemory(const char* text, int length);

    // Copies the value, cut to outSize - 1 bytes and NUL-terminated, into out;
    // 1 when the key was found. out is left untouched when it was not.
    int IniGetString(const char* section, const char* key, char* out, int outSize);
    int IniGetInteger(const char* section, const char* key, int defaultValue);
    double IniGetDouble(const char* section, const char* key, double defaultValue);

    // Makes the section current; 1 when found.
    int IniSearchSection(const char* section);
    // The content range of the current section: from the line after its header
    // (headerEnd is the position of the header's "]") to just after the last
    // character before the next header or the end of the text.
    int IniSearchContentStart(long headerEnd);
    int IniSearchContentEnd(long contentStart);

    // Ends the use of the text; the reader holds no file, so this always succeeds.
    int IniCloseFile();

private:
    bool IsLoaded() const { return m_nSourceState != 0; }
    bool MatchesCachedSection(const char* section) const;
    int SkipBlanksAndBreaks(int position, int end) const;
    int SkipBlanks(int position, int end) const;
    int LineEnd(int position, int end) const;
    int MatchHeader(int position, const char* section) const;
    bool FindValue(const char* key, int& valueStart, int& valueEnd) const;

    int m_nSourceState;  // 0 nothing loaded, 1 text loaded from memory
    int m_nLength;
    char m_szText[kTextSize];
    char m_szSection[kSectionNameSize];
    int m_nContentStart;
    int m_nContentEnd;
};

#endif
