#pragma once
// A throwaway content folder a test writes files into; removed with the object.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/loop/World.h"

namespace test {

class ContentDir {
public:
    ContentDir()
        : root_(std::filesystem::temp_directory_path() /
                ("zuvo-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++))) {
        std::filesystem::create_directories(root_);
    }
    ~ContentDir() { std::filesystem::remove_all(root_); }
    ContentDir(const ContentDir&) = delete;
    ContentDir& operator=(const ContentDir&) = delete;

    void Write(const std::string& relativePath, const std::string& text) {
        std::filesystem::create_directories((root_ / relativePath).parent_path());
        std::ofstream(root_ / relativePath) << text;
    }
    std::string Root() const { return root_.string(); }
    // A world configuration that reads content from this folder.
    engine::WorldConfig Config() const {
        engine::WorldConfig config;
        config.contentRoot = Root();
        return config;
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path root_;
};

}  // namespace test
