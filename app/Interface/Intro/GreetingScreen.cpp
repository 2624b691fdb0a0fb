/*
 * Turns a JSON asset of language codes and style numbers into a map and answers which greeting
 * style a language gets. A question goes through the cached map, which is loaded only while the
 * cache is empty. A missing, unparsable or invalid file is logged and leads to the default style.
 */
#include "app/Interface/Intro/GreetingScreen.h"

#include <exception>

#include "common/AssetLocations.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"
#include "platform/Core/Debug.h"
#include "platform/Core/JsonReader.h"

namespace Morvane::Noctilo {
namespace {

std::optional<std::map<std::string, GreetingScreenType>>& Stored() {
    static std::optional<std::map<std::string, GreetingScreenType>> config;
    return config;
}

GreetingScreenType ToType(const nlohmann::json& value) {
    // Only whole numbers naming a style convert; anything else is a broken file.
    if (!value.is_number_integer()) throw std::invalid_argument("not a whole number: " + value.dump());
    const auto n = value.get<long long>();
    // The range is checked on the wide integer before the cast, so 3 or -1 throws instead of
    // becoming an enum value without a name.
    if (n < 0 || n > 2) throw std::out_of_range("no greeting style " + std::to_string(n));
    return static_cast<GreetingScreenType>(n);
}

} // namespace

std::optional<std::map<std::string, GreetingScreenType>> GreetingScreen::ReadConfig() {
    const std::string path = AssetLocations::StreamingAssetsPath() + "/" + kFileName;
    auto text = Utils::LoadTextFromStreamingAssets(path);
    if (!text) {
        Engine::Debug::LogError("File not found: " + path);
        return std::nullopt;
    }
    try {
        auto json = Engine::JsonReader::Parse(*text, kFileName);
        if (!json || !json->is_object()) {
            Engine::Debug::LogError("File can not be loaded: " + path);
            return std::nullopt;
        }
        std::map<std::string, GreetingScreenType> config;
        // One bad value throws out of the loop and discards the whole map, so valid entries beside
        // it also fall back to the default.
        for (auto it = json->begin(); it != json->end(); ++it) config[it.key()] = ToType(it.value());
        return config;
    } catch (const std::exception& e) {
        Engine::Debug::LogException(std::string("GreetingScreen.ReadConfig: ") + e.what());
        return std::nullopt;
    }
}

const std::optional<std::map<std::string, GreetingScreenType>>& GreetingScreen::Config() {
    // An object without entries still counts as read: the optional then holds an empty map and is
    // not loaded again.
    if (!Stored()) Stored() = ReadConfig();
    return Stored();
}

GreetingScreenType GreetingScreen::TypeFor(const std::string& language) {
    const auto& config = Config();
    if (!config) return DefaultGreetingScreenType;
    auto it = config->find(language);
    return it == config->end() ? DefaultGreetingScreenType : it->second;
}

GreetingScreenType GreetingScreen::CurrentType() { return TypeFor(Localization::activeLanguage()); }

void GreetingScreen::ResetForTests() { Stored().reset(); }

} // namespace Morvane::Noctilo
