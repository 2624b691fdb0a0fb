/*
 * Finds a texture as a DDS or PVR file, reads one mip level of it on a worker thread and later
 * copies that level into an engine texture. LoadTextureData starts the worker, which leaves its
 * reader in image_ under imageMutex_ and then runs the data callback; LoadTexture takes the reader
 * out again. The worker reads dataLoadedCallback_ without a lock, so callbacks have to be
 * registered before a read starts. A new read, like the destructor, first waits for the previous
 * worker to end.
 */
#include "common/TextureLoading/RawLoaderImpl.h"

#include <filesystem>
#include <fstream>

#include "common/TextureLoading/DDSImage.h"
#include "common/TextureLoading/PVRImage.h"
#include "common/Utils/BackgroundActivity.h"
#include "platform/Core/Debug.h"
#include "platform/Resources/ZipEntryLocator.h"

namespace Morvane {

namespace {

constexpr std::string_view kJarPrefix = "jar:file://";

struct JarPath {
    std::string archive, entry;
};

std::optional<JarPath> SplitJarPath(const std::string& path) {
    if (path.rfind(kJarPrefix, 0) != 0) return std::nullopt;
    auto bang = path.find("!/");
    if (bang == std::string::npos) return std::nullopt;
    return JarPath{path.substr(kJarPrefix.size(), bang - kJarPrefix.size()), path.substr(bang + 2)};
}

} // namespace

RawLoaderImpl::RawLoaderImpl() { Engine::Debug::Log("RawLoaderImpl.Native __createQLoader"); }

RawLoaderImpl::~RawLoaderImpl() { Join(); }

void RawLoaderImpl::Join() {
    if (worker_.joinable()) worker_.join();
}

bool RawLoaderImpl::FileExists(const std::string& path) {
    if (auto jar = SplitJarPath(path)) return Engine::ZipEntryLocator::Find(jar->archive, jar->entry).has_value();
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

RawLoaderImpl::SOURCETYPE RawLoaderImpl::ChooseSource(const std::string& path) {
    if (FileExists(path + ".dds")) return SOURCETYPE::DDS;
    if (FileExists(path + ".pvr")) return SOURCETYPE::PVR;
    return SOURCETYPE::UNKNOWN;
}

std::optional<std::int64_t> RawLoaderImpl::PackageEntryDataOffset(const std::string& jarPath) {
    auto jar = SplitJarPath(jarPath);
    if (!jar) return std::nullopt;
    auto entry = Engine::ZipEntryLocator::Find(jar->archive, jar->entry);
    if (!entry) {
        Engine::Debug::Log("zEntry not found");
        return std::nullopt;
    }
    // The reader takes the bytes as they are stored.
    if (entry->method != 0) return std::nullopt;
    std::ifstream in(jar->archive, std::ios::binary);
    // The lengths of the name and of the extra field sit at bytes 26 and 28 of the local header,
    // which has 30 fixed bytes. With the header at 1000, a name of 20 and an extra field of 4, the
    // data starts at 1054.
    in.seekg(entry->localHeaderOffset + 26);
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) return std::nullopt;
    const int nameLen = b[0] | (b[1] << 8), extraLen = b[2] | (b[3] << 8);
    return entry->localHeaderOffset + 30 + nameLen + extraLen;
}

std::unique_ptr<RawReader> RawLoaderImpl::ReadFile(const std::string& path, std::int32_t wantedSize, SOURCETYPE kind) {
    if (kind == SOURCETYPE::UNKNOWN) {
        Engine::Debug::LogError("File not found: " + path);
        return nullptr;
    }
    std::ifstream in;
    std::unique_ptr<RawReader> reader;
    if (kind == SOURCETYPE::DDS) {
        // Package entries hold PVR files only.
        in.open(path + ".dds", std::ios::binary);
        reader = std::make_unique<DDSImage>();
    } else {
        std::string file = path + ".pvr";
        if (file.find('!') != std::string::npos) {
            auto offset = PackageEntryDataOffset(file);
            if (!offset) return nullptr;
            in.open(SplitJarPath(file)->archive, std::ios::binary);
            in.seekg(*offset);
        } else {
            in.open(file, std::ios::binary);
        }
        reader = std::make_unique<PVRImage>();
    }
    if (!in || !reader->Parse(in)) return nullptr;
    if (auto* pvr = dynamic_cast<PVRImage*>(reader.get()); pvr && pvr->IsPVRTC()) {
        Engine::Debug::LogError("RawLoaderImpl.ReadFile: PVRTC textures cannot be shown on this platform: " + path +
                                ".pvr");
        return nullptr;
    }
    if (!reader->ReadDataLevel(in, wantedSize)) return nullptr;
    return reader;
}

void RawLoaderImpl::LoadTextureData(const TextureLoadItem& item) {
    // Assigning to a std::thread that is still joinable ends the program, so the old worker is
    // joined first. The data callback runs on that worker and must not call this method itself,
    // since a thread cannot join itself.
    Join();
    SOURCETYPE kind = ChooseSource(item.filePath);
    BackgroundActivity::Begin();
    worker_ = std::thread([this, path = item.filePath, size = item.desiredSize, kind] {
        BackgroundActivity::EndOnExit done;
        auto reader = ReadFile(path, size, kind);
        bool ok = reader != nullptr;
        // Taken before the reader moves into image_, after which the local pointer is null.
        int w = ok ? static_cast<int>(reader->LevelWidth()) : 0, h = ok ? static_cast<int>(reader->LevelHeight()) : 0;
        auto format = ok ? reader->TexFormat() : Engine::TextureFormat{};
        {
            // The lock ends before the callback, so the callback may call LoadTexture or Reset
            // without blocking on this mutex. After a failed read this stores null.
            std::lock_guard lock(imageMutex_);
            image_ = std::move(reader);
        }
        if (dataLoadedCallback_) dataLoadedCallback_(ok, w, h, format);
    });
}

bool RawLoaderImpl::LoadTexture(Engine::Texture2D& texture, bool mipmap, bool synchronous) {
    std::unique_ptr<RawReader> image;
    {
        std::lock_guard lock(imageMutex_);
        // Moving the reader out makes a level usable once: a second call finds null and returns
        // false.
        image = std::move(image_);
    }
    bool ok = image && texture.LoadRawTextureData(image->ImageData());
    if (ok) texture.Apply(mipmap, false);
    if (!synchronous && textureLoadedCallback_) textureLoadedCallback_(ok);
    return ok;
}

void RawLoaderImpl::Reset() {
    std::lock_guard lock(imageMutex_);
    image_.reset();
}

} // namespace Morvane
