#include "data/bet_key.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "data/baza.h"
#include "data/bet_key_set.h"
#include "data/db_error.h"
#include "support/baza_test_seam.h"
#include "support/temp_baza.h"

namespace {

NumberRow Row(std::initializer_list<int> numbers, int bonus = 0) {
    NumberRow row;
    int i = 0;
    for (int n : numbers) row.a[i++] = static_cast<int16_t>(n);
    if (bonus != 0) row.a[5] = static_cast<int16_t>(bonus);
    return row;
}

int64_t StoredKey(TBaza& baza, int64_t rid) {
    SQLite::Statement st(BazaTestSeam::Db(baza), "SELECT Klucz FROM LiczbaT WHERE rid = ?");
    st.bind(1, rid);
    st.executeStep();
    return st.getColumn(0).getInt64();
}

// The database computes the same key as BetKey() for rows of every edition, empty rows included.
TEST(BetKey, DatabaseAndProgramAgree) {
    TempBaza baza;
    const NumberRow rows[] = {Row({1, 2, 3, 4, 5, 6}),
                              Row({38, 41, 43, 45, 46, 47, 48, 49, 44, 40, 39, 42}),
                              Row({7, 8, 44, 45}, 36),  // bonus edition: A1..A4 and A6
                              Row({1, 2, 3, 4}),
                              Row({49}),
                              NumberRow{}};
    for (const NumberRow& row : rows) baza->InsertNumbers(TableId::Liczba, row);
    for (int64_t rid = 1; rid <= 6; ++rid)
        EXPECT_EQ(static_cast<uint64_t>(StoredKey(*baza, rid)), BetKey(rows[rid - 1])) << rid;
}

// NULL fields are distinct to a plain UNIQUE; the key is not: the same bet cannot be stored
// twice, with or without a bonus number, while a different bonus number makes another bet.
TEST(BetKey, EqualBetsAreRefused) {
    TempBaza baza;
    baza->InsertNumbers(TableId::Liczba, Row({3, 9, 14}));
    EXPECT_THROW(baza->InsertNumbers(TableId::Liczba, Row({3, 9, 14})), DbFailure);
    baza->InsertNumbers(TableId::Liczba, Row({1, 2, 3, 4}, 5));
    EXPECT_THROW(baza->InsertNumbers(TableId::Liczba, Row({1, 2, 3, 4}, 5)), DbFailure);
    baza->InsertNumbers(TableId::Liczba, Row({1, 2, 3, 4}, 6));
    baza->InsertNumbers(TableId::Liczba, Row({1, 2, 3, 4}));
    // An update to an existing bet is refused too; rewriting a row with its own numbers is not.
    EXPECT_THROW(BazaTestSeam::Db(*baza).exec("UPDATE LiczbaT SET A6 = 5 WHERE rid = 3"), SQLite::Exception);
    EXPECT_NO_THROW(BazaTestSeam::Db(*baza).exec("UPDATE LiczbaT SET A1 = 3, A2 = 9, A3 = 14 WHERE rid = 1"));
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 4);
}

// The set tells every key it was given, the empty row's key 0 included, also after it has grown
// far beyond its first size, and refuses a key the second time.
TEST(BetKeySet, TellsRepeatsAcrossGrowth) {
    BetKeySet set(4);
    std::vector<uint64_t> keys{0, 1, uint64_t{1} << 63};
    for (uint64_t i = 1; i <= 100000; ++i) keys.push_back(i * 0x9E3779B97F4A7C15ULL);
    for (const uint64_t key : keys) {
        EXPECT_FALSE(set.Contains(key));
        EXPECT_TRUE(set.Insert(key));
    }
    for (const uint64_t key : keys) {
        EXPECT_TRUE(set.Contains(key));
        EXPECT_FALSE(set.Insert(key));
    }
    EXPECT_FALSE(set.Contains(2));
}

struct OlderFile {
    const char* name;
    int version;
    const char* keyColumn;  // the bet key column's definition in that layout ("" = none)
    bool keyIndex;          // the key's unique index is there (then no bet can be there twice)
};

