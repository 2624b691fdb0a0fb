/*
 * Unpacks gzip files and zip archives, tests archives and packs files into new ones, using zlib
 * and libzip. ExtractFiles works in two passes: it plans every entry from its name and declared
 * size, then writes the planned entries beneath the output folder. Unpacked data is copied in
 * small pieces and counted as it goes, and a failed copy removes its partial output. The limits
 * are shared by all calls and are copied under a mutex.
 */
#include "common/Utils/Zip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Core/Debug.h"

namespace fs = std::filesystem;

namespace Morvane {
namespace {

// Guards gLimits, which is copied in and out whole, so a reader cannot see a half-made change.
std::mutex gLimitsMutex;
ZipLimits gLimits;

// Discarding closes the archive without writing changes, so one abandoned by an exception is
// dropped. A finished archive must be released from its owner first, as FinishArchive does.
struct ArchiveCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};
using EntryStream = std::unique_ptr<zip_file_t, EntryCloser>;

// The result of fclose is lost here. Code that must know whether buffered data reached the file
// releases the handle and calls fclose itself.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

std::string ZipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied into a string before zip_error_fini, which may free the text.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Opens an archive; on failure returns null and the libzip error code.
Archive OpenArchive(const std::string& path, int flags, int& errorCode) {
    errorCode = ZIP_ER_OK;
    zip_t* za = zip_open(path.c_str(), flags, &errorCode);
    return Archive(za);
}

// The name of an entry relative to the folder it is extracted into, or empty
// when it would lead outside it (an absolute name, ".." climbing above it).
fs::path SafeRelativePath(const std::string& name) {
    // Parts are resolved as text, without looking at the disk: "a/./b/../c.txt" becomes "a/c.txt",
    // while "../x" and "a/../../x" give an empty path. A name that cancels itself out, such as
    // "a/..", is empty too.
    if (name.empty() || name.front() == '/') return {};
    std::vector<std::string> parts;
    size_t start = 0;
    // With <=, a name ending in "/" gives one last empty part, which is ignored; start then passes
    // the size and the loop ends.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        std::string part = name.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) return {};
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    fs::path out;
    for (const auto& p : parts) out /= p;
    return out;
}

// True for entries the archive marks as links, devices or pipes.
bool IsSpecialEntry(zip_t* za, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    // An entry whose attributes cannot be read, or that was not made on Unix, counts as a plain
    // one.
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) != 0) return false;
    if (opsys != ZIP_OPSYS_UNIX) return false;
    // The upper 16 bits hold the Unix mode: attributes 0xA1FF0000 give mode 0xA1FF and type
    // 0xA000, a symbolic link. Type 0 means none was recorded and passes as plain.
    auto type = (attributes >> 16) & S_IFMT;
    return type != 0 && type != S_IFREG;
}

// Removes whatever non-folder is at path, so that a new file is created
// rather than written through an existing link.
void RemoveExistingFile(const fs::path& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is missing is found and
    // removed as well.
    auto status = fs::symlink_status(path, ec);
    if (!ec && fs::exists(status) && !fs::is_directory(status)) fs::remove(path, ec);
}

