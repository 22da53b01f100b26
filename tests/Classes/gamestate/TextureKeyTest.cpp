/*
 * Tests that textureCipherKey takes its key from the variable named by kTextureKeyVariable when
 * that value is well formed, and otherwise keeps its built-in key. KeyVariable saves the
 * variable's earlier state and puts it back when the test ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Classes/gamestate/TextureKey.h"

namespace {

// Puts the variable back as it was when the test ends.
class KeyVariable {
public:
    // Records whether the variable was set, because the destructor must tell unset apart from set.
    KeyVariable()
    {
        const char* old = std::getenv(kTextureKeyVariable);
        m_hadOld = old != nullptr;
        m_old = m_hadOld ? old : "";
    }
    ~KeyVariable()
    {
        if (m_hadOld) {
            ::setenv(kTextureKeyVariable, m_old.c_str(), 1);
        } else {
            ::unsetenv(kTextureKeyVariable);
        }
    }
    void Set(const char* value) { ::setenv(kTextureKeyVariable, value, 1); }
    void Clear() { ::unsetenv(kTextureKeyVariable); }

private:
    bool m_hadOld;
    std::string m_old;
};

}  // namespace

TEST(TextureKey, TheVariableOverridesTheBuiltInKeyAndAMalformedOneIsIgnored)
{
    KeyVariable variable;
    // Clearing the variable first makes builtIn the key used when no override is given.
    variable.Clear();
    const TableCipherKey builtIn = textureCipherKey();

    variable.Set("00112233445566778899aabbccddeeff");
    const TableCipherKey overridden = textureCipherKey();
    EXPECT_EQ(overridden, (TableCipherKey{0x33221100u, 0x77665544u, 0xbbaa9988u, 0xffeeddccu}));
    EXPECT_NE(overridden, builtIn);

    // Values that are too short, hold a non-hex character or are empty are all ignored.
    for (const char* malformed : {"0011", "zz112233445566778899aabbccddeeff", ""}) {
        SCOPED_TRACE(malformed);
        variable.Set(malformed);
        EXPECT_EQ(textureCipherKey(), builtIn);
    }
}
