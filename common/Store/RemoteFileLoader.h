#pragma once
#include <map>
#include <memory>
#include <string>

#include "common/Store/RemoteFile.h"
#include "common/Utils/Event.h"
#include "common/Utils/Singleton.h"

namespace Morvane::Store {

// The registry of resumable downloads by local path, so several requesters
// share one download; it stops when the last of them lets go. Main thread.
class RemoteFileLoader : public Singleton<RemoteFileLoader> {
public:
    static Event<std::string>& RemoteFileAdded();

    std::shared_ptr<RemoteFile> CreateRemoteFile(const std::string& url, const std::string& localPath);
    void RegisterDelegates(const std::string& loaderId, const std::string& localPath,
                           RemoteFile::ProgressDelegate progress, RemoteFile::CompleteDelegate completion);
    void StartFileProcessing(const std::string& localPath, const std::string& loaderId);
    void StopFileProcessing(const std::string& localPath, const std::string& loaderId);
    bool IsLoadingAnyFile(const std::string& loaderId) const;

    void Awake() override;

private:
    std::map<std::string, std::shared_ptr<RemoteFile>> processingFiles;
};

} // namespace Morvane::Store
