#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/Bundles/AssetBundle.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Routine.h"

namespace Morvane {

using AssetBundle = Engine::AssetBundle;

// Loads asset bundles from local files without blocking; completions run on
// the main thread a few frames later.
class LoadManager : public Engine::Component {
public:
    using CompleteDelegate = std::function<void(std::shared_ptr<AssetBundle>)>;
    struct PathObject {
        std::string path;
        CompleteDelegate complete;
    };

    static void LoadAsset(const std::string& path, CompleteDelegate complete);
    static LoadManager* instance();
    static void ResetForTests();

    // The file test: no answer for "file:" and "jar:file:" paths, true when
    // the file exists, else false after running the action.
    static std::optional<bool> Exists(const std::string& path, const std::function<void()>& onMissing);

    void Update() override;

private:
    static void Instantiate();
    static void Add(const std::string& path, CompleteDelegate complete);
    Engine::Routine Load(std::string path, CompleteDelegate complete);
};

} // namespace Morvane
