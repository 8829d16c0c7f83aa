/*
 * Runs every 6-number set from 1..49 in ascending order, drops the sets that hold a run of
 * `length` consecutive numbers, and splits the written lines into one file per smallest number.
 * Two recording fakes stand in for the progress sink and the output. The test opens the output
 * before calling RunAllCombinations. The run then opens a new group each time the smallest number
 * grows, hands over CRLF-terminated blocks of lines, and the tests expect Close once.
 * IndependentCount recomputes the expected totals by another method, so the nested loops are
 * checked against an independent count. File tests work in a throwaway folder and check the 44
 * files, their line counts, and which file and task a failure names.
 */
#include "generator/all_combinations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include "app/combinatorics.h"
#include "generator/all_combination_files.h"

namespace {

namespace fs = std::filesystem;

// Counts 6-number sets from 1..49 without `length` consecutive numbers by walking the numbers
// 1..49 and choosing each or not (a different method from the nested loops under test).
int64_t IndependentCount(int length) {
    // A run of 1 is any single chosen number, so lengths below 2 exclude nothing here and the
    // count is C(49, 6). This matches the run with length 0, which counts every set.
    if (length < 2) return static_cast<int64_t>(Binomial(kAllCombinationsPool, kAllCombinationsSize));
    // ways[chosen][run]: ways to choose `chosen` numbers so far, ending in a run of `run` chosen ones.
    std::vector<std::vector<int64_t>> ways(kAllCombinationsSize + 1, std::vector<int64_t>(length, 0));
    // Before any number is looked at there is exactly one way to choose: nothing chosen, with a
    // run of length 0.
    ways[0][0] = 1;
    // Each number is either skipped, which resets the run to 0, or chosen, which extends the run
    // by one. A state whose run would reach `length` is never stored, and that is how sets holding
    // such a run drop out.
    for (int number = 1; number <= kAllCombinationsPool; ++number) {
        std::vector<std::vector<int64_t>> next(kAllCombinationsSize + 1, std::vector<int64_t>(length, 0));
        for (int chosen = 0; chosen <= kAllCombinationsSize; ++chosen) {
            for (int run = 0; run < length; ++run) {
                // Only a shortcut: adding a zero count would change nothing.
                if (ways[chosen][run] == 0) continue;
                // Skipping the number keeps the chosen count and ends whatever run was going on.
                next[chosen][0] += ways[chosen][run];
                // A number may be chosen only while fewer than 6 are chosen and the longer run
                // stays under `length`. With length 2, a state with run 1 cannot take the next
                // number, so no set with two neighbours survives.
                if (chosen < kAllCombinationsSize && run + 1 < length) next[chosen + 1][run + 1] += ways[chosen][run];
            }
        }
        // The new table fully replaces the old one. Each pass accounts for exactly one more number
        // of 1..49.
        ways = std::move(next);
    }
    int64_t total = 0;
    // With 6 chosen, the run at the end no longer matters, so every run column is added.
    for (int64_t w : ways[kAllCombinationsSize]) total += w;
    return total;
}

// Keeps the total it was given, every step value and every reached position, and can ask to stop
// after a given number of checks.
class RecordingProgress final : public AllCombinationsProgress {
public:
    explicit RecordingProgress(int64_t abortAfterChecks = -1) : m_abortAfter(abortAfterChecks) {}
    void Start(int64_t count) override { total = count; }
    // With the default -1 the check short-circuits, so it never stops and `checks` stays 0.
    // Otherwise the post-increment answers false for the first m_abortAfter calls and true from
    // then on. For example, 100 stops at the 101st check, and 0 stops at the very first check.
    bool AbortRequested() override { return m_abortAfter >= 0 && checks++ >= m_abortAfter; }
    void StepDone(int64_t done) override { steps.push_back(done); }
    void Reached(const AllCombinationsPosition& position) override { reached.push_back(position); }

