/*
 * Loads build data from a JSON file on first use and serves it from one process-wide record,
 * gData, which the public methods read and change under gMutex. Getters and setters go through
 * Loaded, which runs InitLocked once; Init runs it again on demand. A failed read leaves the
 * version, hash and bundle id at their defaults. IsNewVersionLaunch compares the loaded version
 * with the one kept in the key-value store, then overwrites the stored one.
 */
#include "common/Versions.h"
#include "common/AssetLocations.h"
#include "platform/Core/JsonReader.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Storage/KeyValueStore.h"

namespace Morvane {
namespace {

struct Data {
    // Set once a read has been tried, even if it failed; isInited is set by a successful read.
    bool loaded = false;
    VersionNumber version{0, 0, 0};
    VersionNumber previousVersion{0, 0};
    std::string gitHash = Versions::kUnknown;
    std::string bundleId = Versions::kUnknown;
    std::string filePath;
    bool isInited = false;
    // Empty until IsNewVersionLaunch has computed its answer.
    std::optional<bool> isNewVersionLaunch;
};

std::recursive_mutex gMutex;
Data gData;

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string StringMember(const nlohmann::json& object, const char* key, const std::string& fallback) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The caller must hold gMutex.
bool InitLocked() {
    Data& d = gData;
    // Set before anything can fail, so a missing file is not looked for again on every access.
    d.loaded = true;
    d.filePath = Engine::Application::streamingAssetsPath() + "/versions.json";
    d.version = VersionNumber(0, 0, 0);
    d.gitHash = Versions::kUnknown;
    d.bundleId = Versions::kUnknown;
    // The build writes the file beside its other generated assets; a package's own copy comes first.
    std::error_code ec;
    const std::string built = AssetLocations::GeneratedStreamingAssetsPath() + "/versions.json";
    // If neither file exists, filePath keeps the package path. The error_code overloads report
    // failure as false instead of throwing.
    if (!std::filesystem::exists(d.filePath, ec) && std::filesystem::exists(built, ec)) d.filePath = built;
    auto text = ReadText(d.filePath);
    if (!text) return false;
    std::string error;
    auto parsed = Engine::JsonReader::Parse(*text, d.filePath, &error);
    if (!parsed || !parsed->is_object()) {
        // Treated as a missing file rather than as a build without a version.
        Engine::Debug::LogError("Versions.Init: " + (parsed ? d.filePath + " is not a JSON object" : error));
        return false;
    }
    const nlohmann::json& json = *parsed;
    // Text that does not parse as a version leaves the 0.0.0 set above, and the load still
    // succeeds.
    if (auto v = VersionNumber::TryParse(StringMember(json, "version", "0.0.0"))) d.version = *v;
    d.gitHash = StringMember(json, "gitHash", Versions::kUnknown);
    d.bundleId = StringMember(json, "bundleId", Versions::kUnknown);
    d.isInited = true;
    return true;
}

// Every member loads the file on first use.
Data& Loaded() {
    if (!gData.loaded) InitLocked();
    return gData;
}

} // namespace

VersionNumber Versions::Version() {
    std::lock_guard lock(gMutex);
    return Loaded().version;
}
void Versions::Version(VersionNumber value) {
    std::lock_guard lock(gMutex);
    // Loading comes first; otherwise the first later access would read the file and overwrite this
    // value.
    Loaded().version = value;
}
VersionNumber Versions::PreviousVersion() {
    std::lock_guard lock(gMutex);
    return Loaded().previousVersion;
}
void Versions::PreviousVersion(VersionNumber value) {
    std::lock_guard lock(gMutex);
    Loaded().previousVersion = value;
}
std::string Versions::GitHash() {
    std::lock_guard lock(gMutex);
    return Loaded().gitHash;
}
void Versions::GitHash(std::string value) {
    std::lock_guard lock(gMutex);
    Loaded().gitHash = std::move(value);
}
std::string Versions::BundleId() {
    std::lock_guard lock(gMutex);
    return Loaded().bundleId;
}
void Versions::BundleId(std::string value) {
    std::lock_guard lock(gMutex);
    Loaded().bundleId = std::move(value);
}
std::string Versions::FilePath() {
    std::lock_guard lock(gMutex);
    return Loaded().filePath;
}
void Versions::FilePath(std::string value) {
    std::lock_guard lock(gMutex);
    Loaded().filePath = std::move(value);
}
bool Versions::IsInited() {
    std::lock_guard lock(gMutex);
    return Loaded().isInited;
}
void Versions::IsInited(bool value) {
    std::lock_guard lock(gMutex);
    Loaded().isInited = value;
}

bool Versions::Init() {
    std::lock_guard lock(gMutex);
    // Replaces values given through the setters for version, hash, bundle id and path, but keeps
    // the cached launch answer.
    return InitLocked();
}

bool Versions::IsNewVersionLaunch() {
    std::lock_guard lock(gMutex);
    Data& d = Loaded();
    // The answer must be cached: the first call overwrites the stored version, so a second
    // comparison would find them equal.
    if (d.isNewVersionLaunch) return *d.isNewVersionLaunch;
    auto& store = Engine::KeyValueStore::Default();
    std::string stored = store.GetString(kVersionKey, "0.0");
    // Only valid versions are ever stored; anything else counts as none.
    d.previousVersion = VersionNumber::TryParse(stored).value_or(VersionNumber(0, 0));
    // Any difference counts, a downgrade too: stored 1.3.0 with 1.2.0 running gives true.
    d.isNewVersionLaunch = !(d.previousVersion == d.version);
    store.SetString(kVersionKey, d.version.ToString());
    store.Save();
    return *d.isNewVersionLaunch;
}

void Versions::Reset() {
    std::lock_guard lock(gMutex);
    // The stored version setting is not touched.
    gData = Data{};
}

} // namespace Morvane
