/*
 * Tests TBaza::Open against files built by hand with SQLiteCpp. Files that are not the program's,
 * that are newer, or whose table layout differs must be refused with the reason and left byte for
 * byte as they were. An unversioned file is upgraded in place and keeps its rows, stale indexes go
 * at the upgrade, a read-only file opens for reading only, and a new file where nothing can be
 * created is refused. Each test works in its own TempDir, which is removed on destruction.
 */
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

#include "data/baza.h"
#include "data/db_error.h"
#include "data/table_defs.h"
#include "support/baza_test_seam.h"
#include "support/read_only_file.h"

namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        // The random suffix makes it unlikely that separate runs share a folder.
        m_path = fs::temp_directory_path() / ("lotto_open_" + std::to_string(std::random_device{}()));
        fs::create_directories(m_path);
    }
    // The destructor also runs when an assertion ends the test early, so the file and any journal
    // go with the folder.
    ~TempDir() { fs::remove_all(m_path); }
    std::string Path() const { return m_path.string(); }
    std::string File() const { return (m_path / "t.sqlite").string(); }

private:
    fs::path m_path;
};

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tables as builds before the layout had a version wrote them, with one bet.
void WriteUnversionedTables(SQLite::Database& db) {
    // Neither application_id nor user_version is set, so both stay 0 and the file reads as version
    // 0, the value the upgrade test expects in upgradedFrom.
    for (const auto& def : AllTableDefinitions())
        for (const auto& sql : CreateStatements(def)) db.exec(sql);
    // The one bet lets the upgrade test check that rows survive (RowCount 1).
    db.exec("INSERT INTO LiczbaT (A1, A2, A3, A4, A5, A6) VALUES (1, 2, 3, 4, 5, 6)");
}

// One refused file: name becomes the instance's name, make writes the file, error and layout are
// what the report must carry.
struct RefusedCase {
    const char* name;
    std::function<void(const std::string& file)> make;
    BazaError error;
    LayoutDifference layout;  // for a layout that differs: the table, the field, what differs
};

class RefusedFile : public testing::TestWithParam<RefusedCase> {};

// A file that is not ours, is newer, or whose tables differ is refused with the reason (the file,
// and what differs) and left byte for byte as it was. The windows word the reason
// (tests/gui/error_text_test.cpp).
TEST_P(RefusedFile, IsRefusedWithItsReasonAndLeftUntouched) {
    TempDir dir;
    GetParam().make(dir.File());
    const std::string before = Bytes(dir.File());
    BazaOpenReport report;
    // On refusal Open returns no database; the details are in report.failure.
    EXPECT_FALSE(TBaza::Open(dir.Path(), "t.sqlite", report));
    ASSERT_TRUE(report.failure);
    EXPECT_EQ(BazaErrorOf(report), GetParam().error);
    EXPECT_EQ(report.failure->task, ErrorTask::OpenDatabase);
    EXPECT_EQ(report.failure->path, dir.File());
    EXPECT_EQ(report.failure->layout, GetParam().layout);
    // No change to the bytes and no leftover "-journal" file means Open refused before writing
    // anything.
    EXPECT_EQ(Bytes(dir.File()), before);
    EXPECT_FALSE(fs::exists(dir.File() + "-journal"));
}

