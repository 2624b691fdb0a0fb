/*
 * Turns a case-insensitive path and a type into one shared object. The first lookup walks the root
 * folders into an index; LoadAs then takes the files under the path in order, checks the cache for
 * each and offers it to the type's loaders until one gives an object. Index, extra roots, loaders
 * and cache live in one process-wide registry, and the lookup helpers expect its mutex to be held.
 */
#include "platform/Resources/Resources.h"
#include "platform/Core/JsonReader.h"

#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Time/MainThread.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <unordered_map>

namespace Engine {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

struct LoaderRecord {
    std::set<std::string> extensions;
    Resources::Loader load;
};

// The mutex is recursive because loaders run with it held and may load further resources on the
// same thread.
struct Registry {
    std::recursive_mutex mutex;
    bool indexed = false;
    std::vector<std::string> extraRoots;
    std::unordered_map<std::string, std::vector<ResourceEntry>> byKey;      // path without extension
    std::unordered_map<std::string, std::vector<ResourceEntry>> byFullPath; // path with extension
    std::map<std::type_index, std::vector<LoaderRecord>> loaders;
    // The type is part of the key: one file loaded as two types gives two cache entries.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache; // by absolute path
};

// An empty file gives an empty vector; none means it could not be opened or read.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return data;
}

// Raw files are the one type the loader itself serves; every other type registers
// its loader from its own file.
void RegisterBuiltIns(Registry& r) {
    // Everything but media: those come through their own types.
    static const std::set<std::string> media = {"png", "jpg", "jpeg", "tga", "bmp",  "gif", "psd", "exr", "hdr",
                                                "wav", "ogg", "mp3",  "aif", "aiff", "mp4", "mov", "webm"};
    r.loaders[std::type_index(typeid(TextAsset))].push_back(
        {{"*"}, [](const ResourceEntry& e) -> std::shared_ptr<void> {
             // Null sends LoadAs on to the next entry: with logo.png and logo.txt side by side,
             // loading "logo" as TextAsset skips the picture and gives the text.
             if (media.count(e.extension)) return nullptr;
             auto data = ReadFile(e.absolutePath);
             if (!data) {
                 Debug::LogError("Resources.Load: cannot read " + e.absolutePath);
                 return nullptr;
             }
             return std::make_shared<TextAsset>(e.name(), std::move(*data));
         }});
}

// Built on first use, so loaders can register during static initialisation, and never deleted, so
// late calls at exit still find it.
Registry& R() {
    static Registry* r = [] {
        auto* reg = new Registry;
        RegisterBuiltIns(*reg);
        return reg;
    }();
    return *r;
}

void IndexRoot(Registry& r, const std::string& root) {
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec)) return;
    std::vector<ResourceEntry> found;
    // Each increment overwrites ec, so an error on one file does not stop the walk; a failed
    // increment ends it and keeps what was found.
    for (auto it = std::filesystem::recursive_directory_iterator(
             root, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string fileName = it->path().filename().string();
        if (fileName.empty() || fileName[0] == '.') continue;
        ResourceEntry e;
        e.absolutePath = it->path().string();
        e.relativePath = std::filesystem::relative(it->path(), root, ec).generic_string();
        std::string ext = it->path().extension().string();
        e.extension = ext.empty() ? std::string() : Lower(ext.substr(1));
        // ext still has its dot here: "UI/Logo.PNG" loses 4 characters, giving key "ui/logo" and
        // extension "png". Only the last extension goes, so "a.tar.gz" has key "a.tar".
        std::string stem = e.relativePath.substr(0, e.relativePath.size() - ext.size());
        e.key = Lower(stem);
        found.push_back(std::move(e));
    }
    // Directory order is arbitrary; sort so the winner of a name clash is stable.
    std::sort(found.begin(), found.end(),
              [](const ResourceEntry& a, const ResourceEntry& b) { return a.relativePath < b.relativePath; });
    // Entries are appended, so those of roots indexed earlier stay in front. A clashing file is
    // still listed and gets its turn if nothing can load the first.
    for (ResourceEntry& e : found) {
        auto& list = r.byKey[e.key];
        for (const ResourceEntry& other : list)
            if (other.extension == e.extension)
                Debug::LogWarning("Resources.Index: " + e.absolutePath + " and " + other.absolutePath +
                                  " have the same name; the first found is used");
        list.push_back(e);
        r.byFullPath[Lower(e.relativePath)].push_back(e);
    }
}

void EnsureIndexed(Registry& r) {
    if (r.indexed) return;
    r.indexed = true;
    IndexRoot(r, Application::resourcesPath() + "/Resources");
    for (const std::string& root : r.extraRoots) IndexRoot(r, root);
}

// The pointer goes into the index, so use it only under the lock and before anything clears the
// index. The key without extension is tried first: "a.txt" finds a file a.txt.bytes before it
// finds a.txt.
const std::vector<ResourceEntry>* Lookup(Registry& r, std::string_view path) {
    EnsureIndexed(r);
    std::string key = Resources::NormalizeKey(path);
    auto it = r.byKey.find(key);
    if (it != r.byKey.end()) return &it->second;
    // Also accept the name with its extension.
    auto full = r.byFullPath.find(key);
    return full != r.byFullPath.end() ? &full->second : nullptr;
}

} // namespace