    int64_t total = 0;
    int64_t checks = 0;
    std::vector<int64_t> steps;
    std::vector<AllCombinationsPosition> reached;

private:
    int64_t m_abortAfter;
};

// Keeps the first and last line, the lines per group and the watched lines that went by.
class RecordingOutput final : public CombinationOutput {
public:
    // The transparent std::less<> lets find take the string_view pieces directly, without building
    // a std::string for each line.
    explicit RecordingOutput(std::set<std::string, std::less<>> watched = {}) : m_watched(std::move(watched)) {}
    OutputStatus Open() override {
        // Open creates the slot for the group whose smallest number is 1. BeginGroup is expected
        // only from 2 on, so a full run ends with 44 slots.
        groups.assign(1, 0);
        return std::nullopt;
    }
    OutputStatus BeginGroup(int smallest) override {
        // Checks that groups arrive in order without gaps. The expected number is the slot count
        // plus one, because slot 0 already stands for 1.
        EXPECT_EQ(smallest, static_cast<int>(groups.size()) + 1);
        groups.push_back(0);
        return std::nullopt;
    }
    OutputStatus WriteLines(std::string_view block) override {
        // A block must hold whole lines only, each ending in CRLF.
        EXPECT_TRUE(block.ends_with("\r\n"));
        std::string_view text;
        // The prefix up to each CRLF is removed after use, so searching again from the start finds
        // the next line.
        for (size_t end = block.find("\r\n"); end != std::string_view::npos; end = block.find("\r\n")) {
            text = block.substr(0, end);
            block.remove_prefix(end + 2);
            // The first line is taken only once across all blocks; later blocks never overwrite
            // it.
            if (lines++ == 0) first = text;
            ++groups.back();
            // Only texts the test watches are recorded, so a test can prove an excluded set never
            // went by.
            if (const auto it = m_watched.find(text); it != m_watched.end()) seen.insert(*it);
        }
        // Blocks arrive in order, so after the run this holds the last line written.
        last = text;
        return std::nullopt;
    }
    OutputStatus Close() override {
        // Counted so tests can check that the output is closed once, also after a stop.
        ++closes;
        return std::nullopt;
    }

