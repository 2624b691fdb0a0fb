#pragma once
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Http/HttpOperation.h"
#include "platform/Scene/Routine.h"

namespace Morvane::Store {

// One resumable download: a HEAD for the size and validator, then a ranged
// GET for the bytes the local file lacks, appended as they arrive on pool
// threads. The range is tied to the validator (If-Range) and the answer's
// Content-Range is checked, so a file changed on the server restarts from the
// first byte instead of splicing two versions.
class RemoteFile : public std::enable_shared_from_this<RemoteFile> {
public:
    enum class LoadStatus { Complete = 0, NotModified = 1, Interrupted = 2 };
    using ProgressDelegate = std::function<void(std::int64_t loadedBytesCount, const std::string& datapath)>;
    using CompleteDelegate = std::function<void(LoadStatus status, const std::string& datapath)>;

    static constexpr double RangeTimeoutSeconds = 30.0;
    static constexpr double StallSeconds = 6.0;

    RemoteFile(std::string url, std::string localPath)
        : mRemoteFile(std::move(url)), mLocalFile(std::move(localPath)) {}
    ~RemoteFile();

    void RegisterDelegates(ProgressDelegate progress, CompleteDelegate completion);
    void StopLoading();
    bool StatusCodeOK() const { return _statusCode == 200; }
    std::int64_t CurrentFileSize() const { return totalLength.load(); }
    std::int64_t RemoteFileSize() const { return mRemoteFileSize; }
    bool IsActive() const { return rangeActive_; }

    Engine::Routine Download();
    Engine::Routine RequestInfo();

    std::vector<std::string> loaderIDs;
    const std::string mRemoteFile;
    const std::string mLocalFile;

private:
    enum class Start { Waiting, Accepted, Refused, Changed };
    Engine::Routine Attempt();
    bool restart_ = false;
    bool OnStreamStart(long status, const Engine::HttpHeaders& headers, std::int64_t from);
    void OnChunk(const char* data, std::size_t n);
    void ReadingFinished();
    void LogEvent(const std::string& type, const std::string& status) const;

    std::int64_t mRemoteFileSize = 0;
    std::string validator_; // the HEAD's ETag, else its Last-Modified
    bool _headerRequestSent = false;
    bool rangeActive_ = false;
    int _statusCode = 0;
    std::shared_ptr<Engine::HttpOperation> request;

    std::mutex _lock;
    std::FILE* outStream = nullptr;
    std::atomic<bool> streamReadingAvailable{false};
    std::atomic<bool> streamOpen_{false};
    std::atomic<std::int64_t> totalLength{0};
    std::atomic<std::int64_t> lastTimeReadDoneMs{0};
    std::atomic<int> start_{static_cast<int>(Start::Waiting)};
    std::atomic<long> answerStatus_{0};

    std::vector<ProgressDelegate> progressDelegate;
    std::vector<CompleteDelegate> completeDelegate;
};

} // namespace Morvane::Store
