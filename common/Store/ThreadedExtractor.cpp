/*
 * Unpacks an archive on a detached thread while a routine polls a done flag and then hands the
 * result to the caller. The worker and the routine share one object, and the flag alone tells the
 * routine when the worker's fields may be read. A failed unpacking is followed by an archive test
 * that tells a bad archive from other errors.
 */
#include "common/Store/ThreadedExtractor.h"

#include <filesystem>
#include <thread>

#include "common/Utils/Zip.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/Routine.h"

namespace Morvane::Store {
namespace {

// Both parameters are taken by value so that the coroutine frame owns them; references could
// dangle after the first suspension.
Engine::Routine Watch(std::shared_ptr<ThreadedExtractor> extraction, ThreadedExtractor::Completion completion) {
    // The result is reported in a later frame even when the worker is already done.
    co_await Engine::NextFrame;
    // A plain pointer: the frame owns the extraction (see RemoteFile::Attempt).
    ThreadedExtractor* raw = extraction.get();
    co_await Engine::WaitUntil([raw] { return raw->IsDone(); });
    if (completion) completion(extraction->result());
}

} // namespace

ThreadedExtractor::ThreadedExtractor(std::string source, std::string destination, ExtractMode mode)
    : source_(std::move(source)), destination_(std::move(destination)), mode_(mode) {}

void ThreadedExtractor::Extract(const std::string& source, const std::string& destination, ExtractMode mode,
                                Completion completion) {
    auto* runner = ThreadedExtractorRunner::Instance();
    // Checked before the thread starts, so no worker runs without a routine to watch it.
    if (!runner) return;
    auto extraction = std::make_shared<ThreadedExtractor>(source, destination, mode);
    // The captured shared_ptr keeps the object alive until Work returns, even if the watching
    // routine ends earlier.
    std::thread([extraction] { extraction->Work(); }).detach();
    runner->StartRoutine(Watch(extraction, std::move(completion)));
}

void ThreadedExtractor::Work() {
    try {
        if (mode_ == ExtractMode::FolderMode) {
            Zip::ExtractFiles(source_, destination_);
        } else {
            // Unpacking a missing file does nothing, which is no success.
            if (!std::filesystem::exists(source_)) throw ZipException("Source file not found: " + source_);
            Zip::UnzipFile(source_, destination_);
        }
        result_ = ExtractResult::Extracted;
    } catch (const std::exception& e) {
        errorString_ = e.what();
        result_ = ExtractResult::ErrorUndefined;
        Engine::Debug::Log(std::string("ThreadedExtractor.ThreadedExtractor exception: ") + e.what());
        try {
            // The result is already ErrorUndefined and changes only when the test returns false.
            // If the test itself throws, that result stays and the test's message replaces the
            // first one.
            if (!Zip::TestArchive(source_)) {
                result_ = ExtractResult::ErrorBadArchive;
                Engine::Debug::Log("TestArchive " + source_ + " failed");
            }
        } catch (const std::exception& test) {
            errorString_ = test.what();
            Engine::Debug::Log(std::string("ThreadedExtractor.ThreadedExtractor exception: ") + test.what());
        }
    }
    // Must stay the last write: the release store pairs with the acquire load in IsDone, which
    // makes the result and the error text visible to the thread that sees true.
    _isDone.store(true, std::memory_order_release);
}

} // namespace Morvane::Store
