#ifndef TESTS_SUPPORT_TABLES_TABLETREE_H
#define TESTS_SUPPORT_TABLES_TABLETREE_H

// Writes the game's static data tree from short descriptions: the 52 table files of the
// catalogue (the "table/" ones plain, the "public/" ones enciphered with the table key setting),
// "public/GameConfig.ini" (enciphered) and "client.ini".
//
//     tablefixture::TableTree tree = tablefixture::TableTree::Standard();
//     tree.Table(TABLE_HERO).Row({{0, "1002"}, {1, "张飞"}, {11, "4"}});
//     tree.Config().Set("battle", "star2_boss_round", "30");
//     tree.WriteTo(folder);
//
// Cells and INI values are written in UTF-8 here and stored in GBK, as the shipped files are.
// Header-only, so that benchmarks can use it without the test libraries.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Classes/table/TableDefine.h"
#include "Classes/utility/Util.h"
#include "Public/TableFunc.h"

namespace tablefixture {

// The UTF-8 text in GBK (ASCII stays as it is); empty when it has no GBK form.
inline std::string Gbk(const std::string& utf8)
{
    std::vector<char> out(utf8.size() + 1, '\0');
    const char* end =
        code_convert("utf-8", "GBK", utf8.data(), utf8.size(), out.data(), out.size());
    return end != nullptr ? std::string(static_cast<const char*>(out.data()), end) : std::string();
}

// Column type words: `count` columns of "int" except the columns listed as texts, floats,
// descriptions or file names (texts the game opens as files).
struct Columns {
    int count;
    std::vector<int> texts = {};
    std::vector<int> floats = {};
    std::vector<int> descriptions = {};
    std::vector<int> fileNames = {};

    // At least `count` words, and one for every column listed.
    std::vector<std::string> Words() const
    {
        int needed = count;
        for (const auto& entry : Kinds()) {
            for (int column : *entry.second) {
                needed = std::max(needed, column + 1);
            }
        }
        std::vector<std::string> words(needed, "int");
        for (const auto& [word, columns] : Kinds()) {
            for (int column : *columns) {
                words.at(column) = word;
            }
        }
        return words;
    }

    // What the column holds, in words: "a number", "a text", "a file name", ...
    std::string KindOf(int column) const
    {
        const char* const names[] = {"a text", "a real number", "a description", "a file name"};
        int kind = 0;
        for (const auto& entry : Kinds()) {
            const std::vector<int>& columns = *entry.second;
            if (std::find(columns.begin(), columns.end(), column) != columns.end()) {
                return names[kind];
            }
            ++kind;
        }
        return "a whole number";
    }

private:
    std::vector<std::pair<std::string, const std::vector<int>*>> Kinds() const
    {
        return {{"string", &texts},
                {"float", &floats},
                {"description", &descriptions},
                {"string", &fileNames}};
    }
};

// One table file in the text form: the type words, three lines the reader skips, then the rows.
class TableFile {
public:
    TableFile() = default;
    TableFile(std::string path, std::vector<std::string> types)
        : m_path(std::move(path)), m_types(std::move(types))
    {
    }

    const std::string& Path() const { return m_path; }
    const std::vector<std::string>& Types() const { return m_types; }
    int ColumnCount() const { return static_cast<int>(m_types.size()); }

