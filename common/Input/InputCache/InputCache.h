#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/Input/InputCache/InputInfo.h"

namespace Morvane::InputCapture {

// Recorded input frames, in the order they were captured; empty when created.
// Stored as JSON; floats keep every bit through a save and a load.
struct InputCache {
    std::vector<InputInfo> Cache;

    std::string ToJson() const;
    // None (with a log line) for text that is not a recording.
    static std::optional<InputCache> FromJson(const std::string& text);
    // Atomic; false (with a log line) when the file cannot be written.
    bool Save(const std::string& path) const;
    static std::optional<InputCache> Load(const std::string& path);
    // Where the developer tool keeps its recording: the temporary cache folder.
    static std::string DefaultPath();
};

} // namespace Morvane::InputCapture
