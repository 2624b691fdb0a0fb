#pragma once
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/Utils/BackgroundWorkQueue.h"

namespace Morvane::Network {

// Fetches one URL into one file through a temporary file, so a failed
// download never damages the previous copy; optional validators avoid
// needless transfers. The body is limited in size as it is written, a
// compressed one must arrive whole, and a server that goes silent frees its
// connection after the HTTP layer's idle limit. Every status reaches the
// caller on the main thread in a later frame.
class DownloadFile {
public:
    enum class DownloadStatus { Complete = 0, NotModified = 1, LoadingError = 2, WriteError = 3 };
    using CompleteDelegate = std::function<void(DownloadStatus)>;
    using HeaderMap = std::vector<std::pair<std::string, std::string>>;

    struct Params {
        bool ExistCheck = false;
        bool EtagCheck = false;
        bool DateCheck = false;
        std::optional<std::string> ContentType; // "*" stands for any run of characters
        std::optional<HeaderMap> Header;
        // The largest body accepted, after decoding (the caller's expected
        // size); without one the HTTP layer's default applies. Larger fails.
        std::optional<std::uint64_t> MaxBytes;
    };

    // Any thread: the checks run here, the request and the report on the main thread.
    static void Load(const std::string& url, const std::string& path, const Params& params,
                     CompleteDelegate completion);
    static void Load(const std::string& url, const std::string& path, CompleteDelegate completion);
    static void LoadWithCheck(const std::string& url, const std::string& path, CompleteDelegate completion);
    static void LoadWithEtag(const std::string& url, const std::string& path, CompleteDelegate completion);
    static void LoadWithDate(const std::string& url, const std::string& path, CompleteDelegate completion,
                             std::optional<HeaderMap> headers);

    // Main thread: the checks run on the download queue's worker.
    static std::shared_ptr<BackgroundWork> EnqueueLoad(const std::string& url, const std::string& path,
                                                       CompleteDelegate completion);
    static std::shared_ptr<BackgroundWork> EnqueueLoadWithCheck(const std::string& url, const std::string& path,
                                                                CompleteDelegate completion);
    static std::shared_ptr<BackgroundWork> EnqueueLoadWithEtag(const std::string& url, const std::string& path,
                                                               CompleteDelegate completion);
    static std::shared_ptr<BackgroundWork> EnqueueLoadWithDate(const std::string& url, const std::string& path,
                                                               CompleteDelegate completion);
    static BackgroundWorkQueue& DownloadQueue();

    // The target's usable stored ETag (strong or weak entity tag), or none.
    static std::optional<std::string> LoadEtagFromFile(const std::string& path);
    static void SaveEtagToFile(const std::string& path, const std::string& etag);

    // RFC 1123 form: "Sun, 06 Nov 1994 08:49:37 GMT".
    static std::string HttpDate(std::time_t utc);
    // The whole type must match the pattern, case-sensitively.
    static bool MatchesContentType(const std::string& pattern, const std::string& type);
    static std::string PatternRegex(const std::string& pattern);
};

} // namespace Morvane::Network
