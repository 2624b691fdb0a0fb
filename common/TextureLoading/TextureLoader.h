#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/Component.h"

namespace Morvane {

// Pictures that are not level-of-detail resources: downloads by URL, started
// from a hidden component in the frame after the request, and mip-mapped
// textures built from a numbered series of built-in images. Main thread,
// except that requests may be queued from any thread.
class TextureLoader : public Engine::Component {
public:
    using Completion = std::function<void(std::shared_ptr<Engine::Texture2D>)>;

    // The picture at the URL as a texture, or null on failure; later, on the
    // main thread. The first call makes the hidden "[TextureLoader]" object.
    static void LoadTextureDirect(const std::string& url, Completion complete);

    // One mip-mapped texture from the built-in images prefix + "0", "1", ...
    // (each twice the size of the one before): the last image is level 0,
    // the one before level 1, and so on; smaller levels stay as made. The
    // images are unloaded again. Null, with a log line, when there is none.
    static std::shared_ptr<Engine::Texture2D> LoadMipMapedTexture(const std::string& prefix);

    void Update() override;

private:
    struct PathObject {
        std::string path;
        std::string name;
        Completion complete;
    };
    static void Download(const std::string& url, Completion complete);

    std::mutex actionsLock_;
    std::vector<PathObject> actions_;
};

} // namespace Morvane