    // A row from its non-empty cells by column; the other cells stay empty.
    TableFile& Row(const std::map<int, std::string>& cells)
    {
        std::vector<std::string> row(m_types.size());
        for (const auto& cell : cells) {
            row.at(cell.first) = cell.second;
        }
        return FullRow(row);
    }
    // A row of cells in column order.
    TableFile& FullRow(const std::vector<std::string>& cells)
    {
        std::string line;
        for (size_t i = 0; i < cells.size(); ++i) {
            line += (i == 0 ? "" : "\t") + Gbk(cells[i]);
        }
        return RawLine(line);
    }
    // A data line exactly as given (comments, odd lines, bytes that are not GBK).
    TableFile& RawLine(const std::string& line)
    {
        m_lines.push_back(line);
        return *this;
    }
    // A dictionary row (id, key, text) with an id of the file's own, counted from far above any
    // id written by hand: texts added from many places never share an id. The dictionary finds
    // its rows by key, so a shared id would silently lose a text.
    TableFile& Text(const std::string& key, const std::string& text)
    {
        return Row({{0, std::to_string(m_nextTextId++)}, {1, key}, {2, text}});
    }
    // Dictionary rows from (key, text) pairs, as `Text` adds them.
    template <class Pairs>
    TableFile& Texts(const Pairs& texts)
    {
        for (const auto& [key, text] : texts) {
            Text(key, text);
        }
        return *this;
    }
    // Fills the empty cells of a column in the rows so far; `fill` is given the row's cells as
    // they are stored (in GBK) and returns the cell's text.
    template <class Fill>
    TableFile& FillEmptyCells(int column, Fill fill)
    {
        for (std::string& line : m_lines) {
            std::vector<std::string> cells = Cells(line);
            if (column < static_cast<int>(cells.size()) && cells[column].empty()) {
                cells[column] = Gbk(fill(cells));
                line = Joined(cells);
            }
        }
        return *this;
    }
    TableFile& ClearRows()
    {
        m_lines.clear();
        return *this;
    }
    // Takes out the rows whose cell in the column holds the value (a dictionary's key in 1).
    TableFile& RemoveRowsWith(int column, const std::string& value)
    {
        const std::string cell = Gbk(value);
        m_lines.erase(std::remove_if(m_lines.begin(), m_lines.end(),
                                     [column, &cell](const std::string& line) {
                                         return CellOf(line, column) == cell;
                                     }),
                      m_lines.end());
        return *this;
    }

    std::string Text() const
    {
        std::string text;
        std::string names;
        for (size_t i = 0; i < m_types.size(); ++i) {
            text += (i == 0 ? "" : "\t") + m_types[i];
            names += (i == 0 ? "id" : "\tc" + std::to_string(i));
        }
        text += "\r\n" + names + "\r\n" + Gbk("说明") + "\r\n" + "0\r\n";
        for (const std::string& line : m_lines) {
            text += line + "\r\n";
        }
        return text;
    }

private:
    static std::string CellOf(const std::string& line, int column)
    {
        const std::vector<std::string> cells = Cells(line);
        return column >= 0 && column < static_cast<int>(cells.size()) ? cells[column]
                                                                        : std::string();
    }
    // GBK never uses the tab byte inside a character, so a line splits at its tabs.
    static std::vector<std::string> Cells(const std::string& line)
    {
        std::vector<std::string> cells(1);
        for (char byte : line) {
            if (byte == '\t') {
                cells.emplace_back();
            } else {
                cells.back() += byte;
            }
        }
        return cells;
    }
    static std::string Joined(const std::vector<std::string>& cells)
    {
        std::string line;
        for (size_t i = 0; i < cells.size(); ++i) {
            line += (i == 0 ? "" : "\t") + cells[i];
        }
        return line;
    }

    std::string m_path;
    std::vector<std::string> m_types;
    std::vector<std::string> m_lines;
    int m_nextTextId = 1000000;
};

// An INI file: sections and keys in the order they were first set.
class IniFile {
public:
    IniFile& Set(const std::string& section, const std::string& key, const std::string& value)
    {
        for (auto& entry : m_sections) {
            if (entry.first == section) {
                SetKey(entry.second, key, value);
                return *this;
            }
        }
        m_sections.emplace_back(section, Keys());
        SetKey(m_sections.back().second, key, value);
        return *this;
    }
    IniFile& Clear()
    {
        m_sections.clear();
        return *this;
    }

    std::string Text() const
    {
        std::string text;
        for (const auto& section : m_sections) {
            text += "[" + section.first + "]\r\n";
            for (const auto& key : section.second) {
                text += key.first + "=" + Gbk(key.second) + "\r\n";
            }
        }
        return text;
    }

private:
    typedef std::vector<std::pair<std::string, std::string>> Keys;

    static void SetKey(Keys& keys, const std::string& key, const std::string& value)
    {
        for (auto& entry : keys) {
            if (entry.first == key) {
                entry.second = value;
                return;
            }
        }
        keys.emplace_back(key, value);
    }

