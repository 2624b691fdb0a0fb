#pragma once
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace Engine::Sdk {

// An append-only file of one JSON object per line, in the persistent data
// folder unless a path is set, readable only by the user (0600). Any thread.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string fileName) : fileName_(std::move(fileName)) {}

    // The full path now in use.
    std::string path() const;
    // "" goes back to the data folder.
    void SetPath(std::string path);
    // Adds "utcMs" and writes one line; false (with a log line) when the disk refused it.
    bool Append(nlohmann::json record);

private:
    std::string fileName_;
    mutable std::mutex mutex_;
    std::string path_;
};

} // namespace Engine::Sdk
