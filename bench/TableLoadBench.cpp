// Start-up cost of the static data: reading the table files, deciphering the "public/" ones, and
// parsing them into tables, on a tree the size of the shipped one.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/table/TableDefine.h"
#include "Public/TableFunc.h"
#include "base/TableSystem.h"
#include "tests/support/tables/TreeFolder.h"

namespace {

// Every iteration frees all its tables. With the allocator's moving defaults the
// freed top of the heap may go back to the kernel and be faulted in again by the
// next iteration, or not, depending on how the frees happen to fall; fixed
// limits keep that churn, which a program loading its tables once never
// repeats, out of the loop.
const bool kAllocatorPinned = [] {
    mallopt(M_MMAP_THRESHOLD, 256 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    return true;
}();

const int kHeroRows = 600;
const int kDictionaryRows = 8000;
const int kStageRows = 1500;

tablefixture::TableTree RealisticTree()
{
    tablefixture::TableTree tree = tablefixture::TableTree::Standard();
    tablefixture::TableFile& heroes = tree.Table(TABLE_HERO).ClearRows();
    const std::vector<std::string>& types = heroes.Types();
    for (int row = 0; row < kHeroRows; ++row) {
        std::vector<std::string> cells(types.size());
        for (size_t column = 0; column < types.size(); ++column) {
            const std::string n = std::to_string(row * 7 + static_cast<int>(column));
            cells[column] = types[column] == "string"  ? "英雄名字" + n
                            : types[column] == "float" ? n + ".25"
                                                       : n;
        }
        cells[0] = std::to_string(100000 + row);
        heroes.FullRow(cells);
    }
    tablefixture::TableFile& words = tree.Table(TABLE_DICT).ClearRows();
    for (int row = 0; row < kDictionaryRows; ++row) {
        words.Row({{0, std::to_string(row + 1)},
                   {1, "IDS_TEXT_" + std::to_string(row)},
                   {2, "这是一段用来测试的文字，编号" + std::to_string(row)}});
    }
    tablefixture::TableFile& stages = tree.Table(TABLE_COPYSCENEITEM);
    for (int row = 0; row < kStageRows; ++row) {
        stages.Row({{0, std::to_string(row + 1)}, {1, "3"}, {2, "关卡"}, {3, "说明"}, {8, "12"}});
    }
    return tree;
}

// Written once, removed at exit.
void WriteTree()
{
    static tablefixture::TreeFolder folder;
    static const bool written = (folder.Write(RealisticTree()), true);
    (void)written;
}

std::string ReadFile(const char* path)
{
    unsigned long length = 0;
    std::unique_ptr<unsigned char[]> data(
        engine::CCFileUtils::sharedFileUtils()->getFileData(path, "rb", &length));
    return data ? std::string(reinterpret_cast<char*>(data.get()), length) : std::string();
}

bool IsEnciphered(const char* path)
{
    return std::string(path).rfind("table/", 0) != 0;
}

// Every catalogue file as stored, then as plain text.
struct Files {
    std::vector<std::string> stored;
    std::vector<std::string> plain;
    int64_t bytes = 0;
};

const Files& LoadedFiles()
{
    static const Files files = [] {
        WriteTree();
        Files made;
        for (const TABLE_PATH_DEFINE& entry : s_allTablePath) {
            std::string bytes = ReadFile(entry.path);
            made.stored.push_back(bytes);
            if (IsEnciphered(entry.path)) {
                decipherDataFile(reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size());
            }
            made.plain.push_back(bytes);
            made.bytes += static_cast<int64_t>(bytes.size());
        }
        return made;
    }();
    return files;
}

void BM_ReadFiles(benchmark::State& state)
{
    const Files& files = LoadedFiles();
    for (auto _ : state) {
        for (const TABLE_PATH_DEFINE& entry : s_allTablePath) {
            benchmark::DoNotOptimize(ReadFile(entry.path));
        }
    }
    state.SetBytesProcessed(state.iterations() * files.bytes);
}
BENCHMARK(BM_ReadFiles)->Unit(benchmark::kMillisecond);

void BM_Decipher(benchmark::State& state)
{
    const Files& files = LoadedFiles();
    for (auto _ : state) {
        for (size_t i = 0; i < files.stored.size(); ++i) {
            if (IsEnciphered(s_allTablePath[i].path)) {
                std::string bytes = files.stored[i];
                decipherDataFile(reinterpret_cast<unsigned char*>(&bytes[0]), bytes.size());
                benchmark::DoNotOptimize(bytes.data());
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * files.bytes);
}
BENCHMARK(BM_Decipher)->Unit(benchmark::kMillisecond);

void BM_Parse(benchmark::State& state)
{
    const Files& files = LoadedFiles();
    for (auto _ : state) {
        CTableSystem tables;
        tables.Initial(TABLE_NUM, 0);
        for (size_t i = 0; i < files.plain.size(); ++i) {
            const std::string& text = files.plain[i];
            tables.LoadTableFromMemory(s_allTablePath[i].id, s_allTablePath[i].path, text.data(),
                                       static_cast<int>(text.size()));
        }
        benchmark::DoNotOptimize(tables.GetTableById(TABLE_HERO));
    }
    state.SetBytesProcessed(state.iterations() * files.bytes);
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_LoadAllTables(benchmark::State& state)
{
    const Files& files = LoadedFiles();
    for (auto _ : state) {
        if (gLoadAllTables() != 1) {
            state.SkipWithError("the generated tree did not load");
            break;
        }
        gUnloadAllTables();
    }
    state.SetBytesProcessed(state.iterations() * files.bytes);
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

}  // namespace
