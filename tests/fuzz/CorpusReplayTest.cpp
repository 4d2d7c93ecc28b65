// Every input that once crashed, hung or misled a reader is replayed through the same entry the
// fuzzer drives; reaching the end of each without a crash is the test.

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTargets.h"

namespace {

// The name labels the test and its failures, folder is the directory under the fuzz fixtures, and
// run takes raw bytes with their length.
struct Target {
    const char* name;
    const char* folder;
    void (*run)(const std::uint8_t*, std::size_t);
};

void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

class CorpusReplay : public testing::TestWithParam<Target> {};

TEST_P(CorpusReplay, EveryKeptInputReadsWithoutCrashing) {
    const auto folder = std::filesystem::path(ZUVO_TEST_FIXTURES) / "fuzz" / GetParam().folder;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    // An empty folder would otherwise pass without replaying anything.
    ASSERT_FALSE(files.empty()) << folder;
    for (const auto& file : files) {
        // Adds the file name to failures reported while this input runs.
        SCOPED_TRACE(file.filename().string());
        // Binary mode hands the bytes over unchanged, with no newline translation.
        std::ifstream in(file, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        const std::string data = bytes.str();
        // The length goes along because inputs may hold zero bytes, and data keeps the buffer
        // alive for the call. An empty file arrives with size 0.
        GetParam().run(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
    }
}

// A new reader needs an entry here and a folder with at least one input; its name must be unique
// and suit a test name.
INSTANTIATE_TEST_SUITE_P(Readers, CorpusReplay,
                         testing::Values(Target{"Store", "store", &fuzz::Store},
                                         Target{"Content", "content", &fuzz::Content},
                                         Target{"InputScript", "input", &fuzz::InputScript},
                                         Target{"ContentFolder", "content-folder", &fuzz::ContentFolder},
                                         Target{"Wav", "wav", &fuzz::Wav},
                                         Target{"Gltf", "gltf", &fuzz::Gltf}),
                         [](const testing::TestParamInfo<Target>& info) { return std::string(info.param.name); });

}  // namespace
