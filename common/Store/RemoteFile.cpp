#include "common/Store/RemoteFile.h"

#include <chrono>
#include <cinttypes>
#include <filesystem>

#include "common/Analytics/Analytics.h"
#include "common/Network/LogRedaction.h"
#include "common/Utils.h"
#include "platform/Core/Debug.h"
#include "platform/Http/Http.h"
#include "platform/Http/HttpStatus.h"
#include "platform/Http/HttpUrl.h"

namespace Morvane::Store {
namespace fs = std::filesystem;
namespace {

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// -1 when there is no such file.
std::int64_t FileSize(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

void RemoveQuietly(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

std::optional<std::int64_t> ParseSize(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        long long v = std::stoll(*text, &used);
        if (used != text->size() || v < 0) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// What may go in If-Range: a strong entity tag, else the date (a weak tag
// cannot prove two byte ranges belong together).
std::string Validator(const Engine::HttpHeaders& headers) {
    auto etag = headers.Get("ETag");
    if (etag && !etag->empty() && etag->rfind("W/", 0) != 0) return *etag;
    return headers.Get("Last-Modified").value_or("");
}

} // namespace

RemoteFile::~RemoteFile() {
    std::lock_guard lock(_lock);
    if (outStream) std::fclose(outStream);
}

void RemoteFile::RegisterDelegates(ProgressDelegate progress, CompleteDelegate completion) {
    if (progress) progressDelegate.push_back(std::move(progress));
    if (completion) completeDelegate.push_back(std::move(completion));
}

void RemoteFile::LogEvent(const std::string& type, const std::string& status) const {
    Metrics::AnalyticsParameters p{
        {"Type", type}, {"URL", Network::LogRedaction::Address(mRemoteFile)}, {"Status", status}};
    auto host = Engine::HttpUrl::Host(mRemoteFile);
    auto tag = Engine::HttpUrl::LastPathSegment(mRemoteFile);
    if (host && tag) {
        p.emplace_back("Tag", *tag);
        p.emplace_back("Info", *host);
    }
    Metrics::Analytics::LogEvent("RemoteFile", p);
}

Engine::Routine RemoteFile::RequestInfo() {
    if (_headerRequestSent) co_return;
    auto self = shared_from_this();
    auto head = std::make_shared<Engine::HttpRequest>(mRemoteFile, Engine::HttpMethod::Head);
    head->SetMaxConnectionsPerHost(20);
    head->SetTimeout(RangeTimeoutSeconds);
    _headerRequestSent = true;
    std::shared_ptr<Engine::HttpOperation> op = Engine::Http::Send(head);
    co_await std::static_pointer_cast<Engine::AsyncOperation>(op);
    const auto& r = op->response();
    _statusCode = r.Failed() ? 400 : static_cast<int>(r.status);
    if (_statusCode == 200) {
        // Without the size neither the range nor the completion test can be
        // made; a size of 0 is no content pack either, and must not stand for one.
        auto size = ParseSize(r.GetResponseHeader("Content-Length"));
        if (!size || *size == 0) {
            Engine::Debug::LogError("RemoteFile.RequestInfo: no usable Content-Length for " +
                                    Network::LogRedaction::Address(mRemoteFile));
            _statusCode = 400;
        } else {
            mRemoteFileSize = *size;
            validator_ = Validator(r.headers);
        }
    }
    _headerRequestSent = false;
    LogEvent("Header", Engine::HttpStatus::Name(_statusCode));
}

bool RemoteFile::OnStreamStart(long status, const Engine::HttpHeaders& headers, std::int64_t from,
                               const std::string& ifRange) {
    answerStatus_ = status;
    std::lock_guard lock(_lock);
    if (!rangeActive_) {
        start_ = static_cast<int>(Start::Refused); // stopped meanwhile
        return false;
    }
    auto length = ParseSize(headers.Get("Content-Length"));
    std::int64_t expected = mRemoteFileSize;
    std::string validator = Validator(headers);
    if (status == 200) {
        // If-Range failed (another file) or the range was ignored: the whole
        // file, whose own length counts.
        from = 0;
        if (length) expected = *length;
    } else if (status == 206) {
        char range[96];
        std::snprintf(range, sizeof range, "bytes %" PRId64 "-%" PRId64 "/%" PRId64, from, mRemoteFileSize - 1,
                      mRemoteFileSize);
        if (headers.Get("Content-Range") != std::string(range)) {
            start_ = static_cast<int>(Start::Changed);
            return false;
        }
        if (length && *length != mRemoteFileSize - from) {
            start_ = static_cast<int>(Start::Refused); // not the range asked for
            return false;
        }
        if (validator.empty()) validator = ifRange; // the server vouched for it by answering 206
    } else {
        start_ = static_cast<int>(Start::Refused);
        return false;
    }
    const std::string part = PartialPath();
    // A fresh copy is emptied before its validator changes: an empty file
    // belongs to any version, so the side file is never wrong about it.
    outStream = std::fopen(part.c_str(), from == 0 ? "wb" : "ab");
    bool noted = outStream != nullptr;
    if (noted && from == 0) {
        if (validator.empty()) RemoveQuietly(ValidatorPath()); // it cannot be resumed
        else noted = Utils::WriteAllTextReplacing(ValidatorPath(), validator);
    }
    if (!noted) {
        Engine::Debug::LogError("RemoteFile.ReadAsyncCallback.Error: cannot write " + part);
        if (outStream) std::fclose(outStream);
        outStream = nullptr;
        start_ = static_cast<int>(Start::Refused);
        return false;
    }
    answerFrom_ = from;
    expected_ = expected;
    overflow_ = false;
    totalLength = from;
    lastTimeReadDoneMs = NowMs();
    streamOpen_ = true;
    start_ = static_cast<int>(Start::Accepted);
    return true;
}

void RemoteFile::OnChunk(const char* data, std::size_t n) {
    std::lock_guard lock(_lock);
    if (!outStream || !streamOpen_ || overflow_) return;
    if (totalLength + static_cast<std::int64_t>(n) > expected_) {
        // More than announced: nothing of this answer is kept (ReadingFinished).
        overflow_ = true;
        if (request) request->Abort();
        return;
    }
    if (std::fwrite(data, 1, n, outStream) != n || std::fflush(outStream) != 0) {
        Engine::Debug::LogError("RemoteFile.ReadAsyncCallback.Error: write failed for " + PartialPath());
        return; // no more progress: the stall limit ends the download
    }
    totalLength += static_cast<std::int64_t>(n);
    lastTimeReadDoneMs = NowMs();
}

bool RemoteFile::MovePartialIntoPlace() {
    std::error_code ec;
    fs::rename(PartialPath(), mLocalFile, ec);
    if (ec) {
        Engine::Debug::LogError("RemoteFile.ReadAsyncCallback.Error: cannot move the whole copy to " + mLocalFile);
        return false;
    }
    RemoveQuietly(ValidatorPath());
    return true;
}

void RemoteFile::ReadingFinished() {
    bool whole = false;
    {
        std::lock_guard lock(_lock);
        if (outStream) {
            std::fclose(outStream);
            outStream = nullptr;
            if (overflow_) {
                std::error_code ec;
                fs::resize_file(PartialPath(), static_cast<std::uintmax_t>(answerFrom_), ec);
                totalLength = answerFrom_;
            }
            // Whole once the exchange ended well with every announced byte.
            whole = !overflow_ && totalLength == expected_ && request && request->isDone() &&
                    !request->response().Failed() && MovePartialIntoPlace();
        }
        streamOpen_ = false;
        if (request) request->Abort();
        request.reset();
    }
    rangeActive_ = false;
    if (completeDelegate.empty()) return;
    for (auto& p : progressDelegate) p(totalLength.load(), mLocalFile);
    Report(whole ? LoadStatus::Complete : LoadStatus::Interrupted);
}

void RemoteFile::Report(LoadStatus status) {
    auto callbacks = completeDelegate;
    for (auto& c : callbacks) c(status, mLocalFile);
}

void RemoteFile::StopLoading() { ReadingFinished(); }

Engine::Routine RemoteFile::Download() {
    auto self = shared_from_this();
    // A file found changed on the server is fetched again from its first byte, once.
    restart_ = false;
    co_await Attempt();
    if (restart_) {
        restart_ = false;
        co_await Attempt();
        if (restart_) ReadingFinished();
    }
}

Engine::Routine RemoteFile::Attempt() {
    if (_statusCode != 200) {
        co_await RequestInfo();
        if (_statusCode != 200) co_return;
    }
    if (rangeActive_) co_return;
    if (FileSize(mLocalFile) == mRemoteFileSize) {
        RemoveQuietly(PartialPath());
        RemoveQuietly(ValidatorPath());
        totalLength = mRemoteFileSize;
        Report(LoadStatus::Complete);
        co_return;
    }
    // Only a partial copy whose validator is known can be continued.
    std::int64_t part = FileSize(PartialPath());
    auto stored = Utils::ReadAllTextSafe(ValidatorPath());
    bool resumable = stored && !stored->empty() && part > 0;
    if (resumable && part == mRemoteFileSize && MovePartialIntoPlace()) {
        totalLength = part; // whole, cut off just before its move
        Report(LoadStatus::Complete);
        co_return;
    }
    std::int64_t from = resumable && part < mRemoteFileSize ? part : 0;
    std::string ifRange = from > 0 ? *stored : validator_;
    rangeActive_ = true;
    totalLength = from;
    start_ = static_cast<int>(Start::Waiting);
    auto get = std::make_shared<Engine::HttpRequest>(mRemoteFile);
    get->SetResponseTimeout(RangeTimeoutSeconds);
    // OnChunk holds each answer to the length it announced.
    get->SetMaxBodyBytes(Engine::HttpRequest::Unlimited);
    get->SetRequestHeader("Range", "bytes=" + std::to_string(from) + "-" + std::to_string(mRemoteFileSize - 1));
    if (!ifRange.empty()) get->SetRequestHeader("If-Range", ifRange);
    std::weak_ptr<RemoteFile> weak = weak_from_this();
    get->SetStreamHandlers(
        [weak, from, ifRange](long status, const Engine::HttpHeaders& headers) {
            auto file = weak.lock();
            return file && file->OnStreamStart(status, headers, from, ifRange);
        },
        [weak](const char* data, std::size_t n) {
            if (auto file = weak.lock()) file->OnChunk(data, n);
        });
    std::shared_ptr<Engine::HttpOperation> op = Engine::Http::Send(get);
    {
        std::lock_guard lock(_lock);
        request = op;
    }
    // The condition holds plain pointers: the frame keeps the objects alive, and a
    // shared owner inside a co_await temporary is released twice by this compiler.
    Engine::HttpOperation* pending = op.get();
    co_await Engine::WaitUntil(
        [this, pending] { return start_ != static_cast<int>(Start::Waiting) || pending->isDone(); });
    if (!rangeActive_) co_return; // stopped meanwhile, and reported
    auto start = static_cast<Start>(start_.load());
    long status = answerStatus_.load();
    if (start == Start::Waiting) status = op->response().networkError ? 400 : op->response().status;
    LogEvent("File", Engine::HttpStatus::Name(status));
    if (start == Start::Changed) {
        {
            std::lock_guard lock(_lock);
            request.reset();
        }
        rangeActive_ = false;
        RemoveQuietly(PartialPath());
        RemoveQuietly(ValidatorPath());
        _statusCode = 0;
        totalLength = 0;
        restart_ = true;
        co_return;
    }
    if (start != Start::Accepted) {
        ReadingFinished();
        co_return;
    }
    mRemoteFileSize = expected_.load(); // a whole answer may bring another length than the HEAD said
    bool stalled = false;
    while (streamOpen_ && !op->isDone()) {
        for (auto& p : progressDelegate) p(totalLength.load(), mLocalFile);
        if (NowMs() - lastTimeReadDoneMs.load() >= static_cast<std::int64_t>(StallSeconds * 1000)) {
            stalled = true;
            break;
        }
        co_await Engine::NextFrame;
    }
    if (!streamOpen_) co_return; // stopped from outside, already reported
    if (stalled) LogEvent("File", "StreamTimeout");
    ReadingFinished();
}

} // namespace Morvane::Store
