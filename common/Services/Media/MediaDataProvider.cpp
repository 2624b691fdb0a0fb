/*
 * Loads textures for media files from a disk cache first and from the network when the copy is
 * missing or stale. LoadTexture queues a request, Dispatch moves one from waitinPool_ to
 * currentPool_, and LocalDone or RemoteDone takes it out again, reports the result and schedules
 * the next Dispatch. A download is never handed over directly: it is written to the cache path and
 * read back through LoadFromDisk. Callbacks hold a weak pointer to alive_ and do nothing once the
 * provider has been destroyed.
 */
#include "common/Services/Media/MediaDataProvider.h"

#include <algorithm>
#include <filesystem>

#include "common/Network/DownloadFile.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"
#include "platform/Storage/FileTimes.h"
#include "platform/Time/Clock.h"

namespace Morvane::Service::Media {

namespace fs = std::filesystem;

namespace {

constexpr std::int64_t kDayMs = 86'400'000;

// Strips one pair of enclosing quotes, so "abc" with its quotes becomes abc. The size check keeps
// a lone quote character from counting as both ends.
std::string Unquoted(const std::string& tag) {
    if (tag.size() >= 2 && tag.front() == '"' && tag.back() == '"') return tag.substr(1, tag.size() - 2);
    return tag;
}

// The unsigned char parameter matters: as signed values, UTF-8 bytes from 0x80 up would be
// negative and count as below 0x20. No text at all passes.
bool HasControlCharacter(const std::optional<std::string>& text) {
    if (!text) return false;
    return std::any_of(text->begin(), text->end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

} // namespace

MediaDataProvider::MediaDataProvider(MediaTextureIO io) : io_(io.WithDefaults()) {
    ClearOldData();
    std::error_code ec;
    fs::create_directories(DataFolderPath(), ec);
}

MediaDataProvider::~MediaDataProvider() { *alive_ = false; }

std::string MediaDataProvider::DataFolderPath() const {
    return (fs::path(Paths::TemporaryCachePath()) / DataFolderName).string();
}

void MediaDataProvider::ClearOldData() {
    std::error_code ec;
    if (!fs::is_directory(DataFolderPath(), ec)) return;
    std::int64_t now = Engine::Clock::UtcNowMs();
    for (const auto& entry : fs::directory_iterator(DataFolderPath(), ec)) {
        std::string path = entry.path().string();
        try {
            std::int64_t accessed = Engine::FileTimes::LastAccessTimeUtcMs(path);
            // Integer division counts whole days: a copy last accessed 29 days and 23 hours ago
            // gives 29 and stays, one at exactly 30 days is removed.
            if ((now - accessed) / kDayMs >= ExpiredDaysLimit()) {
                std::error_code ignored;
                fs::remove(entry.path(), ignored);
            }
        } catch (const std::exception& e) {
            Engine::Debug::LogError("MediaDataProvider.ClearOldData: can't delete file " + path +
                                    " exception: " + e.what());
        }
    }
}

// Builds "id_name" below the data folder, so files of the same name from two items don't collide.
// Separators are refused in the id here; the joined name still has to pass SafeJoin, and callers
// must handle none.
std::optional<std::string> MediaDataProvider::CopyPath(const MediaFile& file) const {
    if (!file.Id || file.Id->empty() || !file.FileName || file.FileName->empty()) return std::nullopt;
    if (*file.Id == "." || *file.Id == ".." || file.Id->find('/') != std::string::npos ||
        file.Id->find('\\') != std::string::npos)
        return std::nullopt;
    return Paths::SafeJoin(DataFolderPath(), *file.Id + "_" + *file.FileName);
}

bool MediaDataProvider::EtagsMatch(const std::string& stored, const std::string& expected) {
    return stored == expected || Unquoted(stored) == Unquoted(expected);
}

// A file without an Etag never has a valid copy, because there is nothing to compare the stored
// tag with.
bool MediaDataProvider::IsCopyValid(const MediaFile& file) const {
    auto path = CopyPath(file);
    std::error_code ec;
    if (!path || !file.Etag || !fs::is_regular_file(*path, ec)) return false;
    auto stored = Network::DownloadFile::LoadEtagFromFile(*path);
    return stored && EtagsMatch(*stored, *file.Etag);
}

void MediaDataProvider::LoadTexture(const MediaFile& file, const std::string& sourceUrl, bool local,
                                    const LoadingArgsPtr& loadingArgs) {
    // Refusing here lets the later steps dereference CopyPath without a check. Completion still
    // runs, with a null texture and before LoadTexture returns.
    if (!CopyPath(file) || HasControlCharacter(file.ContentType)) {
        Engine::Debug::LogError("MediaDataProvider.LoadTexture: unusable file " + file.ToJson().dump() + " of item " +
                                Json(file.Id.value_or("")).dump());
        if (loadingArgs && loadingArgs->Completion) loadingArgs->Completion(file, nullptr);
        return;
    }
    QueueElement element{{file, local, sourceUrl}, loadingArgs};
    // Equality includes Args, so only a repeat with the same loading arguments is dropped. Two
    // callers with their own arguments wait as two entries, and requests already in flight are not
    // looked at.
    if (std::find(waitinPool_.begin(), waitinPool_.end(), element) == waitinPool_.end())
        waitinPool_.push_back(std::move(element));
    Dispatch();
}

void MediaDataProvider::Dispatch() {
    // Starts at most one request per call, so every finished or refused request has to schedule
    // another call or the queue would stall.
    if (static_cast<int>(currentPool_.size()) >= SimultaneousLoadsCount() || waitinPool_.empty()) return;
    QueueElement element = waitinPool_.front();
    waitinPool_.pop_front();
    const MediaFile& file = element.Key.Media;
    bool wanted = !element.Args || !element.Args->Assurance || element.Args->Assurance(file);
    // Assurance is asked only when the turn comes, so a request no longer wanted costs no load. It
    // leaves the queue without a Completion call.
    if (!wanted) {
        DispatchNextFrame();
        return;
    }
    // The element must be in flight before LoadFromDisk, which calls back at once when there is no
    // valid copy and may already reach LocalDone.
    currentPool_.push_back(element);
    if (element.Args && element.Args->LoadingStarted) element.Args->LoadingStarted(file);
    std::weak_ptr<bool> alive = alive_;
    LoadFromDisk(file, [this, alive, element](const TexturePtr& texture) {
        if (alive.expired()) return;
        LocalDone(element, texture);
    });
}

void MediaDataProvider::DispatchNextFrame() {
    std::weak_ptr<bool> alive = alive_;
    Dispatcher::Add([this, alive] {
        if (!alive.expired()) Dispatch();
    });
}

void MediaDataProvider::LoadFromDisk(const MediaFile& file, MediaTextureIO::TextureReady ready) {
    if (!IsCopyValid(file)) {
        ready(nullptr);
        return;
    }
    std::string path = *CopyPath(file);
    Engine::FileTimes::Touch(path);
    io_.ReadTexture(path, std::move(ready));
}

// Takes out one entry equal to the element, freeing its slot for the next Dispatch.
void MediaDataProvider::LeaveFlight(const QueueElement& element) {
    auto it = std::find(currentPool_.begin(), currentPool_.end(), element);
    if (it != currentPool_.end()) currentPool_.erase(it);
    else if (!currentPool_.empty()) currentPool_.pop_front();
}

void MediaDataProvider::LocalDone(const QueueElement& element, const TexturePtr& texture) {
    const MediaFile& file = element.Key.Media;
    // A miss goes on to the network unless the request is local; meanwhile the element stays in
    // currentPool_ and keeps its slot.
    if (!texture && !element.Key.Local) {
        std::weak_ptr<bool> alive = alive_;
        std::string path = *CopyPath(file);
        io_.Download(element.Key.SourceUrl + file.FileName.value_or(""), path, file.ContentType,
                     [this, alive, element](bool complete) {
                         if (alive.expired()) return;
                         if (!complete) {
                             RemoteDone(element, nullptr);
                             return;
                         }
                         // Reading back repeats the tag check, so a finished download whose stored
                         // tag differs from the file's Etag still ends with a null texture.
                         LoadFromDisk(element.Key.Media, [this, alive, element](const TexturePtr& t) {
                             if (!alive.expired()) RemoteDone(element, t);
                         });
                     });
        return;
    }
    // The slot is freed before Completion runs, so a Completion that calls LoadTexture again can
    // use it.
    LeaveFlight(element);
    if (element.Args && element.Args->Completion) element.Args->Completion(file, texture);
    DispatchNextFrame();
}

void MediaDataProvider::RemoteDone(const QueueElement& element, const TexturePtr& texture) {
    const MediaFile& file = element.Key.Media;
    LeaveFlight(element);
    if (element.Args && element.Args->Completion) element.Args->Completion(file, texture);
    // The queue is split before any waiting Completion runs, since those may call LoadTexture and
    // change waitinPool_. Files compare without their Id, so the same file wanted by another item
    // is served too. These entries get the same result, null included, without passing Assurance
    // or LoadingStarted.
    std::deque<QueueElement> sharing, keep;
    for (auto& waiting : waitinPool_) (waiting.Key.Media == file ? sharing : keep).push_back(waiting);
    waitinPool_ = std::move(keep);
    for (auto& waiting : sharing)
        if (waiting.Args && waiting.Args->Completion) waiting.Args->Completion(waiting.Key.Media, texture);
    DispatchNextFrame();
}

void MediaDataProvider::Unload(const TexturePtr& texture, bool) {
    if (texture) io_.DestroyTexture(texture);
}

} // namespace Morvane::Service::Media
