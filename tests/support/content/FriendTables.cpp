/*
 * Writes the demo friend texts into the dictionary table of a test table tree as key and text
 * pairs, in the order demofriends::kTexts lists them.
 */
#include "tests/support/content/FriendTables.h"

#include <utility>
#include <vector>

#include "Classes/table/TableDefine.h"
#include "tests/peer/DemoFriends.h"

namespace contentkit {

void AddFriendRows(tablefixture::TableTree& tree)
{
    std::vector<std::pair<const char*, const char*>> texts;
    for (const demofriends::Text& text : demofriends::kTexts) {
        texts.emplace_back(text.key, text.text);
    }
    tree.Table(TABLE_DICT).Texts(texts);
}

}  // namespace contentkit