void WithDb(const std::string& file, const std::function<void(SQLite::Database&)>& body) {
    // OPEN_CREATE lets the body make the file; the connection closes when WithDb returns, so the
    // file is complete before Open reads it.
    SQLite::Database db(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    body(db);
}

// Each case becomes one instance of the test, named by the lambda at the end from the case's name.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFile,
    testing::Values(
        RefusedCase{"TextFile",
                    [](const std::string& f) { std::ofstream(f) << "Ala ma kota\\n1 2 3 4 5 6\\n"; },
                    BazaError::NotOurs,
                    {}},
        RefusedCase{"OtherProgramsDatabase",
                    [](const std::string& f) {
                        // A valid SQLite file with none of the program's tables is refused as
                        // NotOurs, just like plain text.
                        WithDb(f,
                               [](SQLite::Database& db) { db.exec("CREATE TABLE Klienci (id INTEGER, nazwa TEXT)"); });
                    },
                    BazaError::NotOurs,
                    {}},
        RefusedCase{"OtherApplicationId",
                    [](const std::string& f) {
                        WithDb(f, [](SQLite::Database& db) {
                            WriteUnversionedTables(db);
                            // The program's tables are all present here, so the foreign
                            // application_id alone decides the refusal.
                            db.exec("PRAGMA application_id=1234");
                        });
                    },
                    BazaError::NotOurs,
                    {}},
        RefusedCase{"NewerVersion",
                    [](const std::string& f) {
                        WithDb(f, [](SQLite::Database& db) {
                            WriteUnversionedTables(db);
                            db.exec("PRAGMA application_id=" + std::to_string(kBazaApplicationId));
                            // A version above the one this build knows gives Newer; the layout
                            // names no table or field, only the two version texts, "7" from the
                            // file first.
                            db.exec("PRAGMA user_version=7");
                        });
                    },
                    BazaError::Newer,
                    {LayoutFault::None, "", "", "7", "3"}},
        RefusedCase{"BetsWithoutA2",
                    [](const std::string& f) {
                        WithDb(f, [](SQLite::Database& db) {
                            WriteUnversionedTables(db);
                            // The bet key is computed from A2: it goes first.
                            db.exec("DROP INDEX IF EXISTS LiczbaT_Klucz");
                            db.exec("ALTER TABLE LiczbaT DROP COLUMN Klucz");
                            db.exec("ALTER TABLE LiczbaT DROP COLUMN A2");
                        });
                    },
                    BazaError::WrongLayout,
                    {LayoutFault::MissingField, "LiczbaT", "A2", "", ""}},
        RefusedCase{"BetsWithoutRowKey",
                    [](const std::string& f) {
                        WithDb(f, [](SQLite::Database& db) {
                            WriteUnversionedTables(db);
                            // Recreated without rid, so the layout check reports that field as
                            // missing though every other column is there.
                            db.exec("DROP TABLE LiczbaT");
                            db.exec(
                                "CREATE TABLE LiczbaT (A1 INTEGER, A2 INTEGER, A3 INTEGER, A4 INTEGER, A5 INTEGER, "
                                "A6 INTEGER, A7 INTEGER, A8 INTEGER, A9 INTEGER, A10 INTEGER, A11 INTEGER, "
                                "A12 INTEGER, Kolejna INTEGER, Rodzaj INTEGER, Powtorzenie INTEGER)");
                        });
                    },
                    BazaError::WrongLayout,
                    {LayoutFault::MissingField, "LiczbaT", "rid", "", ""}},
        RefusedCase{"VersionedWithExtraField",
                    [](const std::string& f) {
                        WithDb(f, [](SQLite::Database& db) {
                            WriteUnversionedTables(db);
                            // An extra column in a versioned file is reported as UnknownField, not
                            // ignored.
                            db.exec("ALTER TABLE WynPorT ADD COLUMN Uwagi TEXT");
                            db.exec("PRAGMA application_id=" + std::to_string(kBazaApplicationId));
                            db.exec("PRAGMA user_version=1");
                        });
                    },
                    BazaError::WrongLayout,
                    {LayoutFault::UnknownField, "WynPorT", "Uwagi", "", ""}},
        RefusedCase{"MoneyAsText",
                    [](const std::string& f) {
                        WithDb(f, [](SQLite::Database& db) {
                            WriteUnversionedTables(db);
                            // Id_traf declared TEXT where the layout wants INTEGER gives
                            // FieldType, with the found type before the wanted one.
                            db.exec("DROP TABLE TrafT");
                            db.exec(
                                "CREATE TABLE TrafT (rid INTEGER PRIMARY KEY, Id_traf TEXT, Ile INTEGER, Opis TEXT)");
                        });
                    },
                    BazaError::WrongLayout,
                    {LayoutFault::FieldType, "TrafT", "Id_traf", "TEXT", "INTEGER"}}),
    [](const testing::TestParamInfo<RefusedCase>& test) { return std::string(test.param.name); });

TEST(TBazaOpen, UnversionedFileIsUpgradedInPlaceAndKeepsItsRows) {
    TempDir dir;
    WithDb(dir.File(), WriteUnversionedTables);
    BazaOpenReport report;
    auto baza = TBaza::Open(dir.Path(), "t.sqlite", report);
    ASSERT_TRUE(baza) << ErrorKindName(report.failure ? report.failure->kind : ErrorKind::Other);
    // upgradedFrom is the version the file had before the upgrade: 0 for the unversioned file.
    EXPECT_EQ(report.upgradedFrom, 0);
    EXPECT_FALSE(report.readOnly);
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 1);
    EXPECT_EQ(BazaTestSeam::Db(*baza).execAndGet("PRAGMA user_version").getInt(), kBazaSchemaVersion);
    EXPECT_EQ(BazaTestSeam::Db(*baza).execAndGet("PRAGMA application_id").getInt(), kBazaApplicationId);
    // Commits reach the disk before they return: the journal and synchronous=FULL.
    EXPECT_EQ(BazaTestSeam::Db(*baza).execAndGet("PRAGMA synchronous").getInt(), 2);
    EXPECT_EQ(BazaTestSeam::Db(*baza).execAndGet("PRAGMA journal_mode").getString(), "delete");
    // Closing first matters: a second open of the same file is refused as InUse while the first
    // holds it.
    baza.reset();
    // The next start finds the current version: nothing to upgrade.
    baza = TBaza::Open(dir.Path(), "t.sqlite", report);
    ASSERT_TRUE(baza);
    // -1 means no upgrade took place.
    EXPECT_EQ(report.upgradedFrom, -1);
}

