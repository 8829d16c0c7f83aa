#include "generator/all_combinations.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "base/text_codec.h"

namespace {

constexpr int kPool = kAllCombinationsPool;
// The run polls for an abort and reports its position about this often (in combinations): a
// few microseconds of counting or writing, and only a few printed pages.
constexpr int64_t kCheckEvery = 256;
// The lines of one block of combinations (at most 44 of at most 21 bytes) fit in this much.
constexpr size_t kBlockSlack = 1024;

// The bytes of a line, as text files are written: " n" for every number, and the closing space
// with the line end. Copied in fixed widths, so a line is built without any loop.
struct LinePieces {
    LinePieces() {
        for (int n = 1; n <= kPool; ++n) {
            std::string text = " ";
            text += Utf8ToCp1250(std::to_string(n));
            std::memcpy(number[n], text.data(), text.size());
            length[n] = static_cast<int>(text.size());
        }
        const std::string end = FileLine(" ");
        std::memcpy(closing, end.data(), end.size());
        closingLength = static_cast<int>(end.size());
    }
    char number[kPool + 1][4]{};
    int length[kPool + 1]{};
    char closing[4]{};
    int closingLength = 0;
};

const LinePieces& Pieces() {
    static const LinePieces pieces;
    return pieces;
}

class Enumeration {
public:
    Enumeration(int excludedRun, CombinationOutput* output, AllCombinationsProgress& progress)
        : m_limit(excludedRun >= 2 ? excludedRun : kPool + 1),
          m_output(output),
          m_progress(progress),
          m_blockSize(output ? output->BlockSize() : 0),
          m_block(output ? std::make_unique<char[]>(m_blockSize + kBlockSlack) : nullptr) {}

    AllCombinationsResult Run() {
        m_progress.Start(kAllCombinationsTotal);
        Enumerate();
        if (m_output && !m_result.error) WriteBlock();
        if (m_output) {
            OutputStatus closed = m_output->Close();
            if (closed && !m_result.error) m_result.error = std::move(closed);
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
        m_result.error = std::move(status);
        return false;
    }

    // The start of the lines of every combination i j k l m n.
    void BuildPrefix(int i, int j, int k, int l, int m) {
        const LinePieces& pieces = Pieces();
        m_prefixLength = 0;
        for (int number : {i, j, k, l, m}) {
            std::memcpy(m_prefix + m_prefixLength, pieces.number[number], 4);
            m_prefixLength += pieces.length[number];
        }
    }

    // Hands the gathered lines to the output; false when it failed.
    bool WriteBlock() {
        if (m_blockUsed == 0) return true;
        OutputStatus written = m_output->WriteLines(std::string_view(m_block.get(), m_blockUsed));
        m_blockUsed = 0;
        return !written || Fail(std::move(written));
    }

    // Produces every combination that starts with i j k l m; false ends the run.
    bool Block(int i, int j, int k, int l, int m, int runM, int longestM) {
        if (m_produced >= m_nextCheck) {
            if (m_produced > 0) Report();
            if (m_progress.AbortRequested()) {
                m_result.stopped = true;
                if (m_output) WriteBlock();
                return false;
            }
            m_nextCheck = m_produced + kCheckEvery;
        }
        if (m_output) {
            BuildPrefix(i, j, k, l, m);
            if (m_blockUsed >= m_blockSize && !WriteBlock()) return false;
        }
        const LinePieces& pieces = Pieces();
        for (int n = m + 1; n <= kPool; ++n) {
            const int run = n == m + 1 ? runM + 1 : 1;
            ++m_produced;
            if (!Kept(std::max(longestM, run))) continue;
            ++m_counted;
            if (m_output) {
                char* line = m_block.get() + m_blockUsed;
                std::memcpy(line, m_prefix, sizeof m_prefix);
                std::memcpy(line + m_prefixLength, pieces.number[n], 4);
                std::memcpy(line + m_prefixLength + pieces.length[n], pieces.closing, 4);
                m_blockUsed += m_prefixLength + pieces.length[n] + pieces.closingLength;
            }
        }
        m_last = {i, j, k, l, m, kPool};
        return true;
    }

    void Enumerate() {
        for (int i = 1; i <= kPool - 5; ++i) {
            if (i > 1 && m_output) {
                if (!WriteBlock()) return;
                OutputStatus begun = m_output->BeginGroup(i);
                if (begun) {
                    Fail(std::move(begun));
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
    char m_prefix[16]{};  // five pieces of at most 3 bytes
    int m_prefixLength = 0;
    const size_t m_blockSize;
    // Lines gathered for the output; one more block of combinations fits past the block size.
    std::unique_ptr<char[]> m_block;
    size_t m_blockUsed = 0;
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
