#include "generator/all_combinations.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kPool = kAllCombinationsPool;
// The run polls for an abort and reports its position about this often (in combinations): a
// few microseconds of counting or writing, and only a few printed pages.
constexpr int64_t kCheckEvery = 256;

// " n" for every number, so a line is built by copying short pieces.
struct NumberPieces {
    NumberPieces() {
        for (int n = 1; n <= kPool; ++n) {
            const std::string text = " " + std::to_string(n);
            std::memcpy(piece[n], text.data(), text.size());
            length[n] = static_cast<int>(text.size());
        }
    }
    char piece[kPool + 1][4]{};
    int length[kPool + 1]{};
};

const NumberPieces& Pieces() {
    static const NumberPieces pieces;
    return pieces;
}

class Enumeration {
public:
    Enumeration(int excludedRun, CombinationOutput* output, AllCombinationsProgress& progress)
        : m_limit(excludedRun >= 2 ? excludedRun : kPool + 1), m_output(output), m_progress(progress) {}

    AllCombinationsResult Run() {
        m_progress.Start(kAllCombinationsTotal);
        Enumerate();
        if (m_output) {
            const OutputStatus closed = m_output->Close();
            if (closed != OutputStatus::Ok && m_result.error == AllCombinationsError::None)
                m_result.error = AllCombinationsError::Write;
        }
        m_result.position = {m_last, m_counted, m_produced};
        Report();
        return m_result;
    }

private:
    // A run of consecutive numbers as long as the limit leaves the combination out.
    bool Kept(int longestRun) const { return longestRun < m_limit; }

    void Report() {
        m_progress.Reached({m_last, m_counted, m_produced});
        m_progress.StepDone(m_produced);
    }

    bool Fail(OutputStatus status) {
        m_result.error = status == OutputStatus::OpenFailed ? AllCombinationsError::Open : AllCombinationsError::Write;
        return false;
    }

    // The line of the combination `prefix` (five numbers) + n, for n past the prefix.
    void BuildPrefix(const int* five) {
        const NumberPieces& pieces = Pieces();
        m_prefixLength = 0;
        for (int t = 0; t < 5; ++t) {
            std::memcpy(m_line + m_prefixLength, pieces.piece[five[t]], 4);
            m_prefixLength += pieces.length[five[t]];
        }
    }

    // Produces every combination that starts with i j k l m; false ends the run.
    bool Block(int i, int j, int k, int l, int m, int runM, int longestM) {
        if (m_produced >= m_nextCheck) {
            if (m_produced > 0) Report();
            if (m_progress.AbortRequested()) {
                m_result.stopped = true;
                return false;
            }
            m_nextCheck = m_produced + kCheckEvery;
        }
        if (m_output) {
            const int five[5] = {i, j, k, l, m};
            BuildPrefix(five);
        }
        const NumberPieces& pieces = Pieces();
        for (int n = m + 1; n <= kPool; ++n) {
            const int run = n == m + 1 ? runM + 1 : 1;
            ++m_produced;
            if (!Kept(std::max(longestM, run))) continue;
            ++m_counted;
            if (m_output) {
                std::memcpy(m_line + m_prefixLength, pieces.piece[n], 4);
                const int length = m_prefixLength + pieces.length[n];
                m_line[length] = ' ';
                const OutputStatus written = m_output->WriteLine(std::string_view(m_line, length + 1));
                if (written != OutputStatus::Ok) {
                    m_last = {i, j, k, l, m, n};
                    return Fail(written);
                }
            }
        }
        m_last = {i, j, k, l, m, kPool};
        return true;
    }

    void Enumerate() {
        for (int i = 1; i <= kPool - 5; ++i) {
            if (i > 1 && m_output) {
                const OutputStatus begun = m_output->BeginGroup(i);
                if (begun != OutputStatus::Ok) {
                    Fail(begun);
                    return;
                }
            }
            for (int j = i + 1; j <= kPool - 4; ++j) {
                const int runJ = j == i + 1 ? 2 : 1;
                for (int k = j + 1; k <= kPool - 3; ++k) {
                    const int runK = k == j + 1 ? runJ + 1 : 1;
                    const int longestK = std::max(runJ, runK);
                    for (int l = k + 1; l <= kPool - 2; ++l) {
                        const int runL = l == k + 1 ? runK + 1 : 1;
                        const int longestL = std::max(longestK, runL);
                        for (int m = l + 1; m <= kPool - 1; ++m) {
                            const int runM = m == l + 1 ? runL + 1 : 1;
                            if (!Block(i, j, k, l, m, runM, std::max(longestL, runM))) return;
                        }
                    }
                }
            }
        }
    }

    const int m_limit;
    CombinationOutput* m_output;
    AllCombinationsProgress& m_progress;
    AllCombinationsResult m_result;
    SixNumbers m_last{};
    int64_t m_counted = 0;
    int64_t m_produced = 0;
    int64_t m_nextCheck = 0;
    // Five pieces of at most 3 characters, the sixth, and the closing space.
    char m_line[32]{};
    int m_prefixLength = 0;
};

}  // namespace

std::string CombinationText(const SixNumbers& numbers) {
    std::string text = " ";
    for (int n : numbers) {
        text += std::to_string(n);
        text += ' ';
    }
    return text;
}

bool HasConsecutiveRun(const SixNumbers& numbers, int length) {
    if (length < 2) return false;
    int run = 1;
    for (size_t t = 1; t < numbers.size(); ++t) {
        run = numbers[t] == numbers[t - 1] + 1 ? run + 1 : 1;
        if (run >= length) return true;
    }
    return false;
}

AllCombinationsResult RunAllCombinations(int excludedRun, CombinationOutput* output,
                                         AllCombinationsProgress& progress) {
    return Enumeration(excludedRun, output, progress).Run();
}
