// A fresh, empty data directory for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <random>
#include <string>

namespace test {

class TempDataDir {
public:
    TempDataDir() {
        std::random_device rd;
        // Two random numbers in the name make it unlikely that tests running at once share a
        // directory.
        path_ = std::filesystem::temp_directory_path() / ("kingsroll-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDataDir() {
        std::error_code ec;
        // The error_code overload reports a failed removal instead of throwing out of the
        // destructor.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same directory when destroyed.
    TempDataDir(const TempDataDir&) = delete;
    std::string str() const { return path_.string(); }
    std::string File(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace test