// Meant for cleanup while another exception is in flight: the error code overload keeps a failed
// removal from replacing it.
void RemoveQuietly(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

File CreateFile(const fs::path& path, const char* operation) {
    RemoveExistingFile(path);
    File out(std::fopen(path.c_str(), "wb"));
    if (!out) throw ZipException(std::string("Zip.") + operation + ": cannot create " + path.string());
    return out;
}

// The operation name only goes into the message. A short write counts as a failure.
void WriteAll(std::FILE* out, const char* data, size_t n, const fs::path& path, const char* operation) {
    if (n && std::fwrite(data, 1, n, out) != n)
        throw ZipException(std::string("Zip.") + operation + ": cannot write " + path.string());
}

// An owned descriptor of a folder inside the output folder.
struct Descriptor {
    // -1 stands for a failed open; the owner is still constructed, and its creator must check
    // before using it.
    int fd = -1;
    explicit Descriptor(int f) : fd(f) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    // Copying is forbidden because two owners would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

// Creates `relative` under the folder `root` one component at a time, never
// following a link (a link already in the output folder could lead anywhere);
// returns the new file open for writing, or null when a component is a link or
// not a folder. Other failures raise.
File CreateBeneath(int root, const fs::path& relative, const fs::path& shown) {
    // The path must not be empty, as its last part is used as the file name; the planning pass
    // drops empty ones. For "a/b/c.txt", a is opened under root, b under a, and c.txt is created
    // in b.
    std::vector<std::string> parts;
    for (const auto& part : relative) parts.push_back(part.string());
    int dir = root;
    // Owns only the folders opened on the way. The root belongs to the caller, which uses it again
    // for the next entry.
    std::unique_ptr<Descriptor> held;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        // EEXIST is accepted whatever holds the name; the open below decides whether it is a real
        // folder.
        if (::mkdirat(dir, parts[i].c_str(), 0755) != 0 && errno != EEXIST)
            throw ZipException("Zip.ExtractFiles: cannot create the folder of " + shown.string());
        int next = ::openat(dir, parts[i].c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            // A link or plain file in the folder's place fails with one of these codes, which
            // makes the caller skip the entry rather than stop.
            if (errno == ELOOP || errno == ENOTDIR) return nullptr;
            throw ZipException("Zip.ExtractFiles: cannot open the folder of " + shown.string());
        }
        // Closes the previous folder, so this must come after the openat that still used it.
        held = std::make_unique<Descriptor>(next);
        dir = next;
    }
    const char* leaf = parts.back().c_str();
    struct stat st;
    // The leaf itself is examined, not what it points to, so an existing link is unlinked below
    // and its target is left alone.
    if (::fstatat(dir, leaf, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(st.st_mode)) return nullptr;
        ::unlinkat(dir, leaf, 0); // replaced, not written through
    }
    // O_EXCL makes the call fail if something has taken the name since the unlink, instead of
    // opening it.
    int fd = ::openat(dir, leaf, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) throw ZipException("Zip.ExtractFiles: cannot create " + shown.string());
    // On success the stream owns the descriptor and closes it; on failure it is still ours to
    // close.
    File out(::fdopen(fd, "wb"));
    if (!out) {
        ::close(fd);
        throw ZipException("Zip.ExtractFiles: cannot create " + shown.string());
    }
    return out;
}

// One entry to extract, with the size its header declares.
struct PlannedEntry {
    zip_uint64_t index;
    std::string name;
    fs::path relative;
    std::uint64_t declared;
};

// Copies one entry through a 2048-byte buffer, counting while inflating: no more
// than the entry declares is ever written. A failed copy removes the partial file.
void ExtractEntry(zip_t* za, const PlannedEntry& e, File out, const fs::path& path, int root) {
    EntryStream entry(zip_fopen_index(za, e.index, 0));
    if (!entry) {
        // The empty file already exists at this point; it is closed and then removed.
        out.reset();
        ::unlinkat(root, e.relative.c_str(), 0);
        throw ZipException("Zip.ExtractFiles: cannot read entry " + e.name + ": " + zip_strerror(za));
    }
    std::uint64_t written = 0;
    char buffer[2048];
    try {
        for (;;) {
            zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
            if (n < 0)
                throw ZipException("Zip.ExtractFiles: entry " + e.name +
                                   " is corrupt: " + zip_error_strerror(zip_file_get_error(entry.get())));
            if (n == 0) break;
            // Counted before writing, so the piece that goes over is not written. With 3000 bytes
            // declared, reads of 2048 and 952 pass; if the second gives 953, the total of 3001
            // raises.
            written += static_cast<std::uint64_t>(n);
            if (written > e.declared)
                throw ZipException("Zip.ExtractFiles: entry " + e.name + " unpacks to more than the " +
                                   std::to_string(e.declared) + " bytes it declares");
            WriteAll(out.get(), buffer, static_cast<size_t>(n), path, "ExtractFiles");
        }
        // Released first so that the guard cannot close it a second time, and closed here because
        // buffered data may fail to reach the disk only now.
        if (std::fclose(out.release()) != 0) throw ZipException("Zip.ExtractFiles: cannot write " + path.string());
    } catch (...) {
        // Does nothing when the handle was already released above.
        out.reset();
        ::unlinkat(root, e.relative.c_str(), 0);
        throw;
    }
}

// Adds a file to an archive being written, compressed with Deflate.
void AddFile(zip_t* za, const fs::path& file, const std::string& entryName, const char* operation) {
    // Checked here so that an unreadable file fails now, not at the final write.
    if (!std::ifstream(file, std::ios::binary))
        throw ZipException(std::string("Zip.") + operation + ": cannot read " + file.string());
    // Start 0 and length -1 take the whole file. libzip reads it only when the archive is closed,
    // so the file must stay in place until FinishArchive.
    zip_source_t* source = zip_source_file(za, file.c_str(), 0, -1);
    if (!source) throw ZipException(std::string("Zip.") + operation + ": " + zip_strerror(za));
    // The archive takes over the source only on success, hence the free below on failure. An entry
    // already having this name is replaced.
    zip_int64_t index = zip_file_add(za, entryName.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        throw ZipException(std::string("Zip.") + operation + ": " + zip_strerror(za));
    }
    zip_set_file_compression(za, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0);
}

void FinishArchive(Archive& archive, const char* operation) {
    // The real compressing and writing happen here. On failure the archive stays open, so its
    // error text can be read and the owner then discards it; on success it is already freed and
    // must only be released.
    if (zip_close(archive.get()) != 0)
        throw ZipException(std::string("Zip.") + operation + ": " + zip_strerror(archive.get()));
    archive.release();
}

Archive CreateArchive(const std::string& dstFile, const char* operation) {
    int errorCode = 0;
    // With ZIP_TRUNCATE an existing archive is treated as empty, so its old entries are not
    // carried over.
    Archive archive = OpenArchive(dstFile, ZIP_CREATE | ZIP_TRUNCATE, errorCode);
    if (!archive)
        throw ZipException(std::string("Zip.") + operation + ": cannot create " + dstFile + ": " +
                           ZipErrorText(errorCode));
    return archive;
}

} // namespace