    std::string first, last;
    int64_t lines = 0;
    int closes = 0;
    std::vector<int64_t> groups;
    std::set<std::string> seen;

private:
    std::set<std::string, std::less<>> m_watched;
};

TEST(AllCombinationsTest, TextAndRuns) {
    EXPECT_EQ(CombinationText({1, 2, 3, 4, 5, 6}), " 1 2 3 4 5 6 ");
    EXPECT_EQ(CombinationText({9, 10, 11, 12, 48, 49}), " 9 10 11 12 48 49 ");
    // The flag is true when at least `length` consecutive numbers occur. For example, 17 18 19
    // gives true for 2 and 3 but false for 4, and length 0 never counts as a run.
    const struct {
        SixNumbers numbers;
        int length;
        bool has;
    } cases[] = {
        {{1, 3, 5, 7, 9, 11}, 2, false},     {{1, 2, 4, 6, 8, 10}, 2, true},     {{1, 2, 4, 6, 8, 10}, 3, false},
        {{5, 17, 18, 19, 30, 40}, 3, true},  {{5, 17, 18, 19, 30, 40}, 2, true}, {{5, 17, 18, 19, 30, 40}, 4, false},
        {{1, 2, 3, 4, 5, 6}, 6, true},       {{1, 2, 3, 4, 5, 7}, 6, false},     {{1, 2, 3, 4, 5, 6}, 0, false},
        {{44, 45, 46, 47, 48, 49}, 5, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasConsecutiveRun(c.numbers, c.length), c.has) << CombinationText(c.numbers) << c.length;
}

TEST(AllCombinationsTest, FullRunFromFirstToLast) {
    RecordingProgress progress;
    RecordingOutput output;
    ASSERT_EQ(output.Open(), std::nullopt);
    // Length 0 excludes nothing, so `counted` and `produced` both reach the full total.
    const AllCombinationsResult result = RunAllCombinations(0, &output, progress);

    EXPECT_EQ(result.error, std::nullopt);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.position.counted, kAllCombinationsTotal);
    EXPECT_EQ(result.position.produced, kAllCombinationsTotal);
    EXPECT_EQ(result.position.last, (SixNumbers{44, 45, 46, 47, 48, 49}));
    EXPECT_EQ(output.first, " 1 2 3 4 5 6 ");
    EXPECT_EQ(output.last, " 44 45 46 47 48 49 ");
    EXPECT_EQ(output.lines, kAllCombinationsTotal);
    EXPECT_EQ(output.closes, 1);
    // The smallest number can only be 1..44. Group i holds C(49-i, 5) sets, because the other five
    // come from the numbers above i; for i = 44 that is C(5, 5) = 1.
    ASSERT_EQ(output.groups.size(), 44u);
    for (int i = 1; i <= 44; ++i) EXPECT_EQ(output.groups[i - 1], static_cast<int64_t>(Binomial(49 - i, 5))) << i;

    // Progress: the total, steps that only grow, and the exact end.
    EXPECT_EQ(progress.total, kAllCombinationsTotal);
    // More than 1000 steps shows that progress is reported throughout the run, not only at its
    // end.
    ASSERT_GT(progress.steps.size(), 1000u);
    EXPECT_TRUE(std::is_sorted(progress.steps.begin(), progress.steps.end()));
    EXPECT_EQ(progress.steps.back(), kAllCombinationsTotal);
    EXPECT_EQ(progress.reached.back().last, result.position.last);
    EXPECT_EQ(progress.reached.back().counted, kAllCombinationsTotal);
}

TEST(AllCombinationsTest, CountForEveryExclusion) {
    // Sets with no two neighbours number C(44, 6) = 7059052, a known closed form that cross-checks
    // the dynamic program.
    EXPECT_EQ(IndependentCount(2), 7059052);
    // Length 6 drops only the 44 runs 1..6 through 44..49.
    EXPECT_EQ(IndependentCount(6), kAllCombinationsTotal - 44);
    for (int length : {0, 2, 3, 4, 5, 6}) {
        RecordingProgress progress;
        // A null output makes the run count without writing. `produced` is always the full total,
        // while `counted` shrinks with the exclusion.
        const AllCombinationsResult result = RunAllCombinations(length, nullptr, progress);
        EXPECT_EQ(result.position.counted, IndependentCount(length)) << length;
        EXPECT_EQ(result.position.produced, kAllCombinationsTotal) << length;
        EXPECT_EQ(result.position.last, (SixNumbers{44, 45, 46, 47, 48, 49})) << length;
    }
}

TEST(AllCombinationsTest, ExcludedCombinationsAreNotWritten) {
    // With length 2, only `spread` has no neighbours; `pair` holds 1 2 and `triple` holds 17 18
    // 19.
    const std::string spread = " 1 3 5 7 9 11 ", pair = " 1 2 4 6 8 10 ", triple = " 5 17 18 19 30 40 ";
    RecordingProgress progress;
    RecordingOutput output({spread, pair, triple});
    output.Open();
    const AllCombinationsResult result = RunAllCombinations(2, &output, progress);
    EXPECT_EQ(output.lines, result.position.counted);
    EXPECT_EQ(output.seen, (std::set<std::string>{spread}));
    // All 44 slots exist even though groups 40..44 get no line, so BeginGroup comes for empty
    // groups too.
    ASSERT_EQ(output.groups.size(), 44u);
    EXPECT_EQ(output.groups[38], 1);  // 39 41 43 45 47 49 alone; later groups stay empty
    EXPECT_EQ(output.groups[39], 0);
    EXPECT_EQ(output.last, " 39 41 43 45 47 49 ");
}

TEST(AllCombinationsTest, StopEndsTheRunAndTheNextStartsAfresh) {
    // Stops on the 101st abort check, part way through the run.
    RecordingProgress stopping(100);
    RecordingOutput output;
    output.Open();
    const AllCombinationsResult stopped = RunAllCombinations(0, &output, stopping);
    EXPECT_TRUE(stopped.stopped);
    EXPECT_EQ(stopped.error, std::nullopt);
    EXPECT_GT(stopped.position.produced, 0);
    EXPECT_LT(stopped.position.produced, kAllCombinationsTotal);
    // Every counted set was written before the stop, and the last one matches the reported
    // position.
    EXPECT_EQ(output.lines, stopped.position.counted);
    EXPECT_EQ(output.last, CombinationText(stopped.position.last));
    EXPECT_EQ(output.closes, 1);

    // A new run starts from the first combination with its own count.
    RecordingProgress again(1);
    RecordingOutput second;
    second.Open();
    const AllCombinationsResult restarted = RunAllCombinations(0, &second, again);
    EXPECT_EQ(second.first, " 1 2 3 4 5 6 ");
    EXPECT_EQ(restarted.position.counted, second.lines);
    EXPECT_LT(restarted.position.counted, stopped.position.counted);

    // Stopped before the first combination: nothing produced, nothing written.
    RecordingProgress atOnce(0);
    RecordingOutput none;
    none.Open();
    const AllCombinationsResult nothing = RunAllCombinations(0, &none, atOnce);
    EXPECT_TRUE(nothing.stopped);
    EXPECT_EQ(nothing.position.produced, 0);
    EXPECT_EQ(none.lines, 0);
}

class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the trailing XXXXXX in place and creates the folder; std::string::data
        // is writable since C++17.
        std::string pattern = (fs::temp_directory_path() / "lotto_allcomb_XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        m_dir = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error_code form keeps the destructor from throwing if removal fails.
        fs::remove_all(m_dir, ignored);
    }
    fs::path operator/(const std::string& name) const { return m_dir / name; }

private:
    fs::path m_dir;
};

// Returns an empty string when the file is missing. Binary mode keeps the CR bytes so they can be
// counted.
std::string ReadAll(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    if (error) return {};
    std::string text(size, '\0');
    std::ifstream(path, std::ios::binary).read(text.data(), static_cast<std::streamsize>(size));
    return text;
}

