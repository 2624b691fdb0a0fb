#pragma once
#include "platform/Rendering/Bounds.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MaterialPropertyBlock.h"
#include "platform/Scene/Component.h"

#include <memory>
#include <vector>

namespace Engine {

class KeptPicture;

// What draws something: materials and ordering. Shared materials are used as
// they are; material()/materials() replace them by copies of this renderer's
// own on first use (named "<name> (Instance)"), as the engine does.
class Renderer : public Component {
public:
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return sharedMaterials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> m);
    std::shared_ptr<Material> sharedMaterial() const {
        return sharedMaterials_.empty() ? nullptr : sharedMaterials_[0];
    }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // This renderer's own copy of the first material.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> m) { SetSharedMaterials(std::move(m)); }

    int sortingOrder = 0;
    int sortingLayerID = 0;
    bool receiveShadows = true;
    int shadowCastingMode = 1;

    // Box around what is drawn, in world space.
    virtual Bounds bounds() const = 0;
    ~Renderer() override;
    // Set by the renderer when a camera saw it in the last frame.
    bool isVisible() const { return visible_; }
    void SetVisible(bool v);
    // Clears the mark of every renderer a camera saw, without walking the
    // scene: most nodes (inactive forms of bodies among them) are never seen.
    static void ClearAllVisible();

    // Renderers sharing one form a run whose picture a camera keeps (see KeptPicture).
    std::shared_ptr<KeptPicture> keptPicture;

    void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    const MaterialPropertyBlock& propertyBlock() const { return block_; }

private:
    std::shared_ptr<Material> OwnCopy(size_t index);

    std::vector<std::shared_ptr<Material>> sharedMaterials_;
    std::vector<bool> owned_;
    MaterialPropertyBlock block_;
    bool visible_ = false;
};

} // namespace Engine
