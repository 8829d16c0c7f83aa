#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include "generator/all_combinations.h"

// The name the output files are built on: the chosen file name, trimmed, without a trailing
// ".txt" (in any letter case); a ".txt" elsewhere in the name stays.
std::string AllCombinationsBaseName(std::string_view chosen);

// base + "_" + smallest + ".txt"
std::string AllCombinationsFileName(const std::string& base, int smallest);

// The combinations with the smallest number i go to the file base_i.txt (1..44), as
// Windows-1250 lines ending in CR LF. A file that cannot be created, written or closed is
// reported as soon as it happens. Paths are UTF-8.
class AllCombinationFiles final : public CombinationOutput {
public:
    explicit AllCombinationFiles(std::string base);
    ~AllCombinationFiles() override;

    OutputStatus Open() override;
    OutputStatus BeginGroup(int smallest) override;
    OutputStatus WriteLines(std::string_view lines) override;
    OutputStatus Close() override;

private:
    OutputStatus OpenFile(int smallest);

    std::string m_base;
    std::string m_name;  // the file being written
    std::ofstream m_file;
};