ZipLimits Zip::Limits() {
    std::lock_guard lock(gLimitsMutex);
    return gLimits;
}

void Zip::SetLimits(const ZipLimits& limits) {
    std::lock_guard lock(gLimitsMutex);
    gLimits = limits;
}

void Zip::UnzipFile(const std::string& srcFile, const std::string& dstFile) {
    // A missing source is not an error and leaves the target untouched. The same holds for a
    // target without a folder part, such as "out.txt".
    if (!fs::exists(srcFile)) return;
    fs::path dst(dstFile);
    fs::path folder = dst.parent_path();
    if (folder.empty()) return;

    {
        // zlib passes non-gzip input through unchanged; that is an error here.
        std::ifstream probe(srcFile, std::ios::binary);
        unsigned char magic[2] = {0, 0};
        probe.read(reinterpret_cast<char*>(magic), 2);
        // The count check also refuses files shorter than two bytes, including an empty one.
        if (probe.gcount() != 2 || magic[0] != 0x1f || magic[1] != 0x8b)
            throw ZipException("Zip.UnzipFile: " + srcFile + " is not gzip data");
    }
    gzFile in = gzopen(srcFile.c_str(), "rb");
    if (!in) throw ZipException("Zip.UnzipFile: cannot open " + srcFile);
    std::unique_ptr<gzFile_s, int (*)(gzFile)> inGuard(in, gzclose);

    fs::create_directories(folder);
    // Whatever file was at the target is replaced from here on, so a later failure leaves none
    // there, not the old one.
    File out = CreateFile(dst, "UnzipFile");
    // Read once, so a change of the limits during the copy does not affect it.
    const std::uint64_t limit = Limits().maxEntryBytes;
    std::uint64_t written = 0;
    char buffer[2048];
    try {
        for (;;) {
            int n = gzread(in, buffer, sizeof buffer);
            int errnum = Z_OK;
            const char* message = gzerror(in, &errnum);
            // A read of 0 bytes is a proper end only without Z_BUF_ERROR, which zlib sets when the
            // input stops in the middle of the stream.
            if (n < 0 || (n == 0 && errnum == Z_BUF_ERROR))
                throw ZipException("Zip.UnzipFile: " + srcFile +
                                   " is corrupt: " + (errnum == Z_BUF_ERROR ? "unexpected end of data" : message));
            if (n == 0) break;
            written += static_cast<std::uint64_t>(n);
            if (written > limit)
                throw ZipException("Zip.UnzipFile: " + srcFile + " unpacks to more than the limit of " +
                                   std::to_string(limit) + " bytes");
            WriteAll(out.get(), buffer, static_cast<size_t>(n), dst, "UnzipFile");
        }
        if (std::fclose(out.release()) != 0) throw ZipException("Zip.UnzipFile: cannot write " + dstFile);
    } catch (...) {
        // Closed before the removal; by now the handle may already have been released.
        out.reset();
        RemoveQuietly(dst);
        throw;
    }
}

