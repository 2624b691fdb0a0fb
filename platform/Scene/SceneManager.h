#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/Core/Event.h"
#include "platform/Scene/Scene.h"
#include "platform/Time/AsyncOperation.h"

namespace Engine {

class SceneObject;

enum class LoadSceneMode { Single, Additive };

// Scenes are JSON files under Resources/Scenes ("Start" is Scenes/Start.json):
//   {"name": "Start", "objects": [ <object>, ... ]}
// with objects as in templates (see Template.h). Single loads replace every
// scene but the one that survives loads; Additive loads add to them.
class SceneManager {
public:
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    // Loaded scenes, not counting the one that survives loads.
    static int sceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetSceneByName(std::string_view name);
    static Scene CreateScene(std::string name);

    // The scenes the app ships, in order, from Resources/SceneList.json
    // ({"scenes": ["Start", ...]}); the first one is where the app begins.
    static int sceneCountInBuildSettings();
    // "" when out of range.
    static std::string GetSceneNameByBuildIndex(int buildIndex);

    // Loads at once: objects are built and woken before it returns.
    static Scene LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Reads the scene in the next completion step (progress 0.9) and activates
    // it there or in a later one once allowSceneActivation is true (progress 1,
    // done, sceneLoaded raised). Null, with a log line, when the scene is missing.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's objects in the next completion step.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static void MoveSceneObjectToScene(SceneObject* object, Scene scene);

    static Event<Scene, LoadSceneMode>& sceneLoaded();
    static Event<Scene>& sceneUnloaded();
    static Event<Scene, Scene>& activeSceneChanged();

    // For the player: runs pending loads and unloads (the completion step).
    static void ProcessOperations();
    // Whether a load or unload is still under way.
    static bool HasPendingOperations();
    static void Reset();
};

} // namespace Engine
