#include "common/Interface/Menu/Core/JsonMenuDescription.h"
#include "platform/Core/JsonReader.h"

#include "common/Utils.h"
#include "platform/Core/Debug.h"

namespace Morvane::Interface::Menu {

JsonMenuDescription::JsonMenuDescription(const std::string& path) {
    Parse(Utils::LoadTextFromStreamingAssets(path), path);
}

JsonMenuDescription JsonMenuDescription::FromText(const std::optional<std::string>& text,
                                                  const std::string& sourceName) {
    JsonMenuDescription description;
    description.Parse(text, sourceName);
    return description;
}

void JsonMenuDescription::Parse(const std::optional<std::string>& text, const std::string& sourceName) {
    if (!text) {
        Engine::Debug::LogError("JsonMenuDescription.Read: cannot read " + sourceName);
        return;
    }
    auto parsed = Engine::JsonReader::ParseOrDiscarded<nlohmann::ordered_json>(*text, sourceName);
    if (parsed.is_discarded()) {
        Engine::Debug::LogError("JsonMenuDescription.Read: not valid JSON in " + sourceName);
        return;
    }
    if (!parsed.is_object()) {
        Engine::Debug::LogError("JsonMenuDescription.Read: the top level of " + sourceName + " is not an object");
        return;
    }
    djson_ = std::move(parsed);
}

} // namespace Morvane::Interface::Menu
