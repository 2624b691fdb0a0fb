#include "common/Store/RemoteFile.h"

#include <chrono>
#include <cinttypes>
#include <filesystem>

#include "common/Analytics/Analytics.h"
#include "common/Network/LogRedaction.h"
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

std::int64_t LocalSize(const std::string& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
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
        // Without the size neither the range nor the completion test can be made.
        auto size = ParseSize(r.GetResponseHeader("Content-Length"));
        if (!size) {
            Engine::Debug::LogError("RemoteFile.RequestInfo: no Content-Length for " +
                                    Network::LogRedaction::Address(mRemoteFile));
            _statusCode = 400;
        } else {
            mRemoteFileSize = *size;
            validator_ = r.GetResponseHeader("ETag").value_or(r.GetResponseHeader("Last-Modified").value_or(""));
        }
    }
    _headerRequestSent = false;
    LogEvent("Header", Engine::HttpStatus::Name(_statusCode));
}

bool RemoteFile::OnStreamStart(long status, const Engine::HttpHeaders& headers, std::int64_t from) {
    answerStatus_ = status;
    std::lock_guard lock(_lock);
    if (status == 200 && from > 0) {
        start_ = static_cast<int>(Start::Changed); // If-Range failed: the server's file is another one
        return false;
    }
    char expected[96];
    std::snprintf(expected, sizeof expected, "bytes %" PRId64 "-%" PRId64 "/%" PRId64, from, mRemoteFileSize - 1,
                  mRemoteFileSize);
    if (status != 206) {
        start_ = static_cast<int>(Start::Refused);
        return false;
    }
    if (headers.Get("Content-Range") != std::string(expected)) {
        start_ = static_cast<int>(Start::Changed);
        return false;
    }
    outStream = std::fopen(mLocalFile.c_str(), from == 0 ? "wb" : "ab");
    if (!outStream) {
        Engine::Debug::LogError("RemoteFile.ReadAsyncCallback.Error: cannot open " + mLocalFile);
        start_ = static_cast<int>(Start::Refused);
        return false;
    }
    totalLength = from;
    lastTimeReadDoneMs = NowMs();
    streamReadingAvailable = true;
    streamOpen_ = true;
    start_ = static_cast<int>(Start::Accepted);
    return true;
}

void RemoteFile::OnChunk(const char* data, std::size_t n) {
    std::lock_guard lock(_lock);
    if (!outStream || !streamOpen_) return;
    if (std::fwrite(data, 1, n, outStream) != n || std::fflush(outStream) != 0) {
        Engine::Debug::LogError("RemoteFile.ReadAsyncCallback.Error: write failed for " + mLocalFile);
        return; // no more progress: the stall limit ends the download
    }
    totalLength += static_cast<std::int64_t>(n);
    lastTimeReadDoneMs = NowMs();
    if (totalLength >= mRemoteFileSize) streamReadingAvailable = false;
}

void RemoteFile::ReadingFinished() {
    {
        std::lock_guard lock(_lock);
        if (outStream) std::fclose(outStream);
        outStream = nullptr;
        streamOpen_ = false;
        streamReadingAvailable = false;
        if (request) request->Abort();
        request.reset();
    }
    rangeActive_ = false;
    if (completeDelegate.empty()) return;
    auto length = totalLength.load();
    for (auto& p : progressDelegate) p(length, mLocalFile);
    auto status = length == mRemoteFileSize ? LoadStatus::Complete : LoadStatus::Interrupted;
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
    std::int64_t local = LocalSize(mLocalFile);
    if (local == mRemoteFileSize) {
        totalLength = local;
        auto callbacks = completeDelegate;
        for (auto& c : callbacks) c(LoadStatus::Complete, mLocalFile);
        co_return;
    }
    if (local > mRemoteFileSize) {
        std::error_code ec;
        fs::remove(mLocalFile, ec);
        local = 0;
    }
    rangeActive_ = true;
    totalLength = local;
    start_ = static_cast<int>(Start::Waiting);
    auto get = std::make_shared<Engine::HttpRequest>(mRemoteFile);
    get->SetResponseTimeout(RangeTimeoutSeconds);
    get->SetRequestHeader("Range", "bytes=" + std::to_string(local) + "-" + std::to_string(mRemoteFileSize - 1));
    if (!validator_.empty()) get->SetRequestHeader("If-Range", validator_);
    std::weak_ptr<RemoteFile> weak = weak_from_this();
    get->SetStreamHandlers(
        [weak, local](long status, const Engine::HttpHeaders& headers) {
            auto file = weak.lock();
            return file && file->OnStreamStart(status, headers, local);
        },
        [weak](const char* data, std::size_t n) {
            if (auto file = weak.lock()) file->OnChunk(data, n);
        });
    std::shared_ptr<Engine::HttpOperation> op = Engine::Http::Send(get);
    request = op;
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
        std::error_code ec;
        fs::remove(mLocalFile, ec);
        _statusCode = 0;
        totalLength = 0;
        restart_ = true;
        co_return;
    }
    if (start != Start::Accepted) {
        ReadingFinished();
        co_return;
    }
    bool stalled = false;
    while (streamOpen_ && streamReadingAvailable && !(op->isDone() && totalLength != mRemoteFileSize)) {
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
