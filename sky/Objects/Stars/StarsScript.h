#pragma once
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "sky/Objects/Stars/StarQuad.h"
#include "sky/Objects/Stars/StarsIndex.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class Mesh;
class Texture2D;
} // namespace Engine

namespace Morvane::Sky {

class StarMesh;

// The star field: the star buffers of the scene, the two-way map between star ids
// and slots (buffer x 16384 + index), the sizes and limits of the buffers from the
// star-brightness setting and the zoom, twinkling, and the stars appended at run
// time to the additional buffers (from `usualBuffers` on). A buffer never takes a
// star past its 16384 places: the slot has no room for it. Main thread only.
class StarsScript : public Engine::Component {
public:
    int usualBuffers = 9;
    std::vector<Engine::Ref<StarMesh>> stars;
    std::vector<std::shared_ptr<Engine::Mesh>> starMeshes;
    std::vector<int> starCounts;
    static Engine::Matrix4x4 mvp1;
    std::unordered_map<int, int> bufferMap;
    std::vector<int> indexMap;
    bool prevSupportStarTwinkle = false;
    float scaleFactor = 64.0f;
    float minMagnitude = 0.0f;
    float maxMagnitude = 6.0f;
    int layerFactor = 6;

    // In pixels: 4, 20 and 3 pixel scales of the large interface.
    static float MinRadius();
    static float MaxRadius();
    static float MinSelectionRadius();

    // Wires the buffers and reads the index (the object set is the app's
    // field to follow: the sky's stars folder sits below the object set).
    void Build(const std::vector<uint8_t>& indexBytes);
    // A field whose buffers came with it (from scene data) builds itself from
    // the packaged index "catalogs/StarsIndex".
    void Awake() override;
    static void RegisterComponentType();
    // Takes an index already read.
    void TakeIndex(StarsIndex index);

    virtual float RadiusScale(int bufferIndex, float magnitude, float scale);
    static float Limit(int bufferIndex, float magnitude, float scale);
    virtual void SetStarParameters(float magnitude, float scale);
    static float FirstShaderRadius(float radius);
    // The drawn radius in pixels of the star with this id and magnitude; 0 without slot.
    float StarVisualRadius(int starId, float magnitude) const;
    // The id at a slot, -1 when there is none.
    int StarIdAt(int buffer, int offset) const;
    // The magnitude drawn at a slot (from its buffer's mesh), none when empty.
    std::optional<float> MagnitudeAt(int buffer, int offset) const;

    // "StarsScript.AddStar: Not implemented" here; the app's subclass sizes the star.
    virtual void AddStar(const StarEntry& star);
    // Appends to an additional buffer; false when the star is not taken (known
    // already, no additional buffer there, or that buffer is full).
    bool AddStar(const StarEntry& star, float magnitudeScale);

    // The mip-mapped star sprites: "Textures/Stars/Main/" on buffers 0 and 1 and on
    // the first additional buffer (which holds coloured stars), "Textures/Stars/Second/"
    // on the others.
    void LoadTextures();
    // One trilinear texture whose levels are the images prefix + "0", "1", ...
    // (the last the largest); none when there is no image. Stands in for the
    // resource loader's mip-map loading until that is part of the sky.
    static std::shared_ptr<Engine::Texture2D> LoadMipMappedTexture(const std::string& prefix);

    // "TWINKLE_ON" or "TWINKLE_OFF" on the coloured buffers' materials.
    void UpdateStarTwinkle(bool on);
    // Whether the device twinkles stars (the visual-state hook; off when unset).
    std::function<bool()> SupportStarTwinkle;

    // First frame: the sprites and the twinkle state; then the twinkle state
    // again only when the setting changes.
    void Start() override;
    void Update() override;

private:
    float PixelScale() const;
};

} // namespace Morvane::Sky
