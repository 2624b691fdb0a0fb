/*
 * Maps each local path to one shared download, which itself carries the ids of the loaders that
 * want it. A requester creates the entry first, then registers delegates and starts. For a path
 * with no entry, registering logs an error, while starting and stopping return quietly. Starting
 * runs the download as a routine hosted by this object.
 */
#include "common/Store/RemoteFileLoader.h"

#include <algorithm>

#include "platform/Core/Debug.h"
#include "platform/Http/Http.h"

namespace Morvane::Store {

Event<std::string>& RemoteFileLoader::RemoteFileAdded() {
    static Event<std::string> event;
    return event;
}

void RemoteFileLoader::Awake() { Engine::Http::SetDefaultConnectionLimit(4); }

// The local path alone is the key: a second call with another url gets the first object, which
// keeps its own url. The event goes out after the entry is stored, so a handler can already find
// it.
std::shared_ptr<RemoteFile> RemoteFileLoader::CreateRemoteFile(const std::string& url, const std::string& localPath) {
    auto it = processingFiles.find(localPath);
    if (it != processingFiles.end()) return it->second;
    auto file = std::make_shared<RemoteFile>(url, localPath);
    processingFiles[localPath] = file;
    RemoteFileAdded().Raise(localPath);
    return file;
}

void RemoteFileLoader::RegisterDelegates(const std::string&, const std::string& localPath,
                                         RemoteFile::ProgressDelegate progress,
                                         RemoteFile::CompleteDelegate completion) {
    auto it = processingFiles.find(localPath);
    if (it == processingFiles.end()) {
        Engine::Debug::LogError("RemoteFileLoader.RegisterDelegates: no download for " + localPath);
        return;
    }
    it->second->RegisterDelegates(std::move(progress), std::move(completion));
}

void RemoteFileLoader::StartFileProcessing(const std::string& localPath, const std::string& loaderId) {
    auto it = processingFiles.find(localPath);
    if (it == processingFiles.end()) return;
    auto& ids = it->second->loaderIDs;
    // An id is listed once, so two starts with the same id are undone by one stop.
    if (std::find(ids.begin(), ids.end(), loaderId) == ids.end()) ids.push_back(loaderId);
    StartRoutine(it->second->Download());
}

void RemoteFileLoader::StopFileProcessing(const std::string& localPath, const std::string& loaderId) {
    auto it = processingFiles.find(localPath);
    if (it == processingFiles.end()) return;
    auto& ids = it->second->loaderIDs;
    auto at = std::find(ids.begin(), ids.end(), loaderId);
    // A stop with an unlisted id returns before the empty check, so it can't halt the download.
    if (at == ids.end()) return;
    ids.erase(at);
    if (ids.empty()) it->second->StopLoading();
}

bool RemoteFileLoader::IsLoadingAnyFile(const std::string& loaderId) const {
    for (auto& [path, file] : processingFiles) {
        if (std::find(file->loaderIDs.begin(), file->loaderIDs.end(), loaderId) != file->loaderIDs.end()) return true;
    }
    return false;
}

} // namespace Morvane::Store
