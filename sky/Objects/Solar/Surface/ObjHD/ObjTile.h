#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Material;
class Texture2D;
} // namespace Engine

namespace Morvane::Sky {

class Obj;

// One square of a cube face at one level: its material, one image slot per
// texture property of the layer, links to parent and children. Until its own
// image arrives it shows its part of the nearest ancestor's; images are shared
// down the tree by count and freed when the last tile lets go. Tiles are
// pooled per layer and reused. Main thread only.
class ObjTile {
public:
    using FreeTextureDelegate = std::function<void(const std::shared_ptr<Engine::Texture2D>&)>;

    // An image shared by the tile that loaded it and the descendants showing it.
    class Texture2DWithCounter {
    public:
        Texture2DWithCounter(std::shared_ptr<Engine::Texture2D> t, int level, FreeTextureDelegate free)
            : tex(std::move(t)), counter(1), level(level), freeDelegate(std::move(free)) {}
        void AddReference() { ++counter; }
        void RemoveReference();

        std::shared_ptr<Engine::Texture2D> tex;
        int counter = 0;
        int level = -1;
        FreeTextureDelegate freeDelegate;
    };
    using SharedImage = std::shared_ptr<Texture2DWithCounter>;

    void Init(int x, int y, int level, Obj* face, ObjTile* parent);
    std::string GetTexturePath(int texType) const;
    bool SetLoadedTextureIfNeeded(const std::string& path, int texType, std::shared_ptr<Engine::Texture2D> texture,
                                  FreeTextureDelegate release);
    void SetOwnTexture(std::shared_ptr<Engine::Texture2D> texture, int texType, FreeTextureDelegate release);
    void UpdateTextureFromParentTile(int texType);
    void UpdateChildrenTextures(int texType);
    // Lets go of every image, unlinks from the parent and removes the children.
    void CleanData();
    void SetActive(bool value);
    bool MaterialReady() const { return ownTexturesCounter == static_cast<int>(texList.size()); }
    std::string Description() const;

    int x = -1, y = -1;
    int tileIndex = 0;
    int level = -1;
    bool active = false;
    std::shared_ptr<Engine::Material> mat;
    std::vector<SharedImage> texList;
    int ownTexturesCounter = 0;
    ObjTile* parentTile = nullptr;
    std::array<ObjTile*, 4> childTileList{};
    Obj* parentObj = nullptr;

private:
    void ShowImage(int texType);
};

} // namespace Morvane::Sky