std::string ResourceEntry::name() const {
    std::string file = std::filesystem::path(relativePath).filename().string();
    return extension.empty() ? file : file.substr(0, file.size() - extension.size() - 1);
}

// Backslashes become slashes before the trim, so "\UI\Logo/" gives "ui/logo". Slashes alone give
// an empty key.
std::string Resources::NormalizeKey(std::string_view path) {
    std::string key = Lower(std::string(path));
    std::replace(key.begin(), key.end(), '\\', '/');
    size_t b = key.find_first_not_of('/');
    if (b == std::string::npos) return {};
    size_t e = key.find_last_not_of('/');
    return key.substr(b, e - b + 1);
}

// The lock is held through the load itself, so threads asking for the same object share one load,
// and unrelated loads wait for each other.
std::shared_ptr<void> Resources::LoadAs(std::type_index type, std::string_view path) {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    const std::vector<ResourceEntry>* entries = Lookup(r, path);
    if (!entries) return nullptr;
    auto loaders = r.loaders.find(type);
    if (loaders == r.loaders.end()) {
        Debug::LogError(std::string("Resources.Load: no loader for type ") + type.name());
        return nullptr;
    }
    // An earlier file wins with whichever loader takes it. Loaders run inside these loops and must
    // not call AddRoot, Reset or RegisterLoader for the same type, which would change the lists
    // being walked.
    for (const ResourceEntry& e : *entries) {
        auto cached = r.cache.find({type, e.absolutePath});
        if (cached != r.cache.end()) return cached->second;
        for (const LoaderRecord& loader : loaders->second) {
            if (!loader.extensions.count("*") && !loader.extensions.count(e.extension)) continue;
            std::shared_ptr<void> object = loader.load(e);
            // A failure is not cached; the next call tries the loaders again.
            if (!object) continue;
            r.cache[{type, e.absolutePath}] = object;
            return object;
        }
    }
    return nullptr;
}

// The file is read on the calling thread. The object is set before the post, so it is in place
// when the request completes, and the posted lambda keeps the request alive if the caller drops
// it.
std::shared_ptr<ResourceRequest> Resources::LoadAsyncAs(std::type_index type, std::string_view path) {
    auto request = std::make_shared<ResourceRequest>();
    request->SetAsset(LoadAs(type, path));
    MainThread::Post([request] {
        request->SetProgress(1.0f);
        request->Complete();
    });
    return request;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto asset = Load<TextAsset>(path);
    if (!asset) return std::nullopt;
    return asset->text();
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view path) {
    auto asset = Load<TextAsset>(path);
    if (!asset) return std::nullopt;
    return asset->bytes();
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    auto asset = Load<TextAsset>(path);
    if (!asset) return std::nullopt;
    const auto& bytes = asset->bytes();
    std::string error;
    auto j =
        JsonReader::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path, &error);
    if (!j) Debug::LogError("Resources.LoadJson: " + error);
    return j;
}

std::vector<ResourceEntry> Resources::Find(std::string_view path) {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    const std::vector<ResourceEntry>* entries = Lookup(r, path);
    return entries ? *entries : std::vector<ResourceEntry>{};
}

std::optional<std::vector<uint8_t>> Resources::ReadEntry(const ResourceEntry& entry) {
    return ReadFile(entry.absolutePath);
}

// Loaders of a type are tried in the order they were registered, so a later one only sees files
// the earlier ones did not take.
void Resources::RegisterLoaderFor(std::type_index type, std::vector<std::string> extensions, Loader load) {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    LoaderRecord record;
    for (std::string& ext : extensions) record.extensions.insert(Lower(ext));
    record.load = std::move(load);
    r.loaders[type].push_back(std::move(record));
}

// Holders keep their object, but the next load makes a new one. The whole cache is scanned because
// its keys sort by type before path.
void Resources::UnloadAsset(std::string_view path) {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    const std::vector<ResourceEntry>* entries = Lookup(r, path);
    if (!entries) return;
    for (const ResourceEntry& e : *entries)
        for (auto it = r.cache.begin(); it != r.cache.end();)
            it = it->first.second == e.absolutePath ? r.cache.erase(it) : std::next(it);
}

// A count of 1 means the cache is the only holder. In this single pass, an object released by one
// erased after it stays until the next call.
void Resources::UnloadUnusedAssets() {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    for (auto it = r.cache.begin(); it != r.cache.end();)
        it = it->second.use_count() == 1 ? r.cache.erase(it) : std::next(it);
}

void Resources::AddRoot(std::string folder) {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    // Several callers may add the same folder; indexing it twice would report each file as a clash.
    if (std::find(r.extraRoots.begin(), r.extraRoots.end(), folder) == r.extraRoots.end())
        r.extraRoots.push_back(std::move(folder));
    // The cache can stay: it goes by absolute path, which a new root does not change.
    r.indexed = false;
    r.byKey.clear();
    r.byFullPath.clear();
}

// The loaders stay, so types remain loadable without registering again.
void Resources::Reset() {
    Registry& r = R();
    std::lock_guard lock(r.mutex);
    r.indexed = false;
    r.extraRoots.clear();
    r.byKey.clear();
    r.byFullPath.clear();
    r.cache.clear();
}

} // namespace Engine
