/*
 * Stands in for the sky scene that deep-sky scene objects query, and builds objects and nodes for
 * the tests. Answers come from public fields that a test may change between frames; the visibility
 * and size queries also count their calls per object. Loads are not carried out: the callback is
 * stored under the asset name, or in a list for volumes, and runs when the test delivers it, so
 * the test decides the order and moment of arrival. Objects are keyed by address, so a test must
 * use the same instance it handed to the scene.
 */
#pragma once
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/DSO/DeepSpaceSceneObject.h"
#include "sky/Objects/DSO/IDSOInfoProvider.h"
#include "sky/Objects/DSO/IDeepSkyContext.h"
#include "sky/Utils/SkyUtils.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace TestSupport {

// A sky scene for the deep-sky layer: sizes, visibility and busy objects set
// by the test, loads held until the test delivers them.
class FakeDeepSkyContext : public Morvane::Sky::IDeepSkyContext {
public:
    using SkyObject = Morvane::Sky::SkyObject;
    struct Calls {
        int fast = 0, visible = 0, pixel = 0;
    };

    double jd = 2461000.5;
    bool infoMode = false;
    float fade = 1.0f;
    std::set<const SkyObject*> busy;
    std::map<const SkyObject*, double> pixelSize;
    // The two sets are independent: an object in offScreen alone still passes IsVisible.
    std::set<const SkyObject*> offScreen, hiddenExactly;
    std::map<const SkyObject*, Calls> calls;
    // Not owned; the test keeps the provider alive while frames run.
    const Morvane::Sky::IDSOInfoProvider* provider = nullptr;
    double fov = 30.0;
    // The lowest quality at which the tomography tests get a volume; 0 and 1 never set one up.
    int quality = 2;
    std::map<std::string, Loaded<Engine::Texture>> textureLoads;
    std::map<std::string, Loaded<Engine::Mesh>> meshLoads;
    struct VolumeLoad {
        std::string mesh, shader, material, texture;
        std::function<void(std::shared_ptr<Engine::Mesh>, std::shared_ptr<Engine::Material>)> done;
    };
    // Kept in request order with repeats, so a test can count requests and answer the latest.
    std::vector<VolumeLoad> volumeLoads;

    double Jd() const override { return jd; }
    bool IsInfoMode() const override { return infoMode; }
    float InfoFade() const override { return fade; }
    bool IsBusy(const SkyObject& o) const override { return busy.count(&o) > 0; }
    std::string MainTag(const SkyObject& o) const override { return "NGC" + std::to_string(o.id()); }
    const Morvane::Sky::IDSOInfoProvider* InfoProvider() const override { return provider; }
    // A fixed point on the z axis; with the unrotated AstroToScene the scene direction is (0, 0,
    // 1), which the placement tests expect.
    Morvane::MathLib::Vector3D Position(SkyObject&, double) override { return {0, 0, 5}; }
    bool GetFastVisibility(SkyObject& o, double) override {
        ++calls[&o].fast;
        return offScreen.count(&o) == 0;
    }
    bool IsVisible(SkyObject& o, double) override {
        ++calls[&o].visible;
        return hiddenExactly.count(&o) == 0;
    }
    double PixelSize(SkyObject& o, double) override {
        ++calls[&o].pixel;
        // find rather than operator[], so that asking does not add an entry; an object with no set
        // size measures 0.
        auto it = pixelSize.find(&o);
        return it == pixelSize.end() ? 0.0 : it->second;
    }
    Engine::Vector3 AstroToScene(const Morvane::MathLib::Vector3D& d, bool) const override {
        return Engine::Vector3(d);
    }
    Engine::Quaternion AstroToScene(const Morvane::MathLib::QuaternionD& q, bool) const override {
        return Engine::Quaternion(static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
                                  static_cast<float>(q.w));
    }
    Morvane::MathLib::QuaternionD ViewerRotation() const override { return Morvane::MathLib::QuaternionD::identity(); }
    // The point-size test repeats 1000, 0.5 and the pixel scale of 1 as literals, so changing one
    // here means changing it there.
    double ViewerHeight() const override { return 1000; }
    double ViewerTan() const override { return 0.5; }
    double UniversalFieldOfView() const override { return fov; }
    float PixelScale() const override { return 1.0f; }
    void UpdateMatrix(Engine::Matrix4x4& out, const Engine::Matrix4x4& m, double, double) const override { out = m; }
    bool ProjectionHighQuality() const override { return false; }
    Engine::Color ObjectColor() const override { return Engine::Color(0.5f, 0.6f, 0.7f, 1.0f); }
    float MinStarRadius() const override { return 0.25f; }
    int Quality() const override { return quality; }
    std::shared_ptr<Morvane::ICancelable> LoadTexture(const std::string& asset, Loaded<Engine::Texture> done) override {
        textureLoads[asset] = std::move(done);
        // No handle to cancel with: a request stays deliverable whatever the caller does later.
        return nullptr;
    }
    std::shared_ptr<Morvane::ICancelable> LoadMesh(const std::string& asset, Loaded<Engine::Mesh> done) override {
        meshLoads[asset] = std::move(done);
        return nullptr;
    }
    std::shared_ptr<Morvane::ICancelable> LoadMeshAndMaterial(
        const std::string& mesh, const std::string& shader, const std::string& material, const std::string& texture,
        std::function<void(std::shared_ptr<Engine::Mesh>, std::shared_ptr<Engine::Material>)> done) override {
        volumeLoads.push_back({mesh, shader, material, texture, std::move(done)});
        return nullptr;
    }

    void DeliverTexture(const std::string& asset) {
        auto it = textureLoads.find(asset);
        // A name nobody requested is ignored, so a misspelt asset shows up only in the checks that
        // follow.
        if (it == textureLoads.end()) return;
        // Moved out and erased before the call, because the callback may request the same asset
        // again and a later erase would drop that new request.
        auto done = std::move(it->second);
        textureLoads.erase(it);
        done(std::make_shared<Engine::Texture2D>(2, 2));
    }
};

// A deep-sky object of a given id and size (arcminutes).
inline std::shared_ptr<Morvane::Sky::DeepSpaceObject> MakeDso(int id, double majorArcmin = 60) {
    auto o = std::make_shared<Morvane::Sky::DeepSpaceObject>();
    o->id(id);
    o->MajorSize = majorArcmin;
    return o;
}

// A scene object of kind T on a node with its own renderer and a point child, as the templates build it.
template <class T>
T* BuildDeepSkyNode(const std::shared_ptr<Morvane::Sky::DeepSpaceObject>& dso,
                    const std::shared_ptr<FakeDeepSkyContext>& context, bool ownRenderer = true) {
    auto* node = Engine::SceneObject::Create("dso");
    // A fresh material per call, so body and point colours can be read apart.
    auto material = [] { return std::make_shared<Engine::Material>(std::shared_ptr<Engine::Shader>()); };
    if (ownRenderer) node->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material());
    auto* filter = node->AddComponent<Engine::MeshFilter>();
    auto* point = Engine::SceneObject::Create("Point", node);
    point->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material());
    auto* scene = node->AddComponent<T>();
    scene->point = point;
    // Only kinds that have a meshFilter member get one; the others compile without the assignment.
    if constexpr (requires { scene->meshFilter; }) scene->meshFilter = filter;
    scene->Context = context;
    scene->MainTag = context->MainTag(*dso);
    // Last, so context and tag are in place before the object is attached.
    scene->SetSkyObject(dso);
    return scene;
}

} // namespace TestSupport
