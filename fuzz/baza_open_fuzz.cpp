// The database file at open: whatever lies in the program folder under the tables' name (a damaged
// file, another program's database, a text file) must be refused untouched or opened and read
// without a crash. Reads of a damaged file may fail with the engine's error, which the windows report.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "data/baza.h"
#include "data/db_error.h"
#include "data/table_defs.h"

namespace {

// A folder of its own for the run, removed at exit (kept alive until then on purpose).
std::string Folder() {
    static const std::string* folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "lotto_baza_fuzz_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        auto* kept = new std::string(pattern);
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return kept;
    }();
    return *folder;
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ReadEverything(TBaza& baza) {
    for (const auto& def : AllTableDefinitions()) {
        std::vector<std::string> fields;
        for (const auto& f : def.fields)
            if (f.type != FieldType::Calculated) fields.push_back(f.name);
        try {
            (void)baza.RowCount(def.id);
            for (const auto& order : def.orders) {
                const auto keys = baza.RowKeys(TableView{def.id, order.name});
                (void)baza.FetchRows(def.id, fields, keys.data(), std::min<size_t>(keys.size(), 300));
                (void)baza.FirstNumbers(TableView{def.id, order.name});
                (void)baza.LastNumbers(TableView{def.id, order.name});
            }
            (void)baza.AllNumbers(def.id);
        } catch (const DbFailure&) {
            // A damaged file: the window shows the engine's error.
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string file = Folder() + "/t.sqlite";
    std::filesystem::remove(file + "-journal");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const std::string before = Bytes(file);
    BazaOpenReport report;
    auto baza = TBaza::Open(Folder(), "t.sqlite", report);
    if (!baza) {
        // Refused: the file is exactly as it was found.
        if (BazaErrorOf(report) != BazaError::CannotOpen && Bytes(file) != before) __builtin_trap();
        return 0;
    }
    ReadEverything(*baza);
    return 0;
}
