/*
 * Gives each test its own temporary folder, named from the process id and the test's name, so runs
 * and tests do not collide. Files are written in binary, which keeps line endings as given, and
 * the whole folder is removed when the object goes.
 */
#pragma once
// A scratch folder per test for files the readers open.
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <unistd.h>

namespace siq::testing {

class ScratchFolder {
  public:
    ScratchFolder() {
        // This reads the running test's info, so the folder can only be made inside a test.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("siq-common-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::create_directories(folder_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::string write(std::string_view name, std::string_view content) const {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::string path(std::string_view name) const { return (folder_ / name).string(); }

  private:
    std::filesystem::path folder_;
};

}  // namespace siq::testing