    std::vector<std::pair<std::string, Keys>> m_sections;
};

// The column types of each table: the columns the game reads, typed as it reads them; every
// other column up to the catalogue's column count is an int.
inline Columns StandardColumns(int id, int count)
{
    switch (id) {
        case TABLE_SKILLDATA:
            // Texts: the skill's resource file (12) and its list of angles (19) among them.
            return {count, {1, 2, 3, 12, 13, 17, 19}, {30, 31, 32}, {}};
        case TABLE_TREASURE:
            // The bring-up materials' speed gain.
            return {count, {1, 3, 4}, {13}, {}};
        case TABLE_HERO:
            return {count, {1, 2, 3, 4, 5, 45, 99, 100}, {21, 24, 26, 27, 28}, {}};
        case TABLE_COPYSCENE:
            return {count, {1, 2}, {}, {}};
        case TABLE_COPYSCENEITEM:
            // The battle map's scene, the armature, the field border's armature, the music.
            return {count, {2, 3}, {}, {}, {4, 5, 6, 7}};
        case TABLE_HEROPART:
            return {count, {1, 3}, {}, {}};
        case TABLE_ACTIVITY:
            return {count, {1, 2, 3, 4, 5, 6, 9, 10}, {}, {}};
        case TABLE_COPYSCENEENEMY:
            return {count, {9}, {8, 10}, {}};
        case TABLE_ADDITIONAITEM:
            return {count, {2, 3, 13, 15}, {7, 11}, {}};
        case TABLE_ACTIVESKILLDATA:
            return {count, {1, 2, 3, 28, 29, 30}, {14, 16, 18, 27}, {}};
        case TABLE_SUPERITEMBAG:
            // The artifact's name, picture and description.
            return {count, {3, 4, 5}, {}, {}};
        case TABLE_BASEBUILDINGS:
            // The building's own layout.
            return {count, {}, {}, {}, {2}};
        case TABLE_SUPERSKILL:
            return {count, {2, 5, 6, 7}, {8}, {}};
        case TABLE_DECELERATIONBALL:
            return {count, {4}, {5}, {}};
        case TABLE_SPECIALWALL:
            return {count, {3, 4}, {}, {}};
        case TABLE_UNLOCKLEVEL:
            // The feature's name and its picture frame.
            return {count, {2}, {}, {}, {3}};
        case TABLE_SYSTEMMAIL:
            // Title, text, sender and picture.
            return {count, {1, 2, 3, 4}, {}, {}};
        case TABLE_DAILYQUESTS:
            // Title, description, the target shown beside the progress, code and hours; the
            // icon.
            return {count, {1, 2, 5, 13, 16}, {}, {}, {3}};
        case TABLE_QUESTS:
            // Title, description and code; the icon.
            return {count, {1, 2, 16}, {}, {}, {3}};
        case TABLE_PLAYERLEVELUPREWARDS:
            // The level and five rewards of three numbers.
            return {std::max(count, 16), {}, {}, {}};
        case TABLE_FATE:
            return {count, {1, 2}, {3, 4, 5}, {}};
        case TABLE_BABEL:
            return {count, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {}, {}};
        case TABLE_AWAKE:
            return {count, {}, {3, 6}, {}};
        case TABLE_DICT:
            return {count, {1, 2}, {}, {}};
        case TABLE_TIPS:
            return {count, {1}, {}, {}};
        case TABLE_STRONG:
            // The suggestion and its code; its icon.
            return {count, {3, 6}, {}, {}, {4}};
        case TABLE_NOTICE:
            return {count, {2, 3}, {}, {}};
        case TABLE_WORDSHIELD:
            return {count, {1}, {}, {}};
        case TABLE_TIMERSHOP:
            // A good's particle effect.
            return {count, {}, {}, {}, {11}};
        case TABLE_RANDOMNAME:
            return {count, {1, 2}, {}, {}};
        case TABLE_LOGINREWARD:
            // The day's reward's name.
            return {count, {4}, {}, {}};
        default:
            return {count, {}, {}, {}};
    }
}

// The whole data tree. Files added with SetFile are written as given.
class TableTree {
public:
    // Every catalogue table with its standard columns and a few rows, a game configuration that
    // holds its built-in values, and a client configuration pointing at this machine.
    static TableTree Standard()
    {
        TableTree tree;
        for (const TABLE_PATH_DEFINE& entry : s_allTablePath) {
            tree.m_tables[entry.id] =
                TableFile(entry.path, StandardColumns(entry.id, entry.minColumns).Words());
        }
        tree.Table(TABLE_DICT)
            .Row({{0, "1"}, {1, "IDS_GOLD_NOT_ENOUGH"}, {2, "金币不足"}})
            .Row({{0, "2"}, {1, "IDS_OK"}, {2, "确定"}})
            .Row({{0, "3"}, {1, "IDS_EMPTY"}});
        tree.Table(TABLE_HERO)
            .Row({{0, "1001"},
                  {1, "关羽"},
                  {3, "h_1001"},
                  {11, "3"},
                  {18, "60"},
                  {24, "1.5"},
                  {100, "-1"},
                  {101, "2"}});
        tree.Table(TABLE_TIPS).Row({{0, "1"}, {1, "小提示"}});
        tree.Config()
            .Set("init", "gem", "0")
            .Set("init", "gold", "0")
            .Set("energ_expiration", "energ_expiration_time", "12")
            .Set("physics", "pycicsupdate", "0.016666668")
            .Set("battle", "star2_boss_round", "20")
            .Set("battle", "star3_boss_round", "10");
        tree.Client()
            .Set("network", "version_url", "http://127.0.0.1/version.txt")
            .Set("network", "download_url", "http://127.0.0.1/download/")
            .Set("network", "serverlist_url", "http://127.0.0.1/serverlist.json")
            .Set("network", "announcement_url", "http://127.0.0.1/announcement.html")
            .Set("append", "log", "http://127.0.0.1");
        return tree;
    }