void Zip::ExtractFiles(const std::string& zipPathAndFile, const std::string& outputFolder) {
    int errorCode = 0;
    Archive archive = OpenArchive(zipPathAndFile, ZIP_RDONLY, errorCode);
    if (!archive)
        throw ZipException("Zip.ExtractFiles: cannot open " + zipPathAndFile + ": " + ZipErrorText(errorCode));
    zip_t* za = archive.get();
    const ZipLimits limits = Limits();
    zip_int64_t count = zip_get_num_entries(za, 0);
    if (count < 0) throw ZipException("Zip.ExtractFiles: " + std::string(zip_strerror(za)));
    // Counts all entries, including those skipped below.
    if (static_cast<std::uint64_t>(count) > limits.maxEntries)
        throw ZipException("Zip.ExtractFiles: " + zipPathAndFile + " has more than the limit of " +
                           std::to_string(limits.maxEntries) + " entries");

    // Every entry is weighed by its declared size before anything is written, so
    // an archive over the limits leaves nothing behind.
    std::vector<PlannedEntry> plan;
    std::uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        // The stored bytes, taken as UTF-8 whether or not the archive flags them so.
        const char* rawName = zip_get_name(za, index, ZIP_FL_ENC_RAW);
        if (!rawName) throw ZipException("Zip.ExtractFiles: " + std::string(zip_strerror(za)));
        std::string name = rawName;
        size_t slash = name.find_last_of('/');
        std::string fileName = slash == std::string::npos ? name : name.substr(slash + 1);
        // Folder entries end in "/" and have no file name. Folders are made only as parents of
        // files, so empty ones are not recreated. The ".ini" test covers the whole name, so
        // "a.ini.d/b.txt" is skipped too.
        if (fileName.empty() || name.empty() || name.find(".ini") != std::string::npos) continue;
        if (IsSpecialEntry(za, index)) {
            Engine::Debug::LogWarning("Zip.ExtractFiles: skipped an entry that is not a plain file: " + name);
            continue;
        }
        fs::path relative = SafeRelativePath(name);
        if (relative.empty()) {
            Engine::Debug::LogWarning("Zip.ExtractFiles: skipped an entry that leads outside the folder: " + name);
            continue;
        }
        // Without an output folder, only entries within a folder of their own are taken: "a/b.txt"
        // goes under the current directory, "b.txt" is dropped.
        if (outputFolder.empty() && relative.parent_path().empty()) continue;
        zip_stat_t st;
        zip_stat_init(&st);
        // An entry without a known size is refused, since neither the limits nor the cap in
        // ExtractEntry could be applied.
        if (zip_stat_index(za, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            throw ZipException("Zip.ExtractFiles: cannot read entry " + name + ": " + zip_strerror(za));
        if (st.size > limits.maxEntryBytes)
            throw ZipException("Zip.ExtractFiles: entry " + name + " is larger than the limit of " +
                               std::to_string(limits.maxEntryBytes) + " bytes");
        total += st.size;
        if (total > limits.maxTotalBytes)
            throw ZipException("Zip.ExtractFiles: the archive unpacks to more than the limit of " +
                               std::to_string(limits.maxTotalBytes) + " bytes");
        plan.push_back({index, name, relative, st.size});
    }

    if (!outputFolder.empty()) fs::create_directories(outputFolder);
    // The output folder itself may be a link and is followed; only components below it must be
    // real folders.
    Descriptor root(::open(outputFolder.empty() ? "." : outputFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (root.fd < 0) throw ZipException("Zip.ExtractFiles: cannot open the folder " + outputFolder);
    // Entries with the same path overwrite each other, the last one winning. When an entry raises,
    // those extracted before it stay.
    for (const PlannedEntry& e : plan) {
        // This path is only for messages; files are created from the root descriptor and the
        // relative path.
        fs::path path = outputFolder.empty() ? e.relative : fs::path(outputFolder) / e.relative;
        File out = CreateBeneath(root.fd, e.relative, path);
        if (!out) {
            Engine::Debug::LogWarning("Zip.ExtractFiles: skipped an entry whose place in the folder is a link "
                                      "or a folder: " +
                                      e.name);
            continue;
        }
        ExtractEntry(za, e, std::move(out), path, root.fd);
    }
}

// Tells a file that cannot be opened or read, which raises, from one that opens but does not hold
// up, which is logged and gives false.
bool Zip::TestArchive(const std::string& zipPathAndFile) {
    int errorCode = 0;
    // ZIP_CHECKCONS adds stricter consistency checks on opening, so some damage already shows as a
    // null archive here.
    Archive archive = OpenArchive(zipPathAndFile, ZIP_RDONLY | ZIP_CHECKCONS, errorCode);
    if (!archive) {
        if (errorCode == ZIP_ER_NOENT || errorCode == ZIP_ER_OPEN || errorCode == ZIP_ER_READ)
            throw ZipException("Zip.TestArchive: cannot open " + zipPathAndFile + ": " + ZipErrorText(errorCode));
        Engine::Debug::LogWarning("Zip.TestArchive: " + zipPathAndFile + ": " + ZipErrorText(errorCode));
        return false;
    }
    zip_t* za = archive.get();
    const ZipLimits limits = Limits();
    std::uint64_t total = 0;
    zip_int64_t count = zip_get_num_entries(za, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.maxEntries) {
        Engine::Debug::LogWarning("Zip.TestArchive: " + zipPathAndFile + " has too many entries");
        return false;
    }
    char buffer[8192];
    for (zip_int64_t i = 0; i < count; ++i) {
        EntryStream entry(zip_fopen_index(za, static_cast<zip_uint64_t>(i), 0));
        if (!entry) {
            Engine::Debug::LogWarning("Zip.TestArchive: " + zipPathAndFile + ": " + zip_strerror(za));
            return false;
        }
        // Reading to the end makes the library compare the CRC-32.
        for (;;) {
            zip_int64_t n = zip_fread(entry.get(), buffer, sizeof buffer);
            if (n < 0) {
                Engine::Debug::LogWarning("Zip.TestArchive: " + zipPathAndFile + ": " +
                                          zip_error_strerror(zip_file_get_error(entry.get())));
                return false;
            }
            if (n == 0) break;
            total += static_cast<std::uint64_t>(n);
            // Counts the bytes really unpacked, over all entries together. The limit for a single
            // entry is not applied here, so ExtractFiles can still refuse an archive that passes.
            if (total > limits.maxTotalBytes) {
                Engine::Debug::LogWarning("Zip.TestArchive: " + zipPathAndFile + " unpacks to more than the limit");
                return false;
            }
        }
    }
    return true;
}

void Zip::ZipFile(const std::string& srcFile, const std::string& dstFile) {
    if (!fs::exists(srcFile)) return;
    fs::path folder = fs::path(dstFile).parent_path();
    if (folder.empty()) return;
    fs::create_directories(folder);
    Archive archive = CreateArchive(dstFile, "ZipFile");
    // Only the bare file name is stored: "data/in/a.txt" becomes the entry "a.txt".
    AddFile(archive.get(), srcFile, fs::path(srcFile).filename().string(), "ZipFile");
    FinishArchive(archive, "ZipFile");
}

void Zip::ZipDirectory(const std::string& srcDirectory, const std::string& dstFile) {
    if (!fs::is_directory(srcDirectory)) return;
    fs::path folder = fs::path(dstFile).parent_path();
    if (folder.empty()) return;
    fs::create_directories(folder);

    const fs::path root(srcDirectory);
    // The weak form is needed because the target may not exist yet; a plain canonical would fail.
    const fs::path target = fs::weakly_canonical(dstFile);
    std::vector<fs::path> files;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        // Links are not followed, so nothing outside the folder is packed;
        // an older copy of the archive itself is left out too.
        if (item.is_regular_file() && !item.is_symlink() && fs::weakly_canonical(item.path()) != target)
            files.push_back(item.path());
    }
    // Directory iteration has no defined order; sorting gives the same entry order for the same
    // files.
    std::sort(files.begin(), files.end());

    Archive archive = CreateArchive(dstFile, "ZipDirectory");
    // Entry names are relative to the packed folder with forward slashes: for root "data", the
    // file "data/x/y.txt" is stored as "x/y.txt".
    for (const auto& file : files)
        AddFile(archive.get(), file, file.lexically_relative(root).generic_string(), "ZipDirectory");
    FinishArchive(archive, "ZipDirectory");
}

} // namespace Morvane
