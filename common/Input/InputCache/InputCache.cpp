#include "common/Input/InputCache/InputCache.h"
#include "platform/Core/JsonReader.h"

#include <nlohmann/json.hpp>

#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"

namespace Morvane::InputCapture {

using Json = nlohmann::ordered_json;

namespace {

Json Vec(Engine::Vector2 v) { return Json::array({v.x, v.y}); }
Json Vec(Engine::Vector3 v) { return Json::array({v.x, v.y, v.z}); }
Engine::Vector2 Vec2(const Json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }
Engine::Vector3 Vec3(const Json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()}; }

// JSON keys are texts; the numbered maps keep their numbers as text.
template <class V>
Json NumberKeyed(const std::map<int, V>& map) {
    Json out = Json::object();
    for (const auto& [k, v] : map) out[std::to_string(k)] = v;
    return out;
}
template <class V>
std::map<int, V> NumberKeyed(const Json& j) {
    std::map<int, V> out;
    for (const auto& [k, v] : j.items()) out[std::stoi(k)] = v.template get<V>();
    return out;
}

Json TouchJson(const TouchInfo& t) {
    return Json{{"Position", Vec(t.Position)},
                {"DeltaPosition", Vec(t.DeltaPosition)},
                {"DeltaTime", t.DeltaTime},
                {"Pressure", t.Pressure},
                {"MaximumPossiblePressure", t.MaximumPossiblePressure},
                {"Phase", t.Phase}};
}

TouchInfo TouchFrom(const Json& j) {
    TouchInfo t;
    t.Position = Vec2(j.at("Position"));
    t.DeltaPosition = Vec2(j.at("DeltaPosition"));
    t.DeltaTime = j.at("DeltaTime").get<float>();
    t.Pressure = j.at("Pressure").get<float>();
    t.MaximumPossiblePressure = j.at("MaximumPossiblePressure").get<float>();
    t.Phase = j.at("Phase").get<std::string>();
    return t;
}

Json FrameJson(const InputInfo& f) {
    Json touches = Json::object();
    for (const auto& [i, t] : f.Touches) touches[std::to_string(i)] = TouchJson(t);
    return Json{{"HideInterface", f.HideInterface},
                {"Time", f.Time},
                {"EditTextString", f.EditTextString ? Json(*f.EditTextString) : Json(nullptr)},
                {"CaptureScreenshot", f.CaptureScreenshot},
                {"TouchCount", f.TouchCount},
                {"AnyKeyDown", f.AnyKeyDown},
                {"AnyKey", f.AnyKey},
                {"MousePosition", Vec(f.MousePosition)},
                {"Axis", f.Axis},
                {"AxisRaws", f.AxisRaws},
                {"MouseButtons", NumberKeyed(f.MouseButtons)},
                {"Keys", NumberKeyed(f.Keys)},
                {"Touches", touches}};
}

InputInfo FrameFrom(const Json& j) {
    InputInfo f;
    f.HideInterface = j.at("HideInterface").get<bool>();
    f.Time = j.at("Time").get<float>();
    if (!j.at("EditTextString").is_null()) f.EditTextString = j.at("EditTextString").get<std::string>();
    f.CaptureScreenshot = j.at("CaptureScreenshot").get<bool>();
    f.TouchCount = j.at("TouchCount").get<int>();
    f.AnyKeyDown = j.at("AnyKeyDown").get<bool>();
    f.AnyKey = j.at("AnyKey").get<bool>();
    f.MousePosition = Vec3(j.at("MousePosition"));
    f.Axis = j.at("Axis").get<std::map<std::string, float>>();
    f.AxisRaws = j.at("AxisRaws").get<std::map<std::string, float>>();
    f.MouseButtons = NumberKeyed<bool>(j.at("MouseButtons"));
    f.Keys = NumberKeyed<bool>(j.at("Keys"));
    for (const auto& [k, v] : j.at("Touches").items()) f.Touches[std::stoi(k)] = TouchFrom(v);
    return f;
}

} // namespace

std::string InputCache::ToJson() const {
    Json frames = Json::array();
    for (const auto& f : Cache) frames.push_back(FrameJson(f));
    return Json{{"Cache", frames}}.dump();
}

std::optional<InputCache> InputCache::FromJson(const std::string& text) {
    try {
        Json j = Engine::JsonReader::ParseOrThrow<Json>(text, "the recording");
        InputCache cache;
        for (const auto& f : j.at("Cache")) cache.Cache.push_back(FrameFrom(f));
        return cache;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("InputCache.Load: not a recording: ") + e.what());
        return std::nullopt;
    }
}

bool InputCache::Save(const std::string& path) const {
    if (Utils::WriteAllTextSafe(path, ToJson())) return true;
    Engine::Debug::LogError("InputCache.Save: cannot write " + path);
    return false;
}

std::optional<InputCache> InputCache::Load(const std::string& path) {
    auto text = Utils::ReadAllTextSafe(path);
    if (!text) {
        Engine::Debug::LogError("InputCache.Load: cannot read " + path);
        return std::nullopt;
    }
    return FromJson(*text);
}

std::string InputCache::DefaultPath() {
    // Before the paths initializer has run, the platform's own cache folder.
    std::string folder = Paths::TemporaryCachePath();
    if (folder.empty()) folder = Engine::Application::temporaryCachePath();
    return folder + "/InputCache.json";
}

} // namespace Morvane::InputCapture
