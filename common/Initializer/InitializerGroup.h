#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace Engine {
class Template;
}

namespace Morvane {

// One ordered step of start-up: class names to create, then templates to
// instantiate. Stored as JSON: {"Classes": [...], "Templates": [...]} with
// template paths under the packaged resources.
class InitializerGroup {
public:
    std::vector<std::string> Classes;
    std::vector<std::shared_ptr<const Engine::Template>> Templates;

    // A missing template path stays as an empty entry (skipped at start-up)
    // after a log line naming it.
    static std::shared_ptr<InitializerGroup> FromJson(const nlohmann::json& json, std::string_view sourceName);
    // From the packaged resources ("Initializer/CoreGroup"); none when missing.
    static std::shared_ptr<InitializerGroup> Load(std::string_view path);
};

} // namespace Morvane
