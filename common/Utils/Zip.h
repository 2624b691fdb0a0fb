#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace Morvane {

// Caps on what one unpacking may produce, so that a hostile archive cannot
// fill the disk. The defaults are far above any archive the app downloads.
struct ZipLimits {
    std::uint64_t maxEntries = 65536;
    std::uint64_t maxEntryBytes = 1ULL << 30; // one entry, and one gunzipped file
    std::uint64_t maxTotalBytes = 4ULL << 30; // everything one ExtractFiles writes
};

// A failure of an archive operation (unreadable or corrupt archive, a file
// that cannot be written, a limit passed).
class ZipException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// File-to-file zip and gzip operations. Stateless: calls on different files
// may run on different threads at once. Failures raise ZipException, or the
// file system's std::filesystem::filesystem_error (both std::runtime_error).
class Zip {
public:
    // Writes the gzip-decompressed content of srcFile to dstFile. Does nothing
    // when srcFile is missing or dstFile has no folder part.
    static void UnzipFile(const std::string& srcFile, const std::string& dstFile);
    // Extracts the archive's files under outputFolder, skipping folders, names
    // containing ".ini", names that would leave the folder, links, and entries
    // whose folder inside outputFolder is a link (never followed). An archive
    // whose declared sizes pass the limits is refused before anything is written;
    // an entry is never written past the size it declares. Stops at the first
    // failing entry; entries written before it stay.
    static void ExtractFiles(const std::string& zipPathAndFile, const std::string& outputFolder);
    // True when the central directory and every entry's data (CRC-32) test sound.
    static bool TestArchive(const std::string& zipPathAndFile);
    // Writes an archive holding srcFile as its one entry.
    static void ZipFile(const std::string& srcFile, const std::string& dstFile);
    // Writes an archive of every file under srcDirectory, named by their paths
    // relative to it ("a.txt", "sub/b.txt").
    static void ZipDirectory(const std::string& srcDirectory, const std::string& dstFile);

    static ZipLimits Limits();
    static void SetLimits(const ZipLimits& limits);
};

} // namespace Morvane
