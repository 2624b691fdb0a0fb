/*
 * Opens zip archives as asset bundles, reads typed assets out of them and packs new ones. A
 * manifest entry lists each asset's name, type and file; the Load methods look the name up there,
 * check the type, read the entry and keep a reference to the decoded object. All reading goes
 * through ReadZipEntry, which checks the declared sizes before it allocates. The bundle owns the
 * open archive until Unload, and one mutex guards the archive and the list of loaded objects.
 */
#include "platform/Bundles/AssetBundle.h"

#include "platform/Core/Debug.h"
#include "platform/Core/JsonReader.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFile.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <thread>
#include <utility>

#include "platform/Time/MainThread.h"

namespace Engine {

namespace {

constexpr const char* kManifest = "manifest.json";

std::string LocalPath(const std::string& pathOrUrl) {
    constexpr std::string_view scheme = "file://";
    return pathOrUrl.rfind(scheme, 0) == 0 ? pathOrUrl.substr(scheme.size()) : pathOrUrl;
}

// Bundles are our own files; no asset of ours comes near this.
constexpr zip_uint64_t kMaxEntryBytes = 256ULL << 20;
// Deflate's densest stream gives a little over 1032 bytes per stored byte.
constexpr zip_uint64_t kDeflateRatio = 1032;
constexpr zip_uint64_t kReadStep = 1ULL << 20;

// Why the declared sizes cannot be true, checked before anything is allocated.
std::optional<std::string> SizeProblem(const zip_stat_t& st, zip_uint64_t bundleBytes) {
    constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD;
    if ((st.valid & kNeeded) != kNeeded) return "no declared size";
    const std::string size = std::to_string(st.size), stored = std::to_string(st.comp_size);
    // This comes first because the deflate test below trusts the stored size as its bound.
    if (st.comp_size > bundleBytes)
        return "its " + stored + " stored bytes are more than the bundle's " + std::to_string(bundleBytes);
    if (st.size > kMaxEntryBytes)
        return "declared size " + size + " is over the limit of " + std::to_string(kMaxEntryBytes);
    if (st.comp_method == ZIP_CM_STORE) {
        if (st.size != st.comp_size) return "declared size " + size + " is not its " + stored + " stored bytes";
    } else if (st.comp_method == ZIP_CM_DEFLATE) {
        // Dividing avoids an overflow and rounds in the entry's favour: with 10 stored bytes,
        // 10400 declared bytes pass (10400 / 1032 = 10), while 20000 are refused (19).
        if (st.size / kDeflateRatio > st.comp_size)
            return "declared size " + size + " is more than " + stored + " deflated bytes can hold";
    } else {
        return "compression method " + std::to_string(st.comp_method) + " is not read";
    }
    return std::nullopt;
}

// The entry's bytes, never more than it declares: the buffer grows with what
// actually comes out, and one byte past the declared size refuses the entry.
std::optional<std::vector<uint8_t>> ReadZipEntry(zip_t* za, const std::string& name, zip_uint64_t bundleBytes,
                                                 std::string& why) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(za, name.c_str(), 0, &st) != 0) {
        why = "no entry";
        return std::nullopt;
    }
    if (auto problem = SizeProblem(st, bundleBytes)) {
        why = *problem;
        return std::nullopt;
    }
    zip_file_t* f = zip_fopen(za, name.c_str(), 0);
    if (!f) {
        why = std::string("cannot open: ") + zip_strerror(za);
        return std::nullopt;
    }
    std::vector<uint8_t> data;
    data.reserve(std::min(st.size, kReadStep));
    zip_int64_t n = 0;
    while (data.size() < st.size) {
        const zip_uint64_t at = data.size(), want = std::min(st.size - at, kReadStep);
        // Doubles the capacity but never beyond the declared size: a 5 MiB entry grows through 1,
        // 2, 4 and 5 MiB. An entry that declares much and delivers little therefore costs little
        // memory.
        if (data.capacity() < at + want) data.reserve(std::min(st.size, std::max(2 * at, at + want)));
        data.resize(at + want);
        n = zip_fread(f, data.data() + at, want);
        // Cuts the buffer back to what was really read; an error, returned as a negative count,
        // adds nothing.
        data.resize(at + static_cast<zip_uint64_t>(std::max<zip_int64_t>(n, 0)));
        if (n <= 0) break;
    }
    // Reading on to the end is where the checksum is tested.
    const bool shorter = data.size() < st.size;
    uint8_t extra = 0;
    const zip_int64_t more = shorter ? 0 : zip_fread(f, &extra, 1);
    // The message belongs to the open entry, so it is fetched before zip_fclose.
    const std::string failure = n < 0 || more < 0 ? std::string(": ") + zip_file_strerror(f) : "";
    zip_fclose(f);
    if (shorter) {
        why = "ends after " + std::to_string(data.size()) + " of its " + std::to_string(st.size) + " declared bytes" +
              failure;
        return std::nullopt;
    }
    if (more != 0) {
        why = more > 0 ? "holds more than its declared size " + std::to_string(st.size)
                       : "unreadable at its end" + failure;
        return std::nullopt;
    }
    return data;
}

