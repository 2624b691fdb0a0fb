/*
 * Loads the store settings from a JSON file in the streaming assets on first use and answers
 * queries from one process-wide state. The storage address is settled in layers, each replacing
 * the one before when it has a value: the file, the server settings, then the remote
 * configuration. A one-time subscription applies the remote layer again when a fetch completes.
 */
#include "common/Store/TuneStore.h"
#include "platform/Core/JsonReader.h"

#include <filesystem>

#include "common/Initializer/Contracts/RemoteConfigLocator.h"
#include "common/Services/Core/ServerSettings.h"
#include "common/Utils.h"
#include "common/Utils/JsonHelper.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"

namespace Morvane::Store {
namespace {
// The defaults mean nothing loaded and no subscription, so assigning a fresh State makes the next
// query read the file again.
struct State {
    std::string storageURL;
    std::map<std::string, int> productVersions;
    bool storeInitialized = false;
    bool subscribed = false;
    int subscription = 0;
};
State& S() {
    static State s;
    return s;
}
} // namespace

std::string TuneStore::SettingsFileName() { return std::string("TuneStore_") + PlatformSuffix + ".json"; }

void TuneStore::ApplyRemoteOverride() {
    auto* remote = Initializer::RemoteConfigLocator::Existing();
    if (!remote) return;
    auto value = remote->GetValue("storage_url");
    // A missing, non-string or empty value leaves the address as it was, so a blank remote entry
    // can't erase it.
    if (value && value->is_string() && !value->get<std::string>().empty()) S().storageURL = value->get<std::string>();
}

bool TuneStore::InitStore() {
    State& s = S();
    // Set only after a successful parse, so a failed load is tried again on the next query.
    if (s.storeInitialized) return true;
    std::string name = SettingsFileName();
    auto path = std::filesystem::path(Paths::StreamingAssetsPath()) / "Store" / name;
    auto text = Utils::LoadTextFromStreamingAssets(path.string());
    auto node = text ? Engine::JsonReader::ParseOrDiscarded<Json>(*text, name) : Json(Json::value_t::discarded);
    if (node.is_discarded() || !node.is_object()) {
        Engine::Debug::LogError("Error parsing " + name);
        return false;
    }
    s.storageURL.clear();
    if (auto it = node.find("StorageURL"); it != node.end() && it->is_string()) s.storageURL = it->get<std::string>();
    if (auto built = Service::Core::ServerSettings::StorageUrl(); !built.empty()) s.storageURL = built;
    s.productVersions.clear();
    if (auto versions = node.find("versions"); versions != node.end() && versions->is_object()) {
        for (auto& [id, value] : versions->items()) {
            // A version that doesn't parse as an integer is left out, and GetProductVersion then
            // gives -1 for that id, as it does for an unlisted one.
            if (auto v = JsonHelper::ParseInt(&value)) s.productVersions[id] = *v;
        }
    }
    s.storeInitialized = true;
    // Runs after the file and server values are in place, because either would otherwise overwrite
    // the remote address.
    ApplyRemoteOverride();
    if (!s.subscribed) {
        if (auto* remote = Initializer::RemoteConfigLocator::Existing()) {
            s.subscribed = true;
            s.subscription = remote->SubscribeFetchComplete([] {
                // The handler removes itself on its first call, so later fetches don't change the
                // address through it.
                if (auto* r = Initializer::RemoteConfigLocator::Existing())
                    r->UnsubscribeFetchComplete(S().subscription);
                ApplyRemoteOverride();
            });
        }
    }
    return true;
}

std::string TuneStore::StorageURL() {
    // The outcome is ignored here: until a load succeeds the address is simply empty.
    InitStore();
    return S().storageURL;
}

int TuneStore::GetProductVersion(const std::string& id) {
    if (!InitStore()) return -1;
    auto it = S().productVersions.find(id);
    return it == S().productVersions.end() ? -1 : it->second;
}

void TuneStore::ResetForTests() { S() = State{}; }

} // namespace Morvane::Store