    TableFile& Table(int id) { return m_tables.at(id); }
    const std::map<int, TableFile>& Tables() const { return m_tables; }
    // Replaces a table's file, for example with other columns.
    TableTree& SetTable(int id, TableFile file)
    {
        m_tables.at(id) = std::move(file);
        return *this;
    }
    // "public/GameConfig.ini".
    IniFile& Config() { return m_config; }
    // "client.ini".
    IniFile& Client() { return m_client; }
    // A file written as the bytes given, in place of anything the tree would write there.
    TableTree& SetFile(const std::string& path, const std::string& bytes)
    {
        m_files[path] = bytes;
        return *this;
    }
    // No file at all at the path.
    TableTree& RemoveFile(const std::string& path) { return SetFile(path, kNoFile); }

    // Every file of the tree under the folder.
    void WriteTo(const std::string& folder) const
    {
        std::map<std::string, std::string> files = m_files;
        for (const auto& table : m_tables) {
            files.emplace(table.second.Path(), Stored(table.second.Path(), table.second.Text()));
        }
        files.emplace("public/GameConfig.ini", Stored("public/GameConfig.ini", m_config.Text()));
        files.emplace("client.ini", m_client.Text());
        for (const auto& file : files) {
            const std::filesystem::path path = std::filesystem::path(folder) / file.first;
            std::filesystem::remove(path);
            if (file.second != kNoFile) {
                std::filesystem::create_directories(path.parent_path());
                std::ofstream(path, std::ios::binary) << file.second;
            }
        }
    }

    // The bytes as the game stores them at the path: enciphered under "public/".
    static std::string Stored(const std::string& path, std::string bytes)
    {
        if (path.rfind("public/", 0) == 0) {
            encipherDataFile(reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size());
        }
        return bytes;
    }

private:
    static constexpr const char* kNoFile = "\x01<no file>";

    std::map<int, TableFile> m_tables;
    IniFile m_config;
    IniFile m_client;
    std::map<std::string, std::string> m_files;
};

// Where the tree's tables disagree with the standard columns, which type each column as the game
// reads it: one line per column, "public/t_CopysceneItem.txt column 4: a file name, typed int".
// A text column typed as a number would read as "" in the game and hide what it names.
inline std::vector<std::string> ColumnTypeMismatches(const TableTree& tree)
{
    std::vector<std::string> mismatches;
    for (const auto& [id, file] : tree.Tables()) {
        const Columns expected = StandardColumns(id, file.ColumnCount());
        const std::vector<std::string> words = expected.Words();
        for (int column = 0; column < file.ColumnCount(); ++column) {
            if (file.Types()[column] != words[column]) {
                mismatches.push_back(file.Path() + " column " + std::to_string(column) + ": " +
                                     expected.KindOf(column) + ", typed " + file.Types()[column]);
            }
        }
    }
    return mismatches;
}

}  // namespace tablefixture

#endif