// Surrounding whitespace is trimmed and one final .txt is removed regardless of case, while other
// extensions stay. The file name then appends _N.txt to the base.
TEST(AllCombinationFilesTest, BaseName) {
    const struct {
        const char* chosen;
        const char* base;
    } cases[] = {
        {"/d/x.txt", "/d/x"},
        {"  /d/x.txt \t", "/d/x"},
        {"/d/a.txt.old.txt", "/d/a.txt.old"},
        {"/d/a.txt.old", "/d/a.txt.old"},
        {"/d/X.TXT", "/d/X"},
        {"/d/x", "/d/x"},
        {"/d/zakłady.txt", "/d/zakłady"},
    };
    for (const auto& c : cases) EXPECT_EQ(AllCombinationsBaseName(c.chosen), c.base) << c.chosen;
    EXPECT_EQ(AllCombinationsFileName("/d/x", 44), "/d/x_44.txt");
}

TEST(AllCombinationFilesTest, FortyFourFilesTheLastWithOneLine) {
    TempFolder folder;
    const std::string base = AllCombinationsBaseName((folder / "x.txt").string());
    AllCombinationFiles files(base);
    ASSERT_EQ(files.Open(), std::nullopt);
    RecordingProgress progress;
    const AllCombinationsResult result = RunAllCombinations(0, &files, progress);
    ASSERT_EQ(result.error, std::nullopt);

    for (int i = 1; i <= 44; ++i) {
        const std::string text = ReadAll(folder / ("x_" + std::to_string(i) + ".txt"));
        // File i must hold one line per set with smallest number i, with CR and LF counted
        // separately.
        const int64_t lines = static_cast<int64_t>(Binomial(49 - i, 5));
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), lines) << i;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), lines) << i;
        EXPECT_TRUE(text.ends_with(" \r\n")) << i;
        const std::string start = " " + std::to_string(i) + " ";
        EXPECT_EQ(text.substr(0, start.size()), start) << i;
    }
    // Each line such as " 1 2 3 4 5 6 " is 13 characters plus CRLF, so 30 characters are exactly
    // the first two lines.
    EXPECT_EQ(ReadAll(folder / "x_1.txt").substr(0, 30), " 1 2 3 4 5 6 \r\n 1 2 3 4 5 7 \r\n");
    EXPECT_EQ(ReadAll(folder / "x_44.txt"), " 44 45 46 47 48 49 \r\n");
    // Neither a 45th file nor the chosen name itself is created.
    EXPECT_FALSE(fs::exists(folder / "x_45.txt"));
    EXPECT_FALSE(fs::exists(folder / "x.txt"));
}

TEST(AllCombinationFilesTest, FailuresAreReportedWhenTheyHappen) {
    int64_t firstFour = 0;
    // firstFour is C(48,5)+C(47,5)+C(46,5)+C(45,5): everything written before the fifth file is
    // needed.
    for (int i = 1; i <= 4; ++i) firstFour += static_cast<int64_t>(Binomial(49 - i, 5));
    const struct {
        const char* what;
        int excludedRun;
        const char* directoryInTheWay;  // a folder where one output file should go
        bool diskFull;                  // the first file is the full device
        ErrorTask task;                 // the task of the failure: creating a file or writing one
        const char* failedFile;         // the file it names
        int64_t counted;
    } cases[] = {
        {"fifth file", 0, "x_5.txt", false, ErrorTask::OpenOutput, "x_5.txt", firstFour},
        // Every combination with the smallest number 44 is left out: the last file gets no line.
        {"last file, empty", 2, "x_44.txt", false, ErrorTask::OpenOutput, "x_44.txt", 7059052},
        {"write", 0, nullptr, true, ErrorTask::WriteOutput, "x_1.txt", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        if (c.directoryInTheWay) fs::create_directory(folder / c.directoryInTheWay);
        if (c.diskFull) {
            // GTEST_SKIP returns from the test, so the later cases and the missing-folder check
            // are skipped too.
            if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
            fs::create_symlink("/dev/full", folder / "x_1.txt");
        }
        AllCombinationFiles files(AllCombinationsBaseName((folder / "x.txt").string()));
        ASSERT_EQ(files.Open(), std::nullopt);
        RecordingProgress progress;
        const AllCombinationsResult result = RunAllCombinations(c.excludedRun, &files, progress);
        // A failure comes back as an error, not as a stop.
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->task, c.task);
        EXPECT_EQ(result.error->path, (folder / c.failedFile).string());
        EXPECT_FALSE(result.stopped);
        if (c.counted >= 0) {
            EXPECT_EQ(result.position.counted, c.counted);
        }
        EXPECT_LT(result.position.produced, kAllCombinationsTotal);
    }

    TempFolder folder;
    // A base inside a folder that does not exist fails at Open, before any run.
    AllCombinationFiles missing((folder / "no such folder" / "x").string());
    const OutputStatus opened = missing.Open();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->task, ErrorTask::OpenOutput);
}

}  // namespace
