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
// GET for the bytes the partial copy lacks, appended as they arrive on pool
// threads. The partial copy lives beside the local file (PartialPath) with
// the validator of its bytes (strong ETag, else Last-Modified) in a small
// side file written before its first byte, so it survives a restart of the
// app. A resume sends that validator as If-Range: a file changed on the
// server comes whole (200) and the partial copy restarts from its first byte
// instead of splicing two versions. The local file is only ever replaced by a
// whole copy, through a rename.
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
    std::string PartialPath() const { return mLocalFile + ".part"; }
    std::string ValidatorPath() const { return mLocalFile + ".part.validator"; }

    Engine::Routine Download();
    Engine::Routine RequestInfo();

    std::vector<std::string> loaderIDs;
    const std::string mRemoteFile;
    const std::string mLocalFile;

private:
    enum class Start { Waiting, Accepted, Refused, Changed };
    Engine::Routine Attempt();
    bool restart_ = false;
    bool OnStreamStart(long status, const Engine::HttpHeaders& headers, std::int64_t from, const std::string& ifRange);
    void OnChunk(const char* data, std::size_t n);
    bool MovePartialIntoPlace();
    void ReadingFinished();
    void Report(LoadStatus status);
    void LogEvent(const std::string& type, const std::string& status) const;

    std::int64_t mRemoteFileSize = 0;
    std::string validator_; // the HEAD's strong ETag, else its Last-Modified
    bool _headerRequestSent = false;
    std::atomic<bool> rangeActive_{false};
    int _statusCode = 0;
    std::shared_ptr<Engine::HttpOperation> request;

    std::mutex _lock;
    std::FILE* outStream = nullptr;
    std::int64_t answerFrom_ = 0; // where the current answer's bytes begin in the partial copy
    std::atomic<bool> streamOpen_{false};
    std::atomic<bool> overflow_{false};     // the answer carried more than it announced
    std::atomic<std::int64_t> expected_{0}; // the partial copy's size when whole
    std::atomic<std::int64_t> totalLength{0};
    std::atomic<std::int64_t> lastTimeReadDoneMs{0};
    std::atomic<int> start_{static_cast<int>(Start::Waiting)};
    std::atomic<long> answerStatus_{0};

    std::vector<ProgressDelegate> progressDelegate;
    std::vector<CompleteDelegate> completeDelegate;
};

} // namespace Morvane::Store
