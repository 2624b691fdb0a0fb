#pragma once
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "sky/Objects/Solar/Surface/ObjHD/HDImageLoader.h"

namespace Morvane::Sky {

class ObjTile;

// The image requests of one quadtree layer: first come, first served, one in
// flight at a time, the same path never queued twice. A finished request
// leaves the table, so a tile made later at that path asks again. Main thread
// only; the tiles must outlive the manager (they live in the layer's pool).
class ObjTextureManager {
public:
    struct ObjTextureRequest {
        ObjTile* owner = nullptr;
        int texType = 0;
    };

    explicit ObjTextureManager(std::shared_ptr<IImageLoaderImpl> impl = nullptr);
    ~ObjTextureManager();

    void Load(ObjTile& tile, int texType);
    void Skip(ObjTile& tile, int texType);
    void Stop();
    void Destroy();

    // For tests and the layer's readiness.
    const std::list<std::string>& queue() const { return queue_; }
    const std::optional<std::string>& currentPath() const { return currentPath_; }
    bool HasRequest(const std::string& path) const { return requests_.count(path) != 0; }
    HDImageLoader* imageLoader() const { return imageLoader_.get(); }

private:
    void NextRequest();
    void Completed(std::shared_ptr<Engine::Texture2D> texture);

    std::map<std::string, ObjTextureRequest> requests_;
    std::list<std::string> queue_;
    std::optional<std::string> currentPath_;
    std::unique_ptr<HDImageLoader> imageLoader_;
};

} // namespace Morvane::Sky
