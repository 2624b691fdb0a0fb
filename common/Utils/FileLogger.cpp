#include "common/Utils/FileLogger.h"

#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <system_error>

#include "common/Utils/CrashReportLog.h"
#include "platform/Core/Application.h"
#include "platform/Core/SecretRedaction.h"
#include "platform/Storage/PrivateFile.h"

namespace Morvane {

namespace fs = std::filesystem;

struct FileLogger::Core {
    std::mutex lock;
    fs::path folder;
    std::uintmax_t maxBytes = kDefaultMaxFileBytes;
    std::int32_t count = 0;
    std::ofstream stream;
    bool isRunning = false;
    bool writeFailed = false;
    int listenerId = 0;
    std::uintmax_t bytes = 0;              // size of the current file, buffered bytes included
    std::deque<std::uintmax_t> lineStarts; // offset of every entry in the current file

    void Handle(const std::string& message, const std::string& stackTrace, Engine::LogType type);
    void Write(std::string line);
    void Compact(std::uintmax_t incoming);
    void ReportWriteFailure();
};

namespace {

// Set while this thread is inside Handle, which holds the lock: a line logged
// from there (by the crash reporter, for instance) must not come round again.
thread_local bool tInHandle = false;

// Cuts at a UTF-8 character boundary at or below max bytes.
void CutUtf8(std::string& s, std::size_t max) {
    if (s.size() <= max) return;
    std::size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s.resize(n);
}

bool MoveFileSafe(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::remove(to, ec); // a failed delete is ignored, as the move then reports it
    if (to.has_parent_path()) fs::create_directories(to.parent_path(), ec);
    ec.clear();
    fs::rename(from, to, ec);
    return !ec;
}

// Keeps only the newest whole lines of a file that grew beyond the limit.
void TrimFileToNewestLines(const fs::path& path, std::uintmax_t maxBytes) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec || size <= maxBytes) return;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    in.seekg(static_cast<std::streamoff>(size - maxBytes));
    std::string tail((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    auto nl = tail.find('\n');
    tail = nl == std::string::npos ? std::string() : tail.substr(nl + 1);
    fs::path tmp = path;
    tmp += ".tmp";
    Engine::PrivateFile::Prepare(tmp.string());
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << tail;
        if (!out) return;
    }
    fs::rename(tmp, path, ec);
}

} // namespace

const char* FileLogger::TypeName(Engine::LogType type) {
    switch (type) {
    case Engine::LogType::Error: return "Error";
    case Engine::LogType::Assert: return "Assert";
    case Engine::LogType::Warning: return "Warning";
    case Engine::LogType::Log: return "Log";
    case Engine::LogType::Exception: return "Exception";
    }
    return "Log";
}

FileLogger::FileLogger() : core_(std::make_shared<Core>()) {}

FileLogger::~FileLogger() { StopLog(); }

void FileLogger::OnDestroy() {
    Singleton<FileLogger>::OnDestroy();
    StopLog();
}

void FileLogger::SetFolder(fs::path folder) {
    std::lock_guard lock(core_->lock);
    core_->folder = std::move(folder);
}

fs::path FileLogger::Folder() const {
    std::lock_guard lock(core_->lock);
    return core_->folder;
}

void FileLogger::SetMaxFileBytes(std::uintmax_t bytes) {
    std::lock_guard lock(core_->lock);
    // Room for at least a short line after compaction.
    core_->maxBytes = std::max<std::uintmax_t>(bytes, 256);
}

bool FileLogger::IsRunning() const {
    std::lock_guard lock(core_->lock);
    return core_->isRunning;
}

void FileLogger::StartLog() {
    auto& c = *core_;
    {
        std::lock_guard lock(c.lock);
        if (c.isRunning) return;
        if (c.folder.empty()) c.folder = Engine::Application::persistentDataPath();
        fs::path current = c.folder / LogPath;
        fs::path previous = c.folder / PrevLogPath;
        // The result is ignored: without a current file no previous one remains.
        if (MoveFileSafe(current, previous)) {
            // A file of an older build may still be open to others.
            Engine::PrivateFile::Prepare(previous.string());
            TrimFileToNewestLines(previous, c.maxBytes);
        }
        std::error_code ec;
        fs::create_directories(c.folder, ec);
        Engine::PrivateFile::Prepare(current.string());
        c.stream.open(current, std::ios::binary | std::ios::trunc);
        c.writeFailed = false;
        c.bytes = 0;
        c.lineStarts.clear();
        c.isRunning = true;
    }
    if (!c.stream) c.ReportWriteFailure();
    std::weak_ptr<Core> weak = core_;
    int id = Engine::Debug::AddListener([weak](const std::string& m, const std::string& st, Engine::LogType t) {
        if (auto core = weak.lock()) core->Handle(m, st, t);
    });
    std::lock_guard lock(c.lock);
    c.listenerId = id;
}

