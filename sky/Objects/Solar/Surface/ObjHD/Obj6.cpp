/*
 * Keeps a globe's cube-face tiles matched to what the viewer sees. Update starts the UpdateObjects
 * routine, which takes the layers one at a time: the faces prepare their vertices, sort their
 * tiles into the two visibility lists, and those lists are merged into drawTiles, from which
 * ReplaceTiles requests and removes tiles. The lists and the set are shared by all layers, so one
 * layer's work has to end before the next begins. Init has to come before AddLayer, which hands
 * the viewer and mesh level on to the new layer and its faces.
 */
#include "sky/Objects/Solar/Surface/ObjHD/Obj6.h"

#include "common/AssetLocations.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Solar/Surface/ObjHD/Obj6Layer.h"
#include "sky/Objects/Solar/Surface/ObjHD/ObjTile.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <tuple>

namespace Morvane::Sky {

namespace {

// Null faces stay in the result, so a position here is still the face's index in objArray;
// ReplaceTiles looks faces up by that index.
std::vector<Obj*> FacesOf(const Obj6Layer* layer) {
    std::vector<Obj*> faces;
    if (!layer) return faces;
    for (const Engine::Ref<Obj>& face : layer->objArray) faces.push_back(face.get());
    return faces;
}

Obj* FaceAt(const Obj6Layer* layer, size_t k) {
    return layer && k < layer->objArray.size() ? layer->objArray[k].get() : nullptr;
}

} // namespace

// AddLayer pairs entry k with objArray[k], so the order fixes each face's number. The first four
// faces turn about the up axis, the last two about the right axis.
const std::vector<Obj6::FaceSpec>& Obj6::Faces() {
    static const std::vector<FaceSpec> faces = {
        {"zm", Engine::Quaternion::identity()},
        {"xp", Engine::Quaternion::AngleAxis(-90, Engine::Vector3::up())},
        {"zp", Engine::Quaternion::AngleAxis(180, Engine::Vector3::up())},
        {"xm", Engine::Quaternion::AngleAxis(90, Engine::Vector3::up())},
        {"yp", Engine::Quaternion::AngleAxis(90, Engine::Vector3::right())},
        {"ym", Engine::Quaternion::AngleAxis(-90, Engine::Vector3::right())},
    };
    return faces;
}

std::optional<std::string> Obj6::PackFolder(const std::string& storage, const std::string& bodyName) {
    std::string name = bodyName;
    // The first letter is raised, so "moon" gives the folder "Moon". The cast to unsigned char is
    // needed because toupper is undefined for negative char values.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return Paths::SafeJoin(storage, name);
}

std::string Obj6::StorageFolder() {
    const std::string folder = Paths::PersistentDataPath() + "/Storage";
    std::error_code ec;
    // With ec passed in, a failure to create the folder does not throw, and the path is returned
    // either way.
    std::filesystem::create_directories(folder, ec);
    return folder;
}

void Obj6::Init(const std::string& bodyName, int maxTexLevel, int maxMeshLevel, IViewer* viewer) {
    sceneObject()->SetName("HiSurface");
    _maxTexLevel = maxTexLevel;
    _maxMeshLevel = maxMeshLevel;
    _viewer = viewer;
    // The limiter starts at the texture maximum, so it holds nothing back until SetDrawLevelLimit
    // lowers it.
    commonDrawLevelLimiter = maxTexLevel;
    auto folder = PackFolder(StorageFolder(), bodyName);
    // A desktop build ships the packs it cut among its streaming assets; a downloaded pack goes first.
    if (folder && !std::filesystem::exists(*folder + ".index"))
        for (const std::string& assets :
             {Paths::StreamingAssetsPath(), AssetLocations::GeneratedStreamingAssetsPath()}) {
            const auto shipped = PackFolder(assets + "/Storage", bodyName);
            // An empty root is refused because it would turn into the absolute path "/Storage". If
            // neither root has the index, folder keeps pointing into the storage folder.
            if (!assets.empty() && shipped && std::filesystem::exists(*shipped + ".index")) {
                folder = shipped;
                break;
            }
        }
    if (!folder) Engine::Debug::LogError("Obj6.Init: no tile pack folder for the body name \"" + bodyName + "\"");
    dirName = folder.value_or("");
}

int Obj6::AddLayer(const std::vector<std::string>& texTypes, const std::string& shaderName,
                   const std::string& layerName) {
    Engine::SceneObject* node = Engine::SceneObject::Create(layerName, sceneObject());
    Obj6Layer* layer = node->AddComponent<Obj6Layer>();
    // Init makes the faces and the tile manager, so it has to run before the manager is named and
    // the faces are set up below.
    layer->Init(_viewer);
    layer->texType = texTypes;
    layer->shaderString = shaderName;
    layer->sh = Engine::Shader::Find(shaderName);
    layer->tileManager->name = layerName;
    // The layer is listed before its faces are set up, so GetTileForLayer can already find it
    // under its number.
    layers.emplace_back(layer);
    const int number = static_cast<int>(layers.size()) - 1;
    // Cloud layers are 0.5 % larger than the others, which keeps their shell above the ground
    // instead of in the same surface.
    const float radius = layerName.find("Clouds") != std::string::npos ? 1.005f : 1.0f;
    const auto& faces = Faces();
    for (size_t k = 0; k < faces.size(); ++k)
        layer->objArray[k]->Init(this, number, faces[k].name, _maxMeshLevel, radius, faces[k].rotation);
    return number;
}

void Obj6::SetCommonDrawLayer(int target) {
    // The smallest of the three wins: target 6 with a maximum of 4 and a limiter of 3 gives 3.
    commonDrawLevel = std::min({target, _maxTexLevel, commonDrawLevelLimiter});
}

void Obj6::SetLightPos(Engine::Vector4 v) {
    lightPos = v;
    LightUpdate();
}

void Obj6::SetLightDir(Engine::Vector4 v) {
    lightDir = v;
    LightUpdate();
}

void Obj6::LightUpdate() {
    for (const auto& layer : layers)
        for (Obj* face : FacesOf(layer.get()))
            if (face) face->LightUpdate();
}

void Obj6::SetShadow(float v) {
    if (v == shadow) return;
    shadow = v;
    // The shader gets the intensity and its complement: 0.25 is sent as (0.25, 0.75, 0, 0).
    Engine::Shader::SetGlobalVector("_ShadowIntensityHD", Engine::Vector4(v, 1 - v, 0, 0));
}

void Obj6::SetColorForLayer(int layer, Engine::Color color) {
    if (layer < 0 || layer >= static_cast<int>(layers.size()) || !layers[size_t(layer)]) return;
    layers[size_t(layer)]->SetColor(color);
}

void Obj6::SetAngleRotForLayer(float degrees, int layer) {
    if (layer < 0 || layer >= static_cast<int>(layers.size()) || !layers[size_t(layer)]) return;
    layers[size_t(layer)]->AngleRot(degrees);
}

void Obj6::ShouldRender(bool on) {
    for (const auto& layer : layers)
        for (Obj* face : FacesOf(layer.get()))
            if (face) face->MeshRendererActive(on);
}

void Obj6::UpdateBounds(const Engine::Bounds& bounds) {
    for (const auto& layer : layers)
        for (Obj* face : FacesOf(layer.get()))
            if (face) face->UpdateBounds(bounds);
}

// One missing or unready face in any layer makes the whole globe unready, and so does having no
// layers.
bool Obj6::IsReady() const {
    if (layers.empty()) return false;
    for (const auto& layer : layers) {
        if (!layer) return false;
        for (Obj* face : FacesOf(layer.get()))
            if (!face || !face->ObjReady()) return false;
    }
    return true;
}

ObjTile* Obj6::GetTileForLayer(int layer) {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return nullptr;
    Obj6Layer* l = layers[size_t(layer)].get();
    if (!l || !l->tileManager) return nullptr;
    ObjTile* tile = l->tileManager->Activate();
    // A reused tile keeps its material. A new one needs it before ObjTile::Init, which sets
    // scales, offsets and colour only when a material exists.
    if (!tile->mat) tile->mat = std::make_shared<Engine::Material>(l->sh);
    return tile;
}

void Obj6::TileRemoved(ObjTile* tile, int layer) {
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return;
    Obj6Layer* l = layers[size_t(layer)].get();
    if (l && l->tileManager) l->tileManager->Deactivate(tile);
}

// Lifts each visible tile until it is no finer than drawLevel. The loop works on copies, so the
// lists stay as they were, and the set keeps one entry where several tiles lift to the same
// ancestor.
void Obj6::CollectDrawTiles(int drawLevel) {
    for (const auto* list : {&totalVisibleTiles, &partlyVisibleTiles})
        for (Obj::SimpleTile tile : *list) {
            while (tile.level > drawLevel) tile.LevelUp();
            drawTiles.insert(tile);
        }
}

// Works as mark and sweep: every tile is marked inactive, the wanted ones are fetched through
// GetTile, and those still inactive afterwards are removed.
void Obj6::ReplaceTiles(const std::vector<Obj*>& faces) {
    // The level 0 tile of each face is always wanted, so a face out of sight keeps its coarsest
    // tile.
    for (size_t k = 0; k < faces.size(); ++k) drawTiles.insert({0, 0, 0, static_cast<int>(k)});
    for (Obj* face : faces)
        if (face)
            for (ObjTile* tile : face->tileList) tile->active = false;
    // Coarse first, so the request queue asks for parents before their children.
    std::vector<Obj::SimpleTile> wanted(drawTiles.begin(), drawTiles.end());
    // The set has no fixed order of its own; comparing the whole key makes the request order
    // repeatable.
    std::sort(wanted.begin(), wanted.end(), [](const Obj::SimpleTile& a, const Obj::SimpleTile& b) {
        return std::tie(a.level, a.objIndex, a.x, a.y) < std::tie(b.level, b.objIndex, b.x, b.y);
    });
    for (const Obj::SimpleTile& t : wanted)
        if (t.objIndex >= 0 && t.objIndex < static_cast<int>(faces.size()) && faces[size_t(t.objIndex)])
            faces[size_t(t.objIndex)]->GetTile(t.x, t.y, t.level);
    for (Obj* face : faces) {
        if (!face) continue;
        for (auto it = face->tileList.rbegin(); it != face->tileList.rend(); ++it)
            if (!(*it)->active) face->RemoveTile(*it);
    }
    // The set is shared by the layers, so leftovers would be drawn for the next one too.
    drawTiles.clear();
}

// Does in one call what UpdateObjects spreads over two frames, using the visibility lists as they
// stand.
void Obj6::MakeDrawTiles(const std::vector<Obj*>& faces, int drawLevel) {
    CollectDrawTiles(drawLevel);
    ReplaceTiles(faces);
}

Engine::Routine Obj6::UpdateObjects() {
    objectsUpdating = true;
    // Pass after pass, each starting in the frame the last one ended.
    while (hasCamera) {
        if (_viewer) {
            // The view is sampled once per pass, so every layer of that pass is refined for the
            // same camera. Without a viewer the last values stay.
            camPos = _viewer->Position();
            camForward = _viewer->Rotation() * MathLib::Vector3D(0, 0, 1);
            // A point one unit ahead of the camera; the sum is made first and only then narrowed
            // to float.
            const MathLib::Vector3D c = camPos + camForward;
            cameraCenterView =
                Engine::Vector3(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.z));
        }
        // With no layers the loop below never waits, so without this the routine would spin
        // without giving the frame back.
        if (layers.empty()) co_await Engine::NextFrame;
        for (size_t l = 0; l < layers.size(); ++l) {
            totalVisibleTiles.clear();
            partlyVisibleTiles.clear();
            for (size_t k = 0; k < 6; ++k) {
                // A missing face is skipped but still costs its frame. The waits add up to 6 + 6 +
                // 1 + 1 + 6 + 1 = 21, which kFramesPerLayerPass must match.
                if (Obj* face = FaceAt(layers[l].get(), k)) face->PrepareVertex();
                co_await Engine::NextFrame;
            }
            for (size_t k = 0; k < 6; ++k) {
                if (Obj* face = FaceAt(layers[l].get(), k))
                    face->PrepareVisibilityLists(static_cast<int>(k), commonDrawLevel);
                co_await Engine::NextFrame;
            }
            // The draw level is read again because it may have changed during the frames since the
            // lists were made; tiles now too fine are lifted here.
            CollectDrawTiles(commonDrawLevel);
            co_await Engine::NextFrame;
            ReplaceTiles(FacesOf(layers[l].get()));
            co_await Engine::NextFrame;
            for (size_t k = 0; k < 6; ++k) {
                if (Obj* face = FaceAt(layers[l].get(), k)) face->FixUpdate();
                co_await Engine::NextFrame;
            }
            co_await Engine::NextFrame;
        }
        ++passesDone_;
    }
    // hasCamera is tested only between passes, so a pass under way is finished first. Clearing the
    // flag lets Update start a new routine later.
    objectsUpdating = false;
}

void Obj6::Update() {
    if (hasCamera && !objectsUpdating) StartRoutine("UpdateObjects", UpdateObjects());
}

void Obj6::OnDisable() {
    // While this flag is set Update starts no routine, so it is cleared here for the next time the
    // component runs.
    objectsUpdating = false;
    for (const auto& layer : layers)
        for (Obj* face : FacesOf(layer.get()))
            if (face) face->CleanData();
}

} // namespace Morvane::Sky
