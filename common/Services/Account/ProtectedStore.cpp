/*
 * Keeps the whole store as one JSON object that is read from disk on each call, with no copy held
 * in memory. Get looks up one key in it; Set changes one key and writes the whole object back
 * through a temporary file.
 */
#include "common/Services/Account/ProtectedStore.h"
#include "platform/Core/JsonReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"

namespace Morvane::Account {
namespace {

// A missing file, or text that is not a JSON object, reads as an empty object, so Get can search
// the result without a check.
nlohmann::json ReadAll() {
    std::ifstream in(ProtectedStore::FilePath(), std::ios::binary);
    if (!in) return nlohmann::json::object();
    std::stringstream text;
    text << in.rdbuf();
    auto all = Engine::JsonReader::ParseOrDiscarded(text.str(), "the protected store");
    return all.is_object() ? all : nlohmann::json::object();
}

bool WriteAll(const nlohmann::json& all) {
    const std::string path = ProtectedStore::FilePath();
    // The temporary file sits beside the target, so the rename stays within one file system and
    // swaps the contents in one step.
    const std::string temporary = path + ".tmp";
    // The mode is given at creation, so the text is never readable by others.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) return false;
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    const std::string text = all.dump();
    std::size_t written = 0;
    // write may take fewer bytes than asked, so the loop goes on from where the last call stopped.
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // The bytes are synced before the rename; otherwise a crash could leave the new name on
    // incomplete contents.
    bool ok = written == text.size() && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(temporary.c_str());
    return ok;
}

} // namespace

std::string ProtectedStore::FilePath() { return Paths::PersistentDataPath() + "/" + kFileName; }

std::optional<std::string> ProtectedStore::Get(const std::string& key) {
    auto all = ReadAll();
    auto it = all.find(key);
    // A value that is not a string counts as absent.
    if (it == all.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

void ProtectedStore::Set(const std::string& key, const std::optional<std::string>& value) {
    auto all = ReadAll();
    if (value) all[key] = *value;
    else all.erase(key);
    if (!WriteAll(all)) Engine::Debug::LogError("ProtectedStore.Set: cannot write " + FilePath());
}

} // namespace Morvane::Account
