#include "platform/Bundles/AssetBundle.h"

#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFile.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/Time/MainThread.h"

namespace Engine {

namespace {

constexpr const char* kManifest = "manifest.json";

std::string LocalPath(const std::string& pathOrUrl) {
    constexpr std::string_view scheme = "file://";
    return pathOrUrl.rfind(scheme, 0) == 0 ? pathOrUrl.substr(scheme.size()) : pathOrUrl;
}

std::optional<std::vector<uint8_t>> ReadZipEntry(zip_t* za, const std::string& name) {
    zip_stat_t st;
    if (zip_stat(za, name.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return std::nullopt;
    // Bundles are our own small files; refuse what would not fit memory sensibly.
    if (st.size > (1ULL << 30)) return std::nullopt;
    zip_file_t* f = zip_fopen(za, name.c_str(), 0);
    if (!f) return std::nullopt;
    std::vector<uint8_t> data(st.size);
    zip_int64_t n = zip_fread(f, data.data(), data.size());
    zip_fclose(f);
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) return std::nullopt;
    return data;
}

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
    auto manifest = ReadZipEntry(za, kManifest);
    std::vector<AssetInfo> assets;
    try {
        if (!manifest) throw std::runtime_error("no manifest.json");
        auto json = nlohmann::json::parse(manifest->begin(), manifest->end());
        for (auto& a : json.at("assets"))
            assets.push_back(
                {a.at("name").get<std::string>(), a.at("type").get<std::string>(), a.at("file").get<std::string>()});
    } catch (const std::exception& e) {
        zip_close(za);
        Fail(error, "AssetBundle.LoadFromFile: not a bundle: " + path + ": " + e.what());
        return nullptr;
    }
    std::shared_ptr<AssetBundle> bundle(new AssetBundle());
    bundle->path_ = path;
    bundle->assets_ = std::move(assets);
    bundle->archive_ = za;
    return bundle;
}

void AssetBundle::LoadFromFileAsync(const std::string& pathOrUrl, OpenCallback callback) {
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
        zip_source_t* src = zip_source_buffer(za, data, size, 0);
        if (!src) return false;
        if (zip_file_add(za, name.c_str(), src, ZIP_FL_OVERWRITE) < 0) {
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

const AssetBundle::AssetInfo* AssetBundle::Find(const std::string& name) const {
    auto it = std::find_if(assets_.begin(), assets_.end(), [&](const AssetInfo& a) { return a.name == name; });
    return it == assets_.end() ? nullptr : &*it;
}

std::optional<std::vector<uint8_t>> AssetBundle::ReadEntry(const std::string& file) {
    std::lock_guard lock(mutex_);
    if (!archive_) return std::nullopt;
    return ReadZipEntry(static_cast<zip_t*>(archive_), file);
}

std::shared_ptr<Texture2D> AssetBundle::LoadTexture(const std::string& name) {
    const AssetInfo* info = Find(name);
    if (!info || info->type != "Texture2D") return nullptr;
    auto bytes = ReadEntry(info->file);
    if (!bytes) return nullptr;
    auto texture = std::make_shared<Texture2D>(2, 2);
    if (!texture->LoadImage(*bytes)) return nullptr;
    texture->name = name;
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
    auto texture = LoadTexture(name);
    MainThread::Post([texture, callback = std::move(callback)] {
        if (callback) callback(texture);
    });
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    std::lock_guard lock(mutex_);
    if (archive_) zip_discard(static_cast<zip_t*>(archive_));
    archive_ = nullptr;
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
