/*
 * Loads assets in two layers that share one state: assets keyed by bundle path and name, and
 * bundles keyed by address. A request queues its completion under its key; the first starts the
 * load, later ones join it, and a successful load gives each waiter one count. UnloadAsset gives
 * counts back, and the last one for an asset also returns the bundle count taken by its load.
 */
#include "common/AssetBundleLoader/AssetBundleLoader.h"

#include <filesystem>

#include "common/Utils.h"
#include "platform/Core/Debug.h"
#include "platform/Core/JsonReader.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/TextAsset.h"
#include "platform/Scene/Template.h"

namespace Morvane {
namespace {

using BundlePtr = AssetBundleLoader::BundlePtr;

struct State {
    IdentifiedRefCounting<std::string, void> assetRefCounting;
    AssetBundleLoader::CompletionMap<std::shared_ptr<void>> completionMap;
    // The bundle whose count each loaded asset holds, so that UnloadAsset can give it back.
    std::map<const void*, BundlePtr> assetToBundle;
    // The type each loaded object was asked as, for the callers' type test.
    std::map<const void*, std::type_index> assetTypes;

    IdentifiedRefCounting<std::string, Engine::AssetBundle> bundleRefCounting;
    AssetBundleLoader::CompletionMap<BundlePtr> bundleCompletions;
    int opens = 0;
};

State& S() {
    static State state;
    return state;
}

bool HasFileScheme(const std::string& path) { return path.rfind("file:", 0) == 0 || path.rfind("jar:file:", 0) == 0; }

// A void pointer carries no type, so the type recorded at load stands in for it. The match is
// exact, and an object without a record fails; the static cast in LoadAsset relies on this.
bool IsOfType(const std::shared_ptr<void>& object, std::type_index type) {
    if (!object) return false;
    auto it = S().assetTypes.find(object.get());
    return it != S().assetTypes.end() && it->second == type;
}

} // namespace

std::string AssetBundleLoader::CombineAssetId(const std::string& bundlePath, const std::string& assetName) {
    return bundlePath + ":" + assetName;
}

std::size_t AssetBundleLoader::LoadedAssetCount() { return S().assetRefCounting.Count(); }

void AssetBundleLoader::ResetForTests() { S() = State{}; }

void AssetBundleLoader::LoadAssetAs(std::type_index type, const std::string& bundlePath, const std::string& assetName,
                                    ObjectCompletion completion) {
    std::string id = CombineAssetId(bundlePath, assetName);
    // Asked before the completion is added, since otherwise this request would look like a load
    // already in flight and nothing would start.
    bool inFlight = S().completionMap.HasCompletions(id);
    S().completionMap.AddCompletion(id, [type, completion](std::shared_ptr<void> object) {
        if (completion) completion(IsOfType(object, type) ? object : nullptr);
    });
    // A held asset is answered through the dispatcher too, so the completion does not run inside
    // LoadAsset. The null bundle tells CallCompletions that this request took no bundle count.
    if (auto held = S().assetRefCounting.GetCachedObj(id); held && IsOfType(held, type)) {
        Dispatcher::Add([id, held] { CallCompletions(id, held, nullptr); });
        return;
    }
    if (inFlight) return;
    BundleLoader::LoadBundle(bundlePath, [id, type, assetName](BundlePtr bundle) {
        if (!bundle) {
            // LoadBundle can answer null at once for a missing file, so the failure is also moved
            // to a later turn.
            Dispatcher::Add([id] { CallCompletions(id, nullptr, nullptr); });
            return;
        }
        Dispatcher::Add([id, type, assetName, bundle] {
            AssetRoutine(bundle, type, assetName, [id, bundle](std::shared_ptr<void> asset) {
                // A missing asset gives back the bundle count this load took.
                if (!asset) BundleLoader::UnloadBundle(bundle);
                CallCompletions(id, asset, bundle);
            });
        });
    });
}

void AssetBundleLoader::AssetRoutine(const BundlePtr& bundle, std::type_index type, const std::string& name,
                                     ObjectCompletion completion) {
    if (!completion || !bundle || name.empty()) return;
    auto deliver = [type, completion](std::shared_ptr<void> object) {
        // Recorded before delivery because the waiting completions test the object against this
        // entry.
        if (object) S().assetTypes.insert_or_assign(object.get(), type);
        completion(std::move(object));
    };
    if (type == std::type_index(typeid(Engine::Texture2D))) {
        bundle->LoadTextureAsync(name, [deliver](std::shared_ptr<Engine::Texture2D> texture) { deliver(texture); });
    } else if (type == std::type_index(typeid(Engine::Mesh))) {
        // This load returns its result directly, so the dispatcher supplies the later turn; text
        // assets are handled alike.
        auto mesh = bundle->LoadMesh(name);
        Dispatcher::Add([deliver, mesh] { deliver(mesh); });
    } else if (type == std::type_index(typeid(Engine::TextAsset))) {
        auto text = bundle->LoadTextAsset(name);
        Dispatcher::Add([deliver, text] { deliver(text); });
    } else if (type == std::type_index(typeid(Engine::Template))) {
        // A template travels as the JSON text of its tree; its components name
        // their resources, which the app already holds. The bundle comes from
        // outside: the tree is read with the depth limit, and a refusal names the
        // entry and the reason, never the text.
        std::shared_ptr<const Engine::Template> original;
        if (auto text = bundle->LoadTextAsset(name)) {
            const std::string source = bundle->path() + "/" + name;
            std::string error;
            auto tree = Engine::JsonReader::Parse(text->text(), source, &error);
            // Text that does not parse leaves its reason in error, while valid JSON such as [1]
            // parses but is refused for not being an object. Either way original stays null and
            // the asset counts as missing.
            if (tree && tree->is_object()) original = Engine::Template::FromJson(source, std::move(*tree));
            else
                Engine::Debug::LogError("AssetBundleLoader.AssetRoutine: " +
                                        (tree ? source + ": the top level must be an object" : error));
        }
        auto object = std::const_pointer_cast<Engine::Template>(original);
        Dispatcher::Add([deliver, object] { deliver(object); });
    } else {
        Dispatcher::Add([deliver] { deliver(nullptr); });
    }
}

void AssetBundleLoader::CallCompletions(const std::string& assetId, const std::shared_ptr<void>& asset,
                                        const BundlePtr& bundle) {
    // The list is taken out first, so a completion that asks for the same asset again starts a new
    // list instead of changing the one being walked.
    auto completions = S().completionMap.GetAndClearCompletions(assetId);
    for (auto& completion : completions) {
        if (asset) {
            // Three joined requests give the asset a count of 3 and need three UnloadAsset calls,
            // while the bundle keeps the single count taken by their shared load.
            S().assetRefCounting.IncrementRefCount(assetId, asset);
            if (bundle) S().assetToBundle[asset.get()] = bundle;
        }
        completion(asset);
    }
}

void AssetBundleLoader::UnloadAsset(const std::shared_ptr<void>& asset) {
    if (!asset) return;
    if (S().assetRefCounting.DecrementRefCountByObj(asset.get()) != 0) return;
    auto it = S().assetToBundle.find(asset.get());
    if (it != S().assetToBundle.end()) {
        // The copy keeps the bundle alive for the call below after its map entry is gone.
        auto bundle = it->second;
        S().assetToBundle.erase(it);
        BundleLoader::UnloadBundle(bundle);
    }
    // The key is a raw address that a later object may reuse, so the entry must not outlive the
    // asset's last count.
    S().assetTypes.erase(asset.get());
}

// --- bundles -----------------------------------------------------------------

std::string AssetBundleLoader::BundleLoader::BundleUrl(const std::string& bundlePath) {
    return HasFileScheme(bundlePath) ? bundlePath : "file://" + bundlePath;
}

std::size_t AssetBundleLoader::BundleLoader::LoadedBundleCount() { return S().bundleRefCounting.Count(); }

int AssetBundleLoader::BundleLoader::OpenCount() { return S().opens; }

void AssetBundleLoader::BundleLoader::LoadBundle(const std::string& bundlePath,
                                                 std::function<void(BundlePtr)> completion) {
    // Only a plain path can be looked up on disk. An address with a scheme, such as jar:file: into
    // an Android package, is left for the open itself to judge.
    if (!HasFileScheme(bundlePath)) {
        std::error_code ec;
        if (bundlePath.empty() || !std::filesystem::is_regular_file(bundlePath, ec)) {
            if (completion) completion(nullptr);
            return;
        }
    }
    std::string url = BundleUrl(bundlePath);
    Dispatcher::Add([url, completion] { Routine(url, completion); });
}

void AssetBundleLoader::BundleLoader::Routine(const std::string& url, std::function<void(BundlePtr)> completion) {
    bool inFlight = S().bundleCompletions.HasCompletions(url);
    S().bundleCompletions.AddCompletion(url, [completion](BundlePtr bundle) {
        if (completion) completion(bundle);
    });
    auto deliver = [url](BundlePtr bundle) {
        // Each waiter gets its own count. Two different assets asked from one bundle at the same
        // time cause one open and a count of 2, so the bundle stays until both are given back.
        for (auto& c : S().bundleCompletions.GetAndClearCompletions(url)) {
            if (bundle) S().bundleRefCounting.IncrementRefCount(url, bundle);
            c(bundle);
        }
    };
    if (auto held = S().bundleRefCounting.GetCachedObj(url)) {
        deliver(held);
        return;
    }
    if (inFlight) return;
    ++S().opens;
    Engine::AssetBundle::LoadFromFileAsync(url, [url, deliver](BundlePtr bundle, const std::string& error) {
        if (!error.empty()) {
            Engine::Debug::LogError("BundleLoader.LoadBundleCoroutine: " + url + " ERROR: " + error);
            // An open that reports an error counts as failed even if a bundle came with it.
            bundle.reset();
        }
        deliver(bundle);
    });
}

void AssetBundleLoader::BundleLoader::UnloadBundle(const BundlePtr& bundle) {
    if (!bundle) return;
    if (S().bundleRefCounting.DecrementRefCountByObj(bundle.get()) == 0) bundle->Unload(true);
}

} // namespace Morvane