// The assets the manifest lists; none, with the reason, for anything else.
std::optional<std::vector<AssetBundle::AssetInfo>> ReadManifest(const std::vector<uint8_t>& bytes, std::string& why) {
    auto json =
        JsonReader::Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), kManifest, &why);
    if (!json) return std::nullopt;
    // A root that is not an object, or one without the key, ends up at end(), so a single test
    // covers both.
    const auto list = json->is_object() ? json->find("assets") : json->end();
    if (list == json->end() || !list->is_array()) {
        why = std::string(kManifest) + ": \"assets\" must be an array";
        return std::nullopt;
    }
    std::vector<AssetBundle::AssetInfo> assets;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const auto& a = (*list)[i];
        AssetBundle::AssetInfo info;
        // All three fields are required, and one bad element refuses the whole manifest, with a
        // message such as "manifest.json: assets[2].file must be a string, not missing". An empty
        // array is accepted and gives a bundle without assets.
        for (auto [key, field] : {std::pair{"name", &info.name}, {"type", &info.type}, {"file", &info.file}}) {
            const auto value = a.is_object() ? a.find(key) : a.end();
            if (value == a.end() || !value->is_string()) {
                why = std::string(kManifest) + ": assets[" + std::to_string(i) + "]." + key +
                      " must be a string, not " + (value == a.end() ? "missing" : JsonReader::Kind(*value));
                return std::nullopt;
            }
            *field = value->get<std::string>();
        }
        assets.push_back(std::move(info));
    }
    return assets;
}

// Lets callers report and return in one statement; error may be null when the caller wants no
// text.
bool Fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    return false;
}

} // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& pathOrUrl, std::string* error) {
    std::string path = LocalPath(pathOrUrl);
    int code = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!za) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, code);
        Fail(error, "AssetBundle.LoadFromFile: cannot open " + path + ": " + zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return nullptr;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // If the size cannot be read it counts as 0. SizeProblem then refuses any entry with stored
    // bytes, so the open fails instead of going on unchecked.
    const zip_uint64_t bundleBytes = ec ? 0 : static_cast<zip_uint64_t>(size);
    std::string why;
    auto manifest = ReadZipEntry(za, kManifest, bundleBytes, why);
    auto assets = manifest ? ReadManifest(*manifest, why) : std::nullopt;
    if (!assets) {
        // Until the bundle takes over the handle below, each failure has to close it here.
        zip_close(za);
        Fail(error,
             "AssetBundle.LoadFromFile: not a bundle: " + path + ": " + (manifest ? why : "manifest.json: " + why));
        return nullptr;
    }
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->path_ = path;
    bundle->assets_ = std::move(*assets);
    bundle->bytes_ = bundleBytes;
    // From here on the bundle owns the archive, and Unload or the destructor releases it.
    bundle->archive_ = za;
    return bundle;
}

void AssetBundle::LoadFromFileAsync(const std::string& pathOrUrl, OpenCallback callback) {
    // The path and callback are copied into the thread, because the caller's own may be gone
    // before it runs. The callback is handed to MainThread::Post, and on failure gets a null
    // bundle with the error text.
    std::thread([pathOrUrl, callback = std::move(callback)] {
        std::string error;
        auto bundle = LoadFromFile(pathOrUrl, &error);
        MainThread::Post([bundle, error, callback] {
            if (callback) callback(bundle, error);
        });
    }).detach();
}

bool AssetBundle::Pack(const std::string& bundlePath, const std::vector<AssetInfo>& assets,
                       const std::string& sourceFolder, std::string* error) {
    nlohmann::ordered_json manifest;
    manifest["assets"] = nlohmann::ordered_json::array();
    std::vector<std::vector<uint8_t>> contents;
    // Every source file is read before the output is opened, so a missing one leaves an existing
    // bundle at that path untouched.
    for (auto& a : assets) {
        std::ifstream in(std::filesystem::path(sourceFolder) / a.file, std::ios::binary);
        if (!in) return Fail(error, "AssetBundle.Pack: missing " + a.file);
        contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        manifest["assets"].push_back({{"name", a.name}, {"type", a.type}, {"file", a.file}});
    }
    int code = 0;
    zip_t* za = zip_open(bundlePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!za) return Fail(error, "AssetBundle.Pack: cannot write " + bundlePath);
    std::string text = manifest.dump(2);
    auto add = [za](const std::string& name, const void* data, size_t size) {
        // The final 0 means libzip neither copies nor frees the data. It reads the buffers only in
        // zip_close, so text and contents have to live until then.
        zip_source_t* src = zip_source_buffer(za, data, size, 0);
        if (!src) return false;
        if (zip_file_add(za, name.c_str(), src, ZIP_FL_OVERWRITE) < 0) {
            // Once zip_file_add succeeds the archive owns the source; only after a failure is it
            // still ours to free.
            zip_source_free(src);
            return false;
        }
        return true;
    };
    bool ok = add(kManifest, text.data(), text.size());
    for (size_t i = 0; ok && i < assets.size(); ++i) ok = add(assets[i].file, contents[i].data(), contents[i].size());
    if (!ok) {
        zip_discard(za);
        return Fail(error, "AssetBundle.Pack: cannot add entries to " + bundlePath);
    }
    if (zip_close(za) != 0) {
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(za);
        return Fail(error, "AssetBundle.Pack: cannot write " + bundlePath);
    }
    return true;
}

