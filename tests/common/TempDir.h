/*
 * Gives a test its own folder under the system temp path, made on construction and deleted with
 * its contents on destruction, and offers static helpers that read and write whole files byte for
 * byte.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace TestSupport {

// A fresh folder per test, removed afterwards, so tests run in parallel.
class TempDir {
public:
    TempDir() {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // No test is current outside a running test body or fixture, so a fixed name stands in for
        // the null info.
        std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "noctilo";
        std::random_device rd;
        path_ = std::filesystem::temp_directory_path() / ("noctilo_" + name + "_" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error_code a failed delete is dropped instead of throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    static std::string Read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const std::filesystem::path& p, const std::string& text) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << text;
    }

private:
    std::filesystem::path path_;
};

} // namespace TestSupport
