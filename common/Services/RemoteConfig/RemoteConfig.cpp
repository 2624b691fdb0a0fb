/*
 * Holds one JSON document of tunable values, kept as a working copy on disk and parsed in memory,
 * and answers typed reads from it. Init attaches to the data provider, loads the working copy and
 * then lets the provider's document replace it; a later fetch tagged "config" takes the same way
 * through the file back into memory. A read looks first for a value forced by a deep link, then
 * for the variant whose index is stored in the player preferences, and draws one only when none is
 * stored. The typed getters start from Value and differ in how they convert its result.
 */
#include "common/Services/RemoteConfig/RemoteConfig.h"
#include "platform/Core/JsonReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <random>
#include <regex>

#include "common/Analytics/Analytics.h"
#include "common/Initializer/Contracts/RemoteConfigLocator.h"
#include "common/Network/LogRedaction.h"
#include "common/OpenURLManager.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "platform/Core/Debug.h"

namespace Morvane::Service {
namespace fs = std::filesystem;
namespace {

// One holder shared by SetRandomSource and Draw; while it is empty, Draw uses its own generator.
std::function<float(float)>& RandomSource() {
    static std::function<float(float)> source;
    return source;
}

float Draw(float max) {
    if (RandomSource()) return RandomSource()(max);
    // The distribution excludes its upper bound, so the bound is moved to the next float above max
    // to make max itself reachable. It also keeps the range from being empty when max is 0.
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<float>(0.0f, std::nextafter(max, max + 1.0f))(engine);
}

std::string Lower(std::string s) {
    // The cast matters for bytes above 127: where char is signed they would reach tolower as
    // negative numbers, which is undefined.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Text counts only when all of it is a number: "0.5" gives 0.5, while "0.5x" stops after three of
// four characters and gives none. GetOption then falls back to an equal share.
std::optional<float> WeightOf(const Json& value) {
    if (value.is_number()) return value.get<float>();
    if (value.is_string()) {
        try {
            std::size_t used = 0;
            auto text = value.get<std::string>();
            float f = std::stof(text, &used);
            if (used == text.size()) return f;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

} // namespace

void RemoteConfig::SetRandomSource(std::function<float(float)> source) { RandomSource() = std::move(source); }

std::string RemoteConfig::WorkingCopyPath() {
    return (fs::path(Paths::PersistentDataPath()) / configFileName).string();
}

void RemoteConfig::LogError(const std::string& operation, const std::string& message) {
    Engine::Debug::LogError("RemoteConfig." + operation + ": " + message);
}

void RemoteConfig::Init(std::shared_ptr<Initializer::IConfigDataProvider> provider) {
    // Init may run again with another provider, so the old subscription goes first; otherwise the
    // old provider would keep calling ParseConfig.
    if (_configDataProvider && providerSubscription_)
        _configDataProvider->DataFetchCompleted().Unsubscribe(providerSubscription_);
    // A provider that does not also implement the Configs interface becomes null here, and then
    // only the local file supplies values.
    _configDataProvider = std::dynamic_pointer_cast<Configs::IConfigDataProvider>(provider);
    if (_configDataProvider) {
        providerSubscription_ = _configDataProvider->DataFetchCompleted().Subscribe([this](const std::string& tag) {
            if (tag == "config") ParseConfig();
        });
    }
    Engine::Debug::Log("RemoteConfig: create remote config");
    // The local copy is loaded first so that values exist even when the provider has no document
    // yet. If it has one, the file is loaded a second time, and OnFetchComplete can be raised
    // twice within one Init.
    LoadConfig();
    ParseConfig();
}

void RemoteConfig::Awake() {
    auto* links = OpenURLManager::Instance();
    if (!links) return;
    linkTarget_ = std::make_shared<RemoteConfig*>(this);
    linkSubscription_ =
        links->AddOpenedByURL([target = std::weak_ptr<RemoteConfig*>(linkTarget_)](const std::string& link) {
            const auto self = target.lock();
            return self && *self && (*self)->OpenURLManagerOpenedByURL(link);
        });
}

void RemoteConfig::OnDestroy() {
    Singleton<RemoteConfig>::OnDestroy();
    // Dropped before unsubscribing: a link call that still arrives fails to lock the weak pointer
    // and returns false without touching this object.
    linkTarget_.reset();
    if (linkSubscription_ && OpenURLManager::HasInstance())
        if (auto* links = OpenURLManager::Instance()) links->RemoveOpenedByURL(linkSubscription_);
    linkSubscription_ = 0;
    Initializer::RemoteConfigLocator::Forget(this);
    // The handler captured this directly, without a weak pointer, so it must be removed before the
    // object goes.
    if (_configDataProvider && providerSubscription_)
        _configDataProvider->DataFetchCompleted().Unsubscribe(providerSubscription_);
    providerSubscription_ = 0;
}

void RemoteConfig::ParseConfig() {
    if (!_configDataProvider) return;
    auto data = _configDataProvider->Data("config");
    if (!data) return;
    std::error_code ec;
    fs::create_directories(Paths::PersistentDataPath(), ec);
    if (!Utils::WriteAllTextSafe(WorkingCopyPath(), data->dump()))
        Engine::Debug::LogError("RemoteConfig.ParseConfig(): config file not saved: cannot write " + WorkingCopyPath());
    // Memory is filled from the file, not from data, so the provider's document passes the same
    // checks as the shipped one. This also runs after a failed write and then reads whatever the
    // working copy holds.
    LoadConfig();
}

void RemoteConfig::LoadConfig() {
    std::string working = WorkingCopyPath();
    std::error_code ec;
    // The shipped file is copied only while no working copy exists; later runs start from the last
    // document saved.
    if (!fs::exists(working, ec)) {
        fs::create_directories(Paths::PersistentDataPath(), ec);
        std::string shipped = (fs::path(Paths::StreamingAssetsPath()) / configFileName).string();
        if (!Utils::CopyFileFromStreamingAssets(shipped, working)) {
            Engine::Debug::Log("RemoteConfig: local file not found");
            Engine::Debug::Log("RemoteConfig: no file found");
            return;
        }
        if (!fs::exists(working, ec)) {
            Engine::Debug::Log("RemoteConfig: no file found");
            return;
        }
    }
    auto text = Utils::ReadAllTextSafe(working);
    // An unreadable or empty file leaves the values already in memory, whereas a malformed one
    // below clears them and makes IsLoaded false.
    if (!text || text->empty()) {
        LogError("LoadConfig", "Can't load file");
        return;
    }
    auto parsed = Engine::JsonReader::ParseOrDiscarded<Json>(*text, working);
    if (!parsed.is_discarded() && parsed.is_object()) {
        json = std::move(parsed);
        // Raised after the swap, so that listeners read the new values.
        OnFetchComplete.Raise();
    } else {
        json.reset();
        LogError("LoadConfig", "Can't parse file");
    }
}

bool RemoteConfig::IsOverridableKey(const std::string& key) {
    auto k = Lower(key);
    for (const char* word : {"url", "uri", "cdn", "host", "server", "endpoint", "domain", "link", "path", "key",
                             "secret", "token", "auth", "password", "sign", "credential"}) {
        // Matches anywhere in the lowered key, so the net is wide: "monkey_count" is refused for
        // "key" and "design_id" for "sign".
        if (k.find(word) != std::string::npos) return false;
    }
    return !key.empty();
}

bool RemoteConfig::OpenURLManagerOpenedByURL(const std::string& link) {
    // Every link the app is opened by passes here: its tokens stay out of the log.
    Engine::Debug::Log("RemoteConfig.OpenURLManagerOpenedByURL: url " + Network::LogRedaction::Link(link));
    std::smatch m;
    if (std::regex_search(link, m, std::regex(ABTestUrlPattern))) {
        // "abtest/shop=2" stores "2" for shop. The key part is greedy and runs to the last "=" it
        // can use, so a link carries one pair. IsOverridableKey is not asked here, because the
        // number can only pick among variants the document already holds.
        _abTestUrlParams[m[1]] = m[2];
    } else if (std::regex_search(link, m, std::regex(ValueUrlPattern))) {
        std::string key = m[1], value = m[2];
        // A link from anywhere must not redirect downloads or replace a secret.
        if (!IsOverridableKey(key) || value.find("://") != std::string::npos || value.rfind("//", 0) == 0) {
            Engine::Debug::LogWarning("RemoteConfig.OpenURLManagerOpenedByURL: override refused for " + key);
            // A refused link still counts as taken, but nothing is stored and OnFetchComplete is
            // not raised.
            return true;
        }
        Engine::Debug::Log("RemoteConfig.OpenURLManagerOpenedByURL: " + key + " " + value);
        _valueUrlsParams[key] = value;
    } else {
        return false;
    }
    OnFetchComplete.Raise();
    return true;
}

std::optional<Json> RemoteConfig::GetOptionForUrl(const std::string& key) {
    // A forced value is always a JSON string, even "3" or "true", which is why GetInt and GetBool
    // also read text. GetList and GetObject report an error for it.
    if (auto it = _valueUrlsParams.find(key); it != _valueUrlsParams.end()) return Json(it->second);
    auto ab = _abTestUrlParams.find(key);
    if (ab == _abTestUrlParams.end() || !json) return std::nullopt;
    auto entry = json->find(key);
    if (entry == json->end() || !entry->is_object()) return std::nullopt;
    auto variants = entry->find("variants");
    if (variants == entry->end() || !variants->is_array() || variants->empty()) return std::nullopt;
    try {
        // The index counts every entry of the array, while GetOption counts only the objects in
        // it. Empty or oversized digits make stoi throw; like an index past the end, that gives
        // none, and Value goes on to GetOption.
        int index = std::stoi(ab->second);
        if (index < -32768 || index > 32767 || index < 0 || index >= static_cast<int>(variants->size()))
            return std::nullopt;
        auto& variant = (*variants)[static_cast<std::size_t>(index)];
        if (!variant.is_object() || !variant.contains("variant_value")) return std::nullopt;
        return variant["variant_value"];
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Json> RemoteConfig::GetOption(const std::string& key) {
    if (!json) return std::nullopt;
    auto entry = json->find(key);
    if (entry == json->end() || !entry->is_object()) return std::nullopt;
    std::string version;
    if (auto v = entry->find("version"); v != entry->end() && v->is_string()) version = v->get<std::string>();
    // The version is part of the stored name, so a new version in the document causes a new draw.
    // A version that is not text counts as empty.
    std::string storeKey = "config-" + key + "-" + version;
    std::vector<const Json*> variants;
    if (auto list = entry->find("variants"); list != entry->end() && list->is_array()) {
        for (auto& v : *list)
            if (v.is_object()) variants.push_back(&v);
    }
    if (variants.empty()) return std::nullopt;
    int n = static_cast<int>(variants.size());
    int drawn = PlayerPrefsEx::GetInt(storeKey, -1);
    if (drawn == -1) {
        std::vector<float> weights;
        float sum = 0;
        for (auto* v : variants) {
            // Without a usable weight a variant gets an equal share, for example 0.25 among four.
            float w = 1.0f / static_cast<float>(n);
            if (auto it = v->find("variant_weight"); it != v->end()) {
                if (auto parsed = WeightOf(*it)) w = *parsed;
                else
                    Engine::Debug::LogError(std::string("Error converting weight (") + Engine::JsonReader::Kind(*it) +
                                            "). Using the default value.");
            }
            weights.push_back(w);
            // Weights below 0.00001, negative ones included, stay out of the sum here and are
            // skipped in the search below, so both must use the same limit.
            if (w >= 0.00001f) sum += w;
        }
        // With weights 0, 1 and 3 the sum is 4. A draw of 0.5 skips index 0 and stops at index 1,
        // where the total is 1; a draw of 2.5 stops at index 2, where it is 4.
        float r = Draw(sum);
        float total = 0;
        int index = -1;
        for (int i = 0; i < n && index < 0; ++i) {
            if (weights[static_cast<std::size_t>(i)] < 0.00001f) continue;
            total += weights[static_cast<std::size_t>(i)];
            if (r <= total) index = i;
        }
        // Reached when no weight counted; the first variant is then taken.
        if (index < 0) index = 0;
        Engine::Debug::Log("RemoteConfig: For optional value [" + key + "] the [" + std::to_string(index) +
                           "] key is selected.");
        Metrics::Analytics::LogEvent("RemoteConfig", {{"Id", key}, {"Status", std::to_string(index)}});
        PlayerPrefsEx::SetInt(storeKey, index);
        PlayerPrefsEx::Save();
        drawn = index;
    }
    // The list may have become shorter under the same version: a stored 3 with two variants left
    // reads index 1. The stored number stays as it is.
    drawn = std::clamp(drawn, 0, n - 1);
    auto value = variants[static_cast<std::size_t>(drawn)]->find("variant_value");
    if (value == variants[static_cast<std::size_t>(drawn)]->end()) return std::nullopt;
    return *value;
}

std::optional<Json> RemoteConfig::Value(const std::string& key) {
    // Until a document is loaded, even a value forced by a link is not returned.
    if (!json) return std::nullopt;
    if (auto v = GetOptionForUrl(key)) return v;
    return GetOption(key);
}

std::optional<nlohmann::json> RemoteConfig::GetValue(const std::string& key) {
    auto v = Value(key);
    if (!v) return std::nullopt;
    return nlohmann::json::parse(v->dump());
}

std::optional<std::string> RemoteConfig::GetString(const std::string& key) {
    auto v = Value(key);
    if (!v || v->is_null()) return std::nullopt;
    if (v->is_string()) return v->get<std::string>();
    // Spelled with a capital; GetBool lowers its text before comparing, so both spellings read
    // back there.
    if (v->is_boolean()) return v->get<bool>() ? "True" : "False";
    if (v->is_number()) return v->dump();
    LogError("GetValue", "Can't convert " + key + " to text");
    return std::nullopt;
}

int RemoteConfig::GetInt(const std::string& key) {
    auto v = Value(key);
    if (!v || v->is_null()) return 0;
    if (v->is_number_integer()) return v->get<int>();
    if (v->is_number()) return static_cast<int>(std::nearbyint(v->get<double>())); // halves to even
    if (v->is_boolean()) return v->get<bool>() ? 1 : 0;
    if (v->is_string()) {
        auto text = v->get<std::string>();
        try {
            std::size_t used = 0;
            double d = std::stod(text, &used);
            // The whole text must be a number: "2.6" gives 3, while "3 " with a trailing space is
            // logged and gives 0.
            if (used == text.size()) return static_cast<int>(std::nearbyint(d));
        } catch (const std::exception&) {
        }
        LogError("GetValue", "Input string '" + text + "' was not in a correct format.");
        return 0;
    }
    LogError("GetValue", "Can't convert " + key + " to an integer");
    return 0;
}

bool RemoteConfig::GetBool(const std::string& key) {
    auto v = Value(key);
    if (!v || v->is_null()) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number()) return v->get<double>() != 0;
    if (v->is_string()) {
        auto text = Lower(v->get<std::string>());
        // Only these two words are accepted as text. The number 1 is true, but the text "1", as a
        // link would set it, is logged and reads as false.
        if (text == "true") return true;
        if (text == "false") return false;
        LogError("GetValue", "String '" + v->get<std::string>() + "' was not recognized as a valid Boolean.");
        return false;
    }
    LogError("GetValue", "Can't convert " + key + " to a boolean");
    return false;
}

std::optional<Json> RemoteConfig::GetList(const std::string& key) {
    auto v = Value(key);
    if (!v || v->is_null()) return std::nullopt;
    if (v->is_array()) return v;
    LogError("GetValue", "Can't convert " + key + " to a list");
    return std::nullopt;
}

std::optional<Json> RemoteConfig::GetObject(const std::string& key) {
    auto v = Value(key);
    if (!v || v->is_null()) return std::nullopt;
    if (v->is_object()) return v;
    LogError("GetValue", "Can't convert " + key + " to an object");
    return std::nullopt;
}

} // namespace Morvane::Service
