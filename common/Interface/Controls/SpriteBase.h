#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Interface/Controls/Colored.h"
#include "platform/Core/Geometry/Rect.h"

namespace Engine {
class Material;
class Mesh;
class MeshFilter;
class MeshRenderer;
class Texture2D;
} // namespace Engine

namespace Morvane::Interface {

// A control that shows one rectangle of an atlas on a small mesh of its own.
// Atlas coordinates are pixels of the 1x texture from its top-left corner;
// materials and textures come in "@scale" variants chosen by the pixel scale.
// Changes that need the pixel scale wait for the next layout (dirty flags).
class SpriteBase : public Colored {
public:
    using GetFinalColor = std::function<Engine::Color()>;

    float uv_left = 0, uv_top = 0, uv_width = 0, uv_height = 0;
    Engine::Vector2 uv_size;
    std::shared_ptr<Engine::Material> material;
    std::shared_ptr<Engine::Texture2D> optionalTexture;
    std::string textureName, textureFolder;
    Engine::MeshFilter* meshFilter = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;
    float uvScale = 1;
    Engine::Vector2 prevWorldSize;
    Engine::Vector2 prevBaseSize;
    bool sharedMaterialAvailable = true;
    bool textureDirty = false, materialDirty = false;
    GetFinalColor GetSpriteFinalColorDelegate;

    void Awake() override;
    void OnLayout() override;

    virtual void UpdateColors();
    virtual Engine::Vector2 ScaledUVSize();
    virtual void UpdateMesh() = 0;

    // sync: true applies now, false at the next layout, none applies now only
    // with an explicit scale type. True when applied now.
    bool SetMaterial(std::shared_ptr<Engine::Material> m, std::optional<bool> sync = std::nullopt);
    bool SetMaterialSync(std::shared_ptr<Engine::Material> m);
    void SetMaterialAsync(std::shared_ptr<Engine::Material> m);
    bool SetTexture(std::shared_ptr<Engine::Texture2D> texture, std::optional<bool> sync = std::nullopt);
    bool SetTexture(const std::string& folder, const std::string& name);
    void SetTextureAsync(const std::string& folder, const std::string& name);
    void SetTextureAsync(std::shared_ptr<Engine::Texture2D> texture);
    bool SetTextureSync(std::shared_ptr<Engine::Texture2D> texture);
    bool SetTextureSync(const std::string& folder, const std::string& name);
    void CopyUV(const SpriteBase* sprite);
    void CheckMesh();
    std::shared_ptr<Engine::Material> ActualMaterial() const;
    Engine::Color ColorWithFinalAlpha() const;
    std::shared_ptr<Engine::Texture2D> OptionalTexture();
    std::shared_ptr<Engine::Texture2D> RealTex();
    Engine::Mesh* mesh() const;

    // The rectangle shown, in pixels of the loaded texture from its bottom-left
    // corner, and that texture: what texture-coordinate helpers read.
    Engine::Rect rect() const;
    std::shared_ptr<Engine::Texture2D> texture() const { return const_cast<SpriteBase*>(this)->RealTex(); }

    // The exact scale, else the smallest variant at or above it (below twice
    // the scale), else the largest variant below it; none without a variant.
    template <class T>
    static std::shared_ptr<T> AppropriateResource(const std::string& prefix, const std::string& folder,
                                                  float currentPixelScale, float& scale);
    // Swaps a resource named "...@1" for its variant at the pixel scale.
    template <class T>
    static std::shared_ptr<T> AppropriateResource(std::shared_ptr<T> origin, const std::string& folder,
                                                  float currentPixelScale, float& scale);
    static std::shared_ptr<Engine::Material> AppropriateInterfaceMaterial(std::shared_ptr<Engine::Material> origin,
                                                                          float currentPixelScale, float& scale);
    static std::shared_ptr<Engine::Texture2D> AppropriateInterfaceTexture(std::shared_ptr<Engine::Texture2D> origin,
                                                                          float currentPixelScale, float& scale);

protected:
    // Texture coordinates of a 1x atlas point from the top-left, for the scaled size (a, b).
    Engine::Vector2 UV(float x, float y, Engine::Vector2 ab) const {
        return {x * uvScale / ab.x, 1 - y * uvScale / ab.y};
    }
    // The mesh and the scaled size a builder works with; none when it must not build.
    Engine::Mesh* BuildTarget(Engine::Vector2& ab);
    // Writes a built mesh: the streams are replaced whole, the mesh emptied first
    // when its vertex count changes, bounds recomputed.
    static void ApplyMesh(Engine::Mesh& mesh, std::vector<Engine::Vector3> vertices, std::vector<Engine::Vector2> uv,
                          const std::vector<int>& triangles, std::vector<Engine::Vector2> uv2 = {});

private:
    Engine::Color DrawColor() const;
};

} // namespace Morvane::Interface

#include "common/Interface/Controls/SpriteBase.inl"
