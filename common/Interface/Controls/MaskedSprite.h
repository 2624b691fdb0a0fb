#pragma once
#include <memory>
#include <vector>

#include "common/Interface/Controls/Sprite9.h"

namespace Morvane::Interface {

// A nine-slice sprite that also maps a nine-slice mask ("_MaskTex") with
// borders of its own; without a mask property it draws as a plain nine-slice.
class MaskedSprite : public Sprite9 {
public:
    float mask_uv_left = 0, mask_uv_top = 0, mask_uv_width = 0, mask_uv_height = 0;
    Engine::Vector2 mask_uv_size;
    float MaskBorderLeft = 0, MaskBorderRight = 0, MaskBorderTop = 0, MaskBorderBottom = 0;

    void UpdateMesh() override;
    void SetMaskTexture(std::shared_ptr<Engine::Texture2D> texture);
    Engine::Vector2 ScaledUVMaskSize();
    void UpdateMasked();

    // The 150 indices of the 6 by 6 grid.
    static const std::vector<int>& Triangles();
};

} // namespace Morvane::Interface
