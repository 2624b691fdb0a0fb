#pragma once
#include <filesystem>
#include <string>

namespace Noctilo::Catalogs {

// An output written beside its final name and renamed over it only once it
// is complete, so a failed run never leaves a half-written catalogue.
class OutputFile {
public:
    explicit OutputFile(std::filesystem::path target);
    ~OutputFile(); // removes the temporary file unless committed
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const std::filesystem::path& TempPath() const { return temp_; }
    void Commit();

    // Writes `contents` in one go through a temporary file.
    static void WriteWhole(const std::filesystem::path& target, const std::string& contents);

private:
    std::filesystem::path target_;
    std::filesystem::path temp_;
    bool committed_ = false;
};

} // namespace Noctilo::Catalogs