AssetBundle::~AssetBundle() { Unload(false); }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (auto& a : assets_) names.push_back(a.name);
    return names;
}

// The match is exact, and the first of two assets with the same name wins. The pointer leads into
// assets_, so it must not outlive the bundle.
const AssetBundle::AssetInfo* AssetBundle::Find(const std::string& name) const {
    auto it = std::find_if(assets_.begin(), assets_.end(), [&](const AssetInfo& a) { return a.name == name; });
    return it == assets_.end() ? nullptr : &*it;
}

std::optional<std::vector<uint8_t>> AssetBundle::ReadEntry(const std::string& file) {
    // An archive handle cannot be used by two threads at once, and Unload must not discard it in
    // the middle of a read. After Unload the result is empty and nothing is logged.
    std::lock_guard lock(mutex_);
    if (!archive_) return std::nullopt;
    std::string why;
    auto bytes = ReadZipEntry(static_cast<zip_t*>(archive_), file, bytes_, why);
    if (!bytes) Debug::LogError("AssetBundle.ReadEntry: " + path_ + ": " + file + ": " + why);
    return bytes;
}

std::shared_ptr<Texture2D> AssetBundle::LoadTexture(const std::string& name) {
    const AssetInfo* info = Find(name);
    if (!info || info->type != "Texture2D") return nullptr;
    auto bytes = ReadEntry(info->file);
    if (!bytes) return nullptr;
    auto texture = std::make_shared<Texture2D>(2, 2);
    if (!texture->LoadImage(*bytes)) return nullptr;
    texture->name = name;
    // ReadEntry has released the lock by now, so decoding runs without it. Each call decodes a new
    // texture, and loaded_ is not searched: loading one name twice gives two objects, both kept
    // until Unload(true) or the bundle's end.
    std::lock_guard lock(mutex_);
    loaded_.push_back(texture);
    return texture;
}

std::shared_ptr<Mesh> AssetBundle::LoadMesh(const std::string& name) {
    const AssetInfo* info = Find(name);
    if (!info || info->type != "Mesh") return nullptr;
    auto bytes = ReadEntry(info->file);
    if (!bytes) return nullptr;
    auto mesh = MeshFile::Read(*bytes, name);
    if (!mesh) return nullptr;
    // Set again from the asset name, so the mesh carries the name it was asked for by.
    mesh->SetName(name);
    std::lock_guard lock(mutex_);
    loaded_.push_back(mesh);
    return mesh;
}

std::shared_ptr<TextAsset> AssetBundle::LoadTextAsset(const std::string& name) {
    const AssetInfo* info = Find(name);
    if (!info || info->type != "TextAsset") return nullptr;
    auto bytes = ReadEntry(info->file);
    if (!bytes) return nullptr;
    auto asset = std::make_shared<TextAsset>(name, std::move(*bytes));
    std::lock_guard lock(mutex_);
    loaded_.push_back(asset);
    return asset;
}

void AssetBundle::LoadTextureAsync(const std::string& name, std::function<void(std::shared_ptr<Texture2D>)> callback) {
    // The read and decode run on the calling thread; only the callback is posted. It receives null
    // when the load fails.
    auto texture = LoadTexture(name);
    MainThread::Post([texture, callback = std::move(callback)] {
        if (callback) callback(texture);
    });
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    std::lock_guard lock(mutex_);
    // Discarding closes without writing, which is enough for an archive that was only read. The
    // null handle makes a second call harmless and turns later reads away, while Find and the
    // asset names keep working.
    if (archive_) zip_discard(static_cast<zip_t*>(archive_));
    archive_ = nullptr;
    // Drops only the bundle's own references; an object still held elsewhere lives on.
    if (unloadAllLoadedObjects) loaded_.clear();
}

bool AssetBundle::IsUnloaded() const {
    std::lock_guard lock(mutex_);
    return archive_ == nullptr;
}

std::size_t AssetBundle::LoadedObjectCount() const {
    std::lock_guard lock(mutex_);
    return loaded_.size();
}

} // namespace Engine
