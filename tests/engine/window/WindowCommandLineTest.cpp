// The window options of the zuvo executable, run as a user or CI runs it.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/RunZuvo.h"

namespace {

using Result = test::ZuvoResult;
Result Zuvo(const std::string& args) {
    return test::RunZuvo(args);
}

std::filesystem::path TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("zuvo-win-") + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(WindowCommandLine, OffscreenRunWritesTheLastFrameAsPng) {
    const auto dir = TempDir("shot");
    const auto shot = dir / "shot.png";
    const Result r =
        Zuvo("--offscreen --scene Sample --frames 5 --screenshot " + shot.string() + " --data-dir " +
             (dir / "data").string() + " --report " + (dir / "report.json").string());
    if (r.exitCode == 2 && r.out.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "no offscreen OpenGL here: " << r.out;
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::ifstream png(shot, std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    // The report is the headless one, for the frames that were drawn.
    std::ifstream in(dir / "report.json");
    const auto report = nlohmann::json::parse(in);
    EXPECT_EQ(report["frames"], 5);
    EXPECT_EQ(report["scene"], "Sample");
    std::filesystem::remove_all(dir);
}

// The bot plays a window run through the window's input path exactly as it plays headless.
TEST(WindowCommandLine, TheBotPlaysOffscreenAsItDoesHeadless) {
    const auto dir = TempDir("bot");
    nlohmann::json reports[2];
    const char* modes[2] = {"--headless", "--offscreen"};
    for (int i = 0; i < 2; ++i) {
        const auto report = dir / ("report" + std::to_string(i) + ".json");
        const Result r = Zuvo(std::string(modes[i]) + " --level 2 --bot win --frames 240 --data-dir " +
                              (dir / ("data" + std::to_string(i))).string() + " --report " + report.string());
        if (r.exitCode == 2 && r.out.find("cannot open a window") != std::string::npos)
            GTEST_SKIP() << "no offscreen OpenGL here: " << r.out;
        ASSERT_EQ(r.exitCode, 0) << r.out;
        std::ifstream in(report);
        reports[i] = nlohmann::json::parse(in);
    }
    EXPECT_EQ(reports[1]["frames"], 240);
    EXPECT_EQ(reports[1]["run"], reports[0]["run"]);
    EXPECT_EQ(reports[1]["log"], reports[0]["log"]);
    // The bot's first drag started the run.
    EXPECT_NE(reports[1]["log"].dump().find("Gerldiiidi2222"), std::string::npos) << reports[1]["log"];
    std::filesystem::remove_all(dir);
}

// Drawing is paced to one frame in flight, so a level drawn offscreen as fast as it goes holds
// its memory flat once started, instead of queueing frames inside the driver.
TEST(WindowCommandLine, OffscreenLevelRunKeepsMemoryFlatAfterTheFirstSecond) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer keeps freed memory in quarantine, so memory grows by design";
#endif
    const auto dir = TempDir("memory");
    const Result r = Zuvo(std::string("--offscreen --scene Level --input ") + ZUVO_TEST_CONTENT +
                          "/demo-input.json --until level-end --max-seconds 120 --data-dir " +
                          (dir / "data").string() + " --report " + (dir / "report.json").string());
    if (r.exitCode == 2 && r.out.find("cannot open a window") != std::string::npos)
        GTEST_SKIP() << "no offscreen OpenGL here: " << r.out;
    ASSERT_EQ(r.exitCode, 0) << r.out;
    std::ifstream in(dir / "report.json");
    const auto report = nlohmann::json::parse(in);
    ASSERT_EQ(report["outcome"], "completed") << r.out;
    const long afterFirstSecond = report["memory"]["peakKbAfterFirstSecond"];
    const long peak = report["memory"]["peakKb"];
    EXPECT_GT(afterFirstSecond, 0);
    // What may still grow is made once, when first shown: the end panel's text sizes and glyph
    // pages, the chest. Frames queued in the driver would grow by a frame's worth every frame, far
    // past this.
    EXPECT_LE(peak - afterFirstSecond, 12 * 1024)
        << "peak " << peak << " KiB, after the first second " << afterFirstSecond << " KiB";
    std::filesystem::remove_all(dir);
}

// The executable needs no window, drawing or sound library to start; those come with the
// window module, which a window or offscreen run loads from beside the executable.
TEST(WindowCommandLine, TheExecutableLinksNoDeviceLibraryAndFindsItsWindowModule) {
    FILE* pipe = popen(("ldd " + std::string(ZUVO_BINARY) + " 2>&1").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string needed;
    std::array<char, 4096> buffer{};
    size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) needed.append(buffer.data(), n);
    pclose(pipe);
    ASSERT_NE(needed.find("libc.so"), std::string::npos) << needed;
    for (const char* library : {"libSDL2", "libepoxy", "libopenal", "libGL", "libX11", "libwayland"})
        EXPECT_EQ(needed.find(library), std::string::npos) << library << " in\n" << needed;

    const auto dir = TempDir("module");
    const Result r = Zuvo("--offscreen --scene Sample --frames 1 --data-dir " + dir.string());
    EXPECT_EQ(r.out.find("window module"), std::string::npos) << r.out;
    std::filesystem::remove_all(dir);
}

TEST(WindowCommandLine, WindowOptionsAreRefusedWithHeadless) {
    const Result r = Zuvo("--headless --screenshot x.png");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.out.find("--headless"), std::string::npos) << r.out;
}

TEST(WindowCommandLine, HeadlessRunsCountFrames) {
    const auto dir = TempDir("frames");
    const Result r = Zuvo("--headless --scene Sample --frames 42 --report - --data-dir " + dir.string());
    ASSERT_EQ(r.exitCode, 0) << r.out;
    const auto report = nlohmann::json::parse(r.out.substr(r.out.find('{')));
    EXPECT_EQ(report["frames"], 42);
    std::filesystem::remove_all(dir);
}

}  // namespace