class OlderTableFile : public testing::TestWithParam<OlderFile> {};

// The bet key as layout 2 computed it on each read (over the fields the test fills).
constexpr const char* kVersion2Key =
    ", Klucz INTEGER NOT NULL GENERATED ALWAYS AS (ifnull(CASE WHEN A1 > 0 THEN 1 << A1 END, 0) | "
    "ifnull(CASE WHEN A2 > 0 THEN 1 << A2 END, 0) | ifnull(CASE WHEN A3 > 0 THEN 1 << A3 END, 0)) VIRTUAL";

// A table file from before the stored key (no key at all, or a key computed on each read) gains
// it at opening: its rows keep their row keys and places, the first copy of each bet stays and
// later copies go, and the key is kept in the rows from then on.
TEST_P(OlderTableFile, GainsTheStoredKey) {
    const OlderFile& older = GetParam();
    std::string pattern = (std::filesystem::temp_directory_path() / "lotto_key_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string dir = pattern;
    {
        SQLite::Database db(dir + "/t.sqlite", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        std::string fields;
        for (int i = 1; i <= kNumberFieldCount; ++i) fields += ", A" + std::to_string(i) + " INTEGER";
        db.exec("CREATE TABLE LiczbaT (rid INTEGER PRIMARY KEY" + fields + ", Kolejna INTEGER, Rodzaj INTEGER, " +
                "Powtorzenie INTEGER" + older.keyColumn + ")");
        if (older.version > 0) {
            db.exec("PRAGMA application_id=" + std::to_string(kBazaApplicationId));
            db.exec("PRAGMA user_version=" + std::to_string(older.version));
        }
        db.exec(
            "INSERT INTO LiczbaT (rid, A1, A2, A3, Kolejna) VALUES (4, 5, 6, 7, 40), (9, 1, 2, 3, 90), "
            "(12, 8, 9, NULL, 120)");
        if (older.keyIndex)
            db.exec("CREATE UNIQUE INDEX LiczbaT_Klucz ON LiczbaT (Klucz)");
        else
            db.exec("INSERT INTO LiczbaT (rid, A1, A2, A3) VALUES (10, 5, 6, 7), (20, 1, 2, 3)");
    }
    BazaOpenReport report;
    auto baza = TBaza::Open(dir, "t.sqlite", report);
    ASSERT_FALSE(report.failure);
    ASSERT_TRUE(baza);
    EXPECT_EQ(BazaTestSeam::Db(*baza).execAndGet("PRAGMA user_version").getInt(), kBazaSchemaVersion);
    EXPECT_EQ(
        BazaTestSeam::Db(*baza).execAndGet("SELECT group_concat(rid || ':' || Kolejna, ' ') FROM LiczbaT").getString(),
        "4:40 9:90 12:120");
    const auto rows = baza->AllNumbers(TableId::Liczba);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], Row({5, 6, 7}));
    EXPECT_EQ(rows[1], Row({1, 2, 3}));
    EXPECT_EQ(rows[2], Row({8, 9}));
    EXPECT_EQ(StoredKey(*baza, 12), static_cast<int64_t>(BetKey(Row({8, 9}))));
    // Stored in the row (pragma_table_xinfo marks such a column 3), not computed on each read.
    EXPECT_EQ(BazaTestSeam::Db(*baza)
                  .execAndGet("SELECT hidden FROM pragma_table_xinfo('LiczbaT') WHERE name = 'Klucz'")
                  .getInt(),
              3);
    EXPECT_THROW(baza->InsertNumbers(TableId::Liczba, Row({8, 9})), DbFailure);
    baza.reset();
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Layouts, OlderTableFile,
                         testing::Values(OlderFile{"Unversioned", 0, "", false},
                                         OlderFile{"Version2ComputedKey", 2, kVersion2Key, true},
                                         OlderFile{"Version2KeyWithoutItsIndex", 2, kVersion2Key, false}),
                         [](const testing::TestParamInfo<OlderFile>& test) { return std::string(test.param.name); });

}  // namespace
