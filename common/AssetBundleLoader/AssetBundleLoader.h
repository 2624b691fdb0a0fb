#pragma once
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "common/Utils/Dispatcher.h"
#include "common/Utils/IdentifiedRefCounting.h"
#include "platform/Bundles/AssetBundle.h"
#include "platform/Core/Debug.h"

namespace Morvane {

// Loads named assets out of asset bundles and shares bundles and assets among
// everyone who asks: assets are counted per bundle path and name, bundles per
// address. Requests for an asset or bundle already loading join that load. A
// bundle is unloaded, with everything loaded from it, when the last asset
// taken from it is given back. Main thread only; results always arrive in a
// later dispatcher turn. Assets are textures or text assets.
class AssetBundleLoader {
public:
    template <class T>
    using Completion = std::function<void(std::shared_ptr<T>)>;
    using ObjectCompletion = std::function<void(std::shared_ptr<void>)>;
    using BundlePtr = std::shared_ptr<Engine::AssetBundle>;

    // Completions waiting on a key, in the order they were added.
    template <class Arg>
    class CompletionMap {
    public:
        using Fn = std::function<void(Arg)>;
        bool HasCompletions(const std::string& key) const { return !key.empty() && lists_.count(key) > 0; }
        void AddCompletion(const std::string& key, Fn completion) {
            if (key.empty() || !completion) return;
            lists_[key].push_back(std::move(completion));
        }
        std::vector<Fn> GetAndClearCompletions(const std::string& key) {
            auto it = lists_.find(key);
            if (it == lists_.end()) return {};
            auto list = std::move(it->second);
            lists_.erase(it);
            return list;
        }
        void Clear() { lists_.clear(); }

    private:
        std::map<std::string, std::vector<Fn>> lists_;
    };

    // Opens bundles once per address and counts their users.
    class BundleLoader {
    public:
        // A missing plain file answers null inside the call; otherwise the
        // bundle (or null after a failed open) arrives in a later turn.
        static void LoadBundle(const std::string& bundlePath, std::function<void(BundlePtr)> completion);
        static void UnloadBundle(const BundlePtr& bundle);
        // The caller's path with "file://" in front unless it has a file scheme.
        static std::string BundleUrl(const std::string& bundlePath);
        static std::size_t LoadedBundleCount();
        static int OpenCount(); // bundle opens started, for tests

    private:
        static void Routine(const std::string& url, std::function<void(BundlePtr)> completion);
    };

    // The caller that receives an asset owns one count of it and gives it
    // back with UnloadAsset.
    template <class T>
    static void LoadAsset(const std::string& bundlePath, const std::string& assetName, Completion<T> completion);
    static void UnloadAsset(const std::shared_ptr<void>& asset);

    static std::string CombineAssetId(const std::string& bundlePath, const std::string& assetName);
    static std::size_t LoadedAssetCount();
    static void ResetForTests();

private:
    static void LoadAssetAs(std::type_index type, const std::string& bundlePath, const std::string& assetName,
                            ObjectCompletion completion);
    static void AssetRoutine(const BundlePtr& bundle, std::type_index type, const std::string& name,
                             ObjectCompletion completion);
    static void CallCompletions(const std::string& assetId, const std::shared_ptr<void>& asset,
                                const BundlePtr& bundle);
};

template <class T>
void AssetBundleLoader::LoadAsset(const std::string& bundlePath, const std::string& assetName,
                                  Completion<T> completion) {
    ObjectCompletion typed;
    if (completion) {
        typed = [bundlePath, completion = std::move(completion)](std::shared_ptr<void> object) {
            try {
                completion(std::static_pointer_cast<T>(object));
            } catch (const std::exception& e) {
                Engine::Debug::LogError("AssetBundleLoader.LoadAssetCoroutine: " + bundlePath +
                                        " Exception: " + e.what() + "\nStackTrace: ");
            }
        };
    }
    LoadAssetAs(std::type_index(typeid(T)), bundlePath, assetName, std::move(typed));
}

} // namespace Morvane