// Indexes an older layout had and this one has not are dropped at the upgrade; the layout's own
// stay. A name with a quote in it is dropped as it is.
TEST(TBazaOpen, UpgradeDropsIndexesTheLayoutNoLongerHas) {
    TempDir dir;
    WithDb(dir.File(), [](SQLite::Database& db) {
        WriteUnversionedTables(db);
        db.exec(
            "CREATE INDEX WynTrafT_idx_liczby ON WynTrafT (A1, A2, A3, A4, A5, A6, A7, A8, A9, A10, A11, A12, rid)");
        // The doubled quote is SQL's escape, so the name holds one quote character and must be
        // dropped with the same quoting.
        db.exec("CREATE INDEX \"Stary\"\"Indeks\" ON HistoriaT (A1)");
        db.exec("PRAGMA application_id=" + std::to_string(kBazaApplicationId));
        // Version 2 under the program's application_id marks an older file of its own, so Open
        // upgrades it instead of refusing.
        db.exec("PRAGMA user_version=2");
    });
    BazaOpenReport report;
    auto baza = TBaza::Open(dir.Path(), "t.sqlite", report);
    ASSERT_TRUE(baza) << ErrorKindName(report.failure ? report.failure->kind : ErrorKind::Other);
    std::vector<std::string> indexes;
    // Lists every index in the file by name; matched against the sorted layout names, it shows
    // none left over and none missing.
    SQLite::Statement st(BazaTestSeam::Db(*baza), "SELECT name FROM sqlite_master WHERE type = 'index' ORDER BY name");
    while (st.executeStep()) indexes.push_back(st.getColumn(0).getString());
    std::vector<std::string> wanted;
    for (const auto& def : AllTableDefinitions())
        for (const auto& name : IndexNames(def)) wanted.push_back(name);
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(indexes, wanted);
}

TEST(TBazaOpen, ReadOnlyFileIsOpenedForReadingAndRefusesWrites) {
    TempDir dir;
    {
        BazaError error;
        // This overload reports a failure only as a BazaError.
        auto baza = TBaza::Open(dir.Path(), "t.sqlite", error);
        ASSERT_TRUE(baza);
        // The bet is written inside a scope so the database is closed before the file is made
        // read-only.
        baza->InsertNumbers(TableId::Liczba, NumberRow{{1, 2, 3, 4, 5, 6}});
    }
    ReadOnlyFile readOnly(dir.File());
    // Root can write regardless of the permission bits, so the test is skipped when ReadOnlyFile
    // could not take effect.
    if (!readOnly.Ok()) GTEST_SKIP() << "the file system cannot make a file read-only for root";
    BazaOpenReport report;
    auto baza = TBaza::Open(dir.Path(), "t.sqlite", report);
    ASSERT_TRUE(baza);
    EXPECT_TRUE(report.readOnly);
    EXPECT_TRUE(baza->ReadOnly());
    EXPECT_EQ(report.readOnlyCause.kind, ErrorKind::ReadOnly);
    EXPECT_EQ(report.readOnlyCause.fault, InputFault::ReadOnlyFile);
    EXPECT_EQ(report.readOnlyCause.path, dir.File());
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 1);
    // Reading works, as RowCount shows, but Empty writes and throws DbFailure.
    EXPECT_THROW(baza->Empty(TableId::Liczba), DbFailure);
}

TEST(TBazaOpen, NewFileInAReadOnlyPlaceIsRefused) {
    BazaOpenReport report;
    // No file can be created under /proc, so opening a new one there fails as CannotOpen.
    EXPECT_FALSE(TBaza::Open("/proc", "t.sqlite", report));
    EXPECT_EQ(BazaErrorOf(report), BazaError::CannotOpen);
}

}  // namespace
