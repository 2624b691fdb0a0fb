/*
 * Appends JSON records to a file, one per line, under a mutex that keeps lines from different
 * threads apart. The path is worked out for each record, so SetPath takes effect without reopening
 * anything.
 */
#include "platform/Sdk/JsonLinesFile.h"

#include <filesystem>
#include <fstream>

#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Storage/PrivateFile.h"
#include "platform/Time/Clock.h"

namespace Engine::Sdk {

std::string JsonLinesFile::path() const {
    std::lock_guard lock(mutex_);
    return path_.empty() ? Application::persistentDataPath() + "/" + fileName_ : path_;
}

void JsonLinesFile::SetPath(std::string path) {
    std::lock_guard lock(mutex_);
    path_ = std::move(path);
}

bool JsonLinesFile::Append(nlohmann::json record) {
    record["utcMs"] = Clock::UtcNowMs();
    // Invalid UTF-8 from callers is replaced rather than losing the line.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Fetched before the lock below, since path() takes the same non-recursive mutex and would
    // deadlock under it.
    const std::string file = path();
    bool ok;
    {
        std::lock_guard lock(mutex_);
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
        PrivateFile::Prepare(file);
        std::ofstream out(file, std::ios::app | std::ios::binary);
        out << line << '\n';
        // Pushes the buffered line out now, so a full disk shows in the stream state read next.
        out.flush();
        ok = static_cast<bool>(out);
    }
    if (!ok) Debug::LogError("JsonLinesFile.Append: cannot write " + file);
    return ok;
}

} // namespace Engine::Sdk
