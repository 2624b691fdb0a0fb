/*
 * Reads a picture's own placement from packaged JSON and feeds it to the inherited placement code.
 * LoadResources fills imageParams_, and SetTransform passes on whatever is there at the time of
 * the call.
 */
#include "app/Objects/DSO/NXDeepSpaceImageSceneObject.h"
#include "platform/Core/JsonReader.h"

#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/ComponentRegistry.h"

#include <nlohmann/json.hpp>

namespace Morvane::Noctilo {

void NXDeepSpaceImageSceneObject::RegisterComponentType() {
    Engine::ComponentRegistry::Register<NXDeepSpaceImageSceneObject>("Morvane.Noctilo.NXDeepSpaceImageSceneObject")
        .Inherit<Sky::DeepSpaceImageSceneObject>();
}

std::optional<Sky::DSOImageParams> NXDeepSpaceImageSceneObject::ParseImageParams(const std::string& text) {
    const auto json = Engine::JsonReader::ParseOrDiscarded(text, "the picture placement");
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    Sky::DSOImageParams p;
    // A missing key or a value of another type takes the fallback: {"angle": "30", "scale": 2}
    // gives angle 0 and scale 2.
    auto number = [&](const char* key, float fallback) {
        auto it = json.find(key);
        return it != json.end() && it->is_number() ? it->get<float>() : fallback;
    };
    p.angle = number("angle", 0);
    p.scale = number("scale", 1);
    if (auto it = json.find("localPos");
        it != json.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number())
        p.localPos = MathLib::Vector3D((*it)[0].get<double>(), (*it)[1].get<double>(), 0);
    return p;
}

void NXDeepSpaceImageSceneObject::SetTransform() {
    // The pointer leads into imageParams_, so it holds only until that member is next assigned.
    SetTransform(imageParams_ ? &*imageParams_ : nullptr, FixedCameraLayer());
}

void NXDeepSpaceImageSceneObject::LoadResources() {
    DeepSpaceImageSceneObject::LoadResources();
    const std::string path = "Data/DSO/" + MainTag;
    // Having no file is the ordinary case and returns without a log; a file that is found but
    // gives no parameters is reported.
    if (Engine::Resources::Find(path).empty()) return;
    const auto text = Engine::Resources::LoadText(path);
    if (text) imageParams_ = ParseImageParams(*text);
    if (!imageParams_) Engine::Debug::LogError("NXDeepSpaceImageSceneObject.LoadResources: can't read " + path);
}

} // namespace Morvane::Noctilo
