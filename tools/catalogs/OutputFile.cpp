/*
 * Gives an output file its final name in a single rename once its contents are complete. The
 * caller writes to the temporary path and then commits; leaving without a commit deletes what was
 * written.
 */
#include "tools/catalogs/OutputFile.h"

#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace Noctilo::Catalogs {

OutputFile::OutputFile(std::filesystem::path target) : target_(std::move(target)) {
    if (target_.has_parent_path()) std::filesystem::create_directories(target_.parent_path());
    temp_ = target_;
    // The temporary file stays in the target's folder, so the rename does not cross file systems;
    // the process id keeps parallel runs apart.
    temp_ += ".tmp" + std::to_string(::getpid());
    std::error_code ignored;
    std::filesystem::remove(temp_, ignored);
}

OutputFile::~OutputFile() {
    if (committed_) return;
    std::error_code ignored;
    std::filesystem::remove(temp_, ignored);
    // Side files SQLite may leave beside a database.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path side = temp_;
        side += suffix;
        std::filesystem::remove(side, ignored);
    }
}

void OutputFile::Commit() {
    std::filesystem::rename(temp_, target_);
    committed_ = true;
}

void OutputFile::WriteWhole(const std::filesystem::path& target, const std::string& contents) {
    OutputFile file(target);
    {
        std::ofstream out(file.TempPath(), std::ios::binary | std::ios::trunc);
        out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
        // Flushing first lets the check below see a failed write before the rename.
        out.flush();
        if (!out) throw std::runtime_error(target.string() + ": could not be written");
    }
    file.Commit();
}

} // namespace Noctilo::Catalogs
