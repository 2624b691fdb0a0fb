/*
 * Fetches pictures by URL into textures and builds mip-mapped textures from numbered built-in
 * images. LoadTextureDirect puts a request in actions_; the component's Update takes the whole
 * list and hands each request to Download, which reads a local file or sends an HTTP request and
 * then calls the completion. LoadMipMapedTexture works apart from this queue and returns its
 * texture at once.
 */
#include "common/TextureLoading/TextureLoader.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "common/Utils/Dispatcher.h"
#include "platform/Core/Debug.h"
#include "platform/Http/Http.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/SceneObject.h"

namespace Morvane {
namespace {

// Hidden from the hierarchy and the inspector, not editable.
constexpr int kHiddenObjectFlags = 11;

Engine::Ref<TextureLoader>& Instance() {
    static Engine::Ref<TextureLoader> instance;
    return instance;
}

} // namespace

void TextureLoader::LoadTextureDirect(const std::string& url, Completion complete) {
    auto& instance = Instance();
    if (!instance) {
        auto* object = Engine::SceneObject::Create("[TextureLoader]");
        object->SetHideFlags(kHiddenObjectFlags);
        instance = object->AddComponent<TextureLoader>();
    }
    // The lock belongs to the component, so it can be taken once the component exists.
    std::lock_guard lock(instance->actionsLock_);
    instance->actions_.push_back({url, {}, std::move(complete)});
}

void TextureLoader::Update() {
    std::vector<PathObject> started;
    {
        std::lock_guard lock(actionsLock_);
        // Swapping empties the shared list in one step and lets the downloads start without the
        // lock; a request added meanwhile waits for the next Update.
        started.swap(actions_);
    }
    for (auto& action : started) Download(action.path, std::move(action.complete));
}

void TextureLoader::Download(const std::string& url, Completion complete) {
    // The HTTP layer speaks http and https only; a local picture is read here,
    // and delivered in a later turn like a downloaded one.
    static const std::string kFileScheme = "file://";
    if (url.rfind(kFileScheme, 0) == 0) {
        std::ifstream in(url.substr(kFileScheme.size()), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto texture = std::make_shared<Engine::Texture2D>(4, 4, Engine::TextureFormat::RGB24, false);
        if (!in.good() && !in.eof()) bytes.clear();
        // A missing or empty file gives no bytes and ends as a null texture, which is still
        // delivered to the completion.
        if (bytes.empty() || !texture->LoadImage(bytes)) texture.reset();
        Dispatcher::Add([complete, texture] {
            if (complete) complete(texture);
        });
        return;
    }
    auto operation = Engine::Http::Send(std::make_shared<Engine::HttpRequest>(url));
    // Holding the operation in its own callback keeps the response alive until it has been read.
    operation->OnCompleted([operation, complete](Engine::AsyncOperation&) {
        std::shared_ptr<Engine::Texture2D> texture;
        const auto& response = operation->response();
        if (response.error.empty()) {
            texture = std::make_shared<Engine::Texture2D>(4, 4, Engine::TextureFormat::RGB24, false);
            std::vector<uint8_t> bytes(response.body.begin(), response.body.end());
            if (!texture->LoadImage(bytes)) texture.reset();
        }
        if (complete) complete(texture);
    });
}

std::shared_ptr<Engine::Texture2D> TextureLoader::LoadMipMapedTexture(const std::string& prefix) {
    std::vector<std::shared_ptr<Engine::Texture2D>> images;
    for (int i = 0;; ++i) {
        auto image = Engine::Resources::Load<Engine::Texture2D>(prefix + std::to_string(i));
        // The first missing number ends the series: with 0, 1 and 3 present, image 3 is not
        // loaded.
        if (!image) break;
        images.push_back(std::move(image));
    }
    if (images.empty()) {
        Engine::Debug::LogError("TextureLoader.LoadMipMapedTexture: no image under " + prefix);
        return nullptr;
    }
    const auto& full = images.back();
    auto texture =
        std::make_shared<Engine::Texture2D>(full->width(), full->height(), Engine::TextureFormat::RGBA32, true);
    // With images of 64, 128 and 256 pixels a side, the 256 texture has nine levels and the first
    // three are filled, from images 2, 1 and 0. The smaller count also stops a longer series from
    // going past the last level.
    int levels = std::min(static_cast<int>(images.size()), texture->mipmapCount());
    for (int level = 0; level < levels; ++level) {
        const auto& image = images[images.size() - 1 - static_cast<std::size_t>(level)];
        if (!texture->SetPixels32(image->GetPixels32(), level))
            Engine::Debug::LogError("TextureLoader.LoadMipMapedTexture: " + prefix +
                                    std::to_string(images.size() - 1 - static_cast<std::size_t>(level)) +
                                    " does not fit level " + std::to_string(level));
    }
    texture->filterMode = Engine::FilterMode::Trilinear;
    texture->Apply(false, false);
    std::size_t count = images.size();
    // Drops the references before the unloads; full points into this vector and is not valid from
    // here on.
    images.clear();
    for (std::size_t i = 0; i < count; ++i) Engine::Resources::UnloadAsset(prefix + std::to_string(i));
    return texture;
}

} // namespace Morvane