void FileLogger::StopLog() {
    auto& c = *core_;
    int id = 0;
    {
        std::lock_guard lock(c.lock);
        if (!c.isRunning) return;
        c.stream.close();
        c.isRunning = false;
        id = c.listenerId;
        c.listenerId = 0;
    }
    Engine::Debug::RemoveListener(id);
}

void FileLogger::Flush() {
    std::lock_guard lock(core_->lock);
    if (core_->isRunning) core_->stream.flush();
}

// Lines from the engine's log come masked; one handed in here directly is masked the same way.
void FileLogger::HandleLog(const std::string& message, const std::string& stackTrace, Engine::LogType type) {
    core_->Handle(Engine::SecretRedaction::Text(message), Engine::SecretRedaction::Text(stackTrace), type);
}

void FileLogger::Core::Handle(const std::string& message, const std::string& stackTrace, Engine::LogType type) {
    auto format = [&] {
        return std::to_string(count) + ": " + TypeName(type) + ": " + message + " stack: " + stackTrace;
    };
    if (tInHandle) {
        // Re-entered from the crash reporter on this thread, lock already held:
        // keep the line in the file but do not hand it on again.
        if (!isRunning) return;
        Write(format());
        ++count;
        return;
    }
    std::lock_guard guard(lock);
    if (!isRunning) return;
    std::string line = format();
    ++count; // taken now, so that a line logged from inside gets the next number
    // Into the file first: a line the crash reporter logs while taking this
    // one gets the next number and must follow it in the file.
    Write(line);
    struct Reentry {
        Reentry() { tInHandle = true; }
        ~Reentry() { tInHandle = false; }
    } reentry;
    CrashReportLog::Log(line);
}

void FileLogger::Core::Write(std::string line) {
    if (writeFailed) return;
    // One entry never takes more than half the file, so a compaction always makes room.
    CutUtf8(line, static_cast<std::size_t>(maxBytes / 2 - 1));
    line.push_back('\n');
    if (bytes + line.size() > maxBytes) Compact(line.size());
    if (writeFailed) return;
    lineStarts.push_back(bytes);
    stream.write(line.data(), static_cast<std::streamsize>(line.size()));
    bytes += line.size();
    if (!stream) ReportWriteFailure();
}

// Rewrites the current file with its newest entries, about half the limit, so
// that the file never exceeds the limit and compaction stays rare.
void FileLogger::Core::Compact(std::uintmax_t incoming) {
    fs::path path = folder / LogPath;
    stream.flush();
    stream.close();
    std::uintmax_t keepFrom = bytes;
    std::uintmax_t budget = maxBytes / 2 > incoming ? maxBytes / 2 - incoming : 0;
    while (!lineStarts.empty() && bytes - lineStarts.front() > budget) lineStarts.pop_front();
    if (!lineStarts.empty()) keepFrom = lineStarts.front();
    std::string tail;
    {
        std::ifstream in(path, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(keepFrom));
        tail.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    fs::path tmp = path;
    tmp += ".tmp";
    Engine::PrivateFile::Prepare(tmp.string());
    bool ok = false;
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
        ok = static_cast<bool>(out);
    }
    std::error_code ec;
    if (ok) fs::rename(tmp, path, ec);
    if (!ok || ec) {
        // Better an emptied file than one that grows without bound.
        fs::remove(tmp, ec);
        tail.clear();
        lineStarts.clear();
        stream.open(path, std::ios::binary | std::ios::trunc);
    } else {
        for (auto& start : lineStarts) start -= keepFrom;
        stream.open(path, std::ios::binary | std::ios::app);
    }
    bytes = tail.size();
    if (!stream) ReportWriteFailure();
}

void FileLogger::Core::ReportWriteFailure() {
    if (writeFailed) return;
    writeFailed = true;
    // This line re-enters the log; the engine's guard and tInHandle keep it
    // from coming back here.
    Engine::Debug::LogError("FileLogger.HandleLog: cannot write " + (folder / LogPath).string());
}

} // namespace Morvane
