#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <vector>

#include "bet_rows.h"
#include "data/db_error.h"
#include "generator/bet_generation.h"
#include "generator/pool_summary.h"
#include "support/baza_test_seam.h"
#include "support/temp_baza.h"

namespace {

// Records how far the work got; optionally tells a parent process through a pipe at one step.
class StepSignal final : public ProgressSink {
public:
    explicit StepSignal(int64_t at = -1, int fd = -1) : m_at(at), m_fd(fd) {}
    void Start(int64_t) override {}
    bool AbortRequested() override { return false; }
    void StepDone(int64_t done) override {
        if (done == m_at && m_fd >= 0) {
            const char c = 'k';
            (void)!::write(m_fd, &c, 1);
        }
    }

private:
    int64_t m_at;
    int m_fd;
};

class FailureTest : public testing::Test {
protected:
    GenerationResult Generate(const TEdition& edition, int marks, int64_t count, bool withBonus = false) {
        UpdatePoolSummary(edition, state, marks, withBonus);
        NullProgress none;
        return GenerateBets(edition, state, {marks, count, withBonus}, *baza, random, none);
    }
    std::vector<NumberRow> Rows() { return baza->AllNumbers(TableId::Liczba); }
    // The file may not grow beyond the pages it has now: the next write that needs a page fails as on a full disk.
    void FillDisk() {
        const int pages = BazaTestSeam::Db(*baza).execAndGet("PRAGMA page_count").getInt();
        BazaTestSeam::Db(*baza).exec("PRAGMA max_page_count=" + std::to_string(pages));
    }

    TempBaza baza;
    RandomSource random{77};
    GeneratorState state{kKabrimet};
};

// A full disk in the middle of the run stops it at once: nothing of the new set stays, the previous
// set is there row for row with its size, and the error names the file.
TEST_F(FailureTest, FullDiskKeepsThePreviousSetExactly) {
    ASSERT_FALSE(Generate(kKabrimet, 6, 1000).Error);
    const auto before = Rows();
    FillDisk();
    const GenerationResult result = Generate(kKabrimet, 12, 50000);
    ASSERT_TRUE(result.Error);
    EXPECT_EQ(result.Error->kind, ErrorKind::DiskFull);
    EXPECT_EQ(result.Error->path, baza->Path());
    EXPECT_EQ(result.Counted, 0);
    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(state.MarksPerBet, 6);
    EXPECT_EQ(result.Error->task, ErrorTask::Database);
    // Once there is room again the same connection works.
    BazaTestSeam::Db(*baza).exec("PRAGMA max_page_count=1073741823");
    EXPECT_FALSE(Generate(kKabrimet, 12, 500).Error);
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 500);
}

TEST_F(FailureTest, ReadOnlyTablesReportTheirKind) {
    ASSERT_FALSE(Generate(kKabrimet, 6, 10).Error);
    BazaTestSeam::Db(*baza).exec("PRAGMA query_only=ON");
    const GenerationResult result = Generate(kKabrimet, 6, 10);
    ASSERT_TRUE(result.Error);
    EXPECT_EQ(result.Error->kind, ErrorKind::ReadOnly);
    EXPECT_EQ(baza->RowCount(TableId::Liczba), 10);
}

// New bonus numbers: a failed update is no longer skipped; the whole run is rolled back.
TEST_F(FailureTest, FullDiskDuringNewBonusNumbersKeepsEveryOldNumber) {
    state = GeneratorState(kPelisort);
    ASSERT_FALSE(Generate(kPelisort, 4, 3000, false).Error);
    const auto before = Rows();
    FillDisk();
    NullProgress none;
    UpdatePoolSummary(kPelisort, state, 4, true);
    const BonusRenumberResult result = GenerateBonusNumbers(state, *baza, random, none);
    ASSERT_TRUE(result.Error);
    EXPECT_EQ(result.Error->kind, ErrorKind::DiskFull);
    EXPECT_EQ(result.Done, 0);
    EXPECT_EQ(Rows(), before);
}

// The writer that merging, systems and opening files store bets with drops a row the table refuses
// and goes on, but stops with the engine's error on a full disk instead of losing rows unnoticed.
TEST_F(FailureTest, BetWriterDropsRefusedRowsButStopsOnAFullDisk) {
    SQLite::Transaction transaction(BazaTestSeam::Db(*baza));
    BetRowWriter writer(*baza, 6);
    for (const int first : {1, 2, 1, 3}) writer.Insert(RowOf({first, 10, 20, 30, 40, 49}));
    writer.Flush();
    EXPECT_EQ(writer.Stored(), 3);
    FillDisk();
    EXPECT_THROW(
        {
            for (int first = 1; first <= 9; ++first) {
                for (int second = 10; second <= 48; ++second)
                    for (int third = second + 1; third <= 49; ++third) writer.Insert(RowOf({first, second, third}));
            }
            writer.Flush();
        },
        DbFailure);
}

// A crash (SIGKILL of the process) in the middle of a generation of 500 000 bets, or right at its
// end while it commits, leaves a sound file holding either the old set or the new one, never a mix.
TEST(CrashTest, KilledGenerationLeavesTheOldSetOrTheNewOne) {
    for (const int64_t killAt : {int64_t{200000}, int64_t{500000}}) {
        std::string dir = (std::filesystem::temp_directory_path() / "lotto_crash_XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(dir.data()));
        const auto open = [&dir] {
            BazaError error;
            return TBaza::Open(dir, "t.sqlite", error);
        };
        std::vector<NumberRow> before;
        {
            auto baza = open();
            ASSERT_TRUE(baza);
            GeneratorState state(kKabrimet);
            RandomSource random(1);
            NullProgress none;
            UpdatePoolSummary(kKabrimet, state, 6, false);
            ASSERT_FALSE(GenerateBets(kKabrimet, state, {6, 1000, false}, *baza, random, none).Error);
            before = baza->AllNumbers(TableId::Liczba);
        }
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            auto baza = open();
            if (!baza) ::_exit(3);
            GeneratorState state(kKabrimet);
            RandomSource random(2);
            UpdatePoolSummary(kKabrimet, state, 6, false);
            StepSignal signal(killAt, pipeFds[1]);
            GenerateBets(kKabrimet, state, {6, 500000, false}, *baza, random, signal);
            for (;;) ::pause();  // the kill comes while the set is stored or just after
        }
        ::close(pipeFds[1]);
        char c = 0;
        ASSERT_EQ(::read(pipeFds[0], &c, 1), 1);
        ::close(pipeFds[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto baza = open();
        ASSERT_TRUE(baza);
        EXPECT_EQ(BazaTestSeam::Db(*baza).execAndGet("PRAGMA integrity_check").getString(), "ok");
        const int64_t rows = baza->RowCount(TableId::Liczba);
        EXPECT_TRUE(rows == 1000 || rows == 500000) << "kill at " << killAt << ": " << rows << " rows";
        if (rows == 1000) {
            EXPECT_EQ(baza->AllNumbers(TableId::Liczba), before);
        }
        baza.reset();
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
