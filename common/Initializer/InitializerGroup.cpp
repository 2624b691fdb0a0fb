/*
 * Builds start-up groups from JSON, either given directly or loaded by path. Load yields none when
 * the resource is missing, while FromJson yields a group even when the JSON is not an object, and
 * leaves a list empty when its key is absent or not an array.
 */
#include "common/Initializer/InitializerGroup.h"

#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Template.h"

namespace Morvane {

std::shared_ptr<InitializerGroup> InitializerGroup::FromJson(const nlohmann::json& json, std::string_view sourceName) {
    auto group = std::make_shared<InitializerGroup>();
    if (!json.is_object()) {
        Engine::Debug::LogError("InitializerGroup.FromJson: " + std::string(sourceName) + " is not an object");
        return group;
    }
    if (auto it = json.find("Classes"); it != json.end() && it->is_array()) {
        // A non-string keeps its place as an empty name, which start-up skips: ["A", 5, "B"]
        // becomes "A", "", "B".
        for (auto& c : *it) group->Classes.push_back(c.is_string() ? c.get<std::string>() : std::string());
    }
    if (auto it = json.find("Templates"); it != json.end() && it->is_array()) {
        for (auto& t : *it) {
            std::shared_ptr<const Engine::Template> loaded;
            // Only strings are looked up; other values become empty entries without a log line.
            if (t.is_string()) {
                loaded = Engine::Template::Load(t.get<std::string>());
                if (!loaded)
                    Engine::Debug::LogError("InitializerGroup.FromJson: " + std::string(sourceName) + ": template '" +
                                            t.get<std::string>() + "' not found");
            }
            group->Templates.push_back(std::move(loaded));
        }
    }
    return group;
}

std::shared_ptr<InitializerGroup> InitializerGroup::Load(std::string_view path) {
    auto json = Engine::Resources::LoadJson(path);
    if (!json) return nullptr;
    return FromJson(*json, path);
}

} // namespace Morvane
