// Runs a fuzz target once over every file of the folders (or files) given on the command line,
// so that the saved corpus stays a regression test in builds without libFuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
int RunFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return 1;
}
}  // namespace

int main(int argc, char** argv) {
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg(argv[i]);
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(arg))
                if (entry.is_regular_file()) runs += RunFile(entry.path());
        } else if (std::filesystem::is_regular_file(arg)) {
            runs += RunFile(arg);
        }
    }
    // Empty input once as well, so that a target with no saved corpus still runs.
    LLVMFuzzerTestOneInput(nullptr, 0);
    std::printf("%d inputs\n", runs + 1);
    return 0;
}
