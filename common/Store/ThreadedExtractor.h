#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "common/Utils/Singleton.h"

namespace Morvane::Store {

// Hosts the routines that wait for extractions.
class ThreadedExtractorRunner : public Singleton<ThreadedExtractorRunner> {};

// Unpacks one downloaded archive on a thread of its own and reports the
// result on the main thread one frame or more after the thread ends.
class ThreadedExtractor {
public:
    enum class ExtractMode { FileMode = 0, FolderMode = 1 };
    enum class ExtractResult { NotReady = 0, Extracted = 1, ErrorBadArchive = 2, ErrorUndefined = 3 };
    using Completion = std::function<void(ExtractResult)>;

    // Main thread.
    static void Extract(const std::string& source, const std::string& destination, ExtractMode mode,
                        Completion completion);

    ThreadedExtractor(std::string source, std::string destination, ExtractMode mode);
    bool IsDone() const { return _isDone.load(std::memory_order_acquire); }
    // Read only once IsDone.
    ExtractResult result() const { return result_; }
    const std::string& ErrorString() const { return errorString_; }

private:
    void Work();
    std::string source_, destination_;
    ExtractMode mode_;
    std::atomic<bool> _isDone{false};
    ExtractResult result_ = ExtractResult::NotReady;
    std::string errorString_;
};

} // namespace Morvane::Store
