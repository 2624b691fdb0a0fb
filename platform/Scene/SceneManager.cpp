/*
 * Turns scene files into live scenes, either at once or through a queue worked off in steps. Both
 * routes read the file with ReadScene and meet in Activate, which removes old scenes, picks the
 * active one, builds the objects and raises the events. The asynchronous calls do little more than
 * check and append; the work waits for ProcessOperations. The queue and the event lists are
 * static, shared by all calls, until Reset clears them. The scenes belong to World and are passed
 * around here as handles.
 */
#include "platform/Scene/SceneManager.h"
#include "platform/Core/JsonReader.h"

#include <deque>
#include <fstream>
#include <sstream>

#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/TreeBuilder.h"
#include "platform/Scene/World.h"
#include "platform/Time/Time.h"

namespace Engine {

using nlohmann::json;

namespace {

struct SceneFile {
    std::string path;     // "Scenes/Start"
    std::string fileName; // "Scenes/Start.json"
    json tree;
};

// Brings the accepted spellings to one resource path: "Start.json" loses its ending and, having no
// slash, becomes "Scenes/Start", while "Levels/One" is kept as it is.
std::string ScenePath(std::string_view name) {
    std::string n(name);
    if (n.size() > 5 && n.ends_with(".json")) n.resize(n.size() - 5);
    if (n.find('/') == std::string::npos) n = "Scenes/" + n;
    return n;
}

bool Exists(std::string_view name) {
    for (auto& e : Resources::Find(ScenePath(name)))
        if (e.extension == "json") return true;
    return false;
}

// Gives nullopt only when no JSON resource matches. A file that fails to parse, or is not an
// object at the top, is logged and replaced by an empty object, so the caller still gets a scene
// without objects.
std::optional<SceneFile> ReadScene(std::string_view name, const std::string& operation) {
    SceneFile f;
    f.path = ScenePath(name);
    for (auto& e : Resources::Find(f.path)) {
        if (e.extension != "json") continue;
        f.fileName = e.relativePath;
        std::ifstream in(e.absolutePath, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        auto tree = JsonReader::Parse(ss.str(), f.fileName, &error);
        if (tree && tree->is_object()) {
            f.tree = std::move(*tree);
        } else {
            Debug::LogError(operation + ": " +
                            (tree ? f.fileName + ": not a valid scene (expected a JSON object)" : error));
            f.tree = json::object();
        }
        return f;
    }
    Debug::LogError(operation + ": scene '" + std::string(name) + "' not found");
    return std::nullopt;
}

std::string SceneName(const SceneFile& f) {
    if (f.tree.contains("name") && f.tree["name"].is_string()) return f.tree["name"].get<std::string>();
    size_t slash = f.path.find_last_of('/');
    return slash == std::string::npos ? f.path : f.path.substr(slash + 1);
}

struct State {
    Event<Scene, LoadSceneMode> loaded;
    Event<Scene> unloaded;
    Event<Scene, Scene> activeChanged;
};
State& S() {
    static State s;
    return s;
}

class SceneOperation : public AsyncOperation {
public:
    bool unload = false;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Single;
    int sceneHandle = 0;
    // Set once the read was tried, even if it failed, so a held load does not read its file again
    // at each step.
    bool read = false;
    std::optional<SceneFile> file;
};

std::deque<std::shared_ptr<SceneOperation>>& Ops() {
    static std::deque<std::shared_ptr<SceneOperation>> ops;
    return ops;
}

// World is updated before the event, so handlers that ask for the active scene already see the new
// one. Setting the same handle again raises nothing.
void SetActive(World& w, int handle) {
    int before = w.activeSceneHandle();
    if (before == handle) return;
    w.SetActiveScene(handle);
    S().activeChanged.Invoke(Scene(before), Scene(handle));
}

// Builds the scene's objects, wakes them, and raises sceneLoaded.
Scene Activate(const SceneFile& f, LoadSceneMode mode, const std::string& operation) {
    World& w = World::Get();
    if (mode == LoadSceneMode::Single) {
        // Handles are collected first because removal and the unloaded handlers can change the
        // list of scenes being walked.
        std::vector<int> old;
        for (SceneData* s : w.Scenes())
            if (!w.IsPersistent(s->handle) && s->loaded) old.push_back(s->handle);
        for (int h : old) {
            if (w.inFrame) w.RetireScene(h);
            else w.RemoveScene(h);
            S().unloaded.Invoke(Scene(h));
        }
    }
    SceneData& data = w.NewScene(SceneName(f), f.path);
    int handle = data.handle;
    // An additive load becomes active only when there is no usable active scene. The choice comes
    // before building, so parentless objects created by Awake code land in the right scene, as
    // SceneObject::Create uses the active one.
    SceneData* active = w.FindScene(w.activeSceneHandle());
    if (mode == LoadSceneMode::Single || !active || !active->loaded || w.IsPersistent(active->handle))
        SetActive(w, handle);
    TreeBuilder builder(operation, f.fileName);
    for (auto it = f.tree.begin(); it != f.tree.end(); ++it)
        if (it.key() != "name" && it.key() != "objects") builder.Error("unknown key '" + it.key() + "'");
    if (f.tree.contains("objects")) {
        const json& objects = f.tree["objects"];
        if (!objects.is_array()) {
            builder.Error("\"objects\" must be an array");
        } else {
            for (auto& node : objects) builder.BuildSceneRoot(node, data);
        }
    }
    builder.Finish();
    if (mode == LoadSceneMode::Single) Time::MarkLevelLoaded();
    Scene scene(handle);
    // Code run while the objects were built may have removed the scene again, so the event is
    // raised only if the handle still resolves.
    if (scene.IsValid()) S().loaded.Invoke(scene, mode);
    return scene;
}

} // namespace

Scene SceneManager::GetActiveScene() { return Scene(World::Get().ActiveScene().handle); }

bool SceneManager::SetActiveScene(Scene scene) {
    World& w = World::Get();
    SceneData* s = w.FindScene(scene.handle());
    if (!s || !s->loaded || w.IsPersistent(s->handle)) {
        Debug::LogError("SceneManager.SetActiveScene: the scene is not loaded");
        return false;
    }
    SetActive(w, s->handle);
    return true;
}

int SceneManager::sceneCount() {
    World& w = World::Get();
    int n = 0;
    for (SceneData* s : w.Scenes())
        if (!w.IsPersistent(s->handle) && s->loaded) ++n;
    return n;
}

Scene SceneManager::GetSceneAt(int index) {
    World& w = World::Get();
    int n = 0;
    // n rises only for scenes that pass both tests, since && stops early: with the persistent
    // scene listed first, index 0 still gives the first ordinary one.
    for (SceneData* s : w.Scenes())
        if (!w.IsPersistent(s->handle) && s->loaded && n++ == index) return Scene(s->handle);
    return Scene();
}

// Compares exactly with name and path, so "Scenes/Start" can match but "Start.json" is not
// normalized as it is for loading. The first match wins.
Scene SceneManager::GetSceneByName(std::string_view name) {
    for (SceneData* s : World::Get().Scenes())
        if (s->loaded && (s->name == name || s->path == name)) return Scene(s->handle);
    return Scene();
}

Scene SceneManager::CreateScene(std::string name) {
    if (GetSceneByName(name).IsValid()) {
        Debug::LogError("SceneManager.CreateScene: a scene named '" + name + "' is already loaded");
        return Scene();
    }
    return Scene(World::Get().NewScene(std::move(name), "").handle);
}

namespace {
// Entries that are not strings are dropped and close up the numbering: ["A", 5, "B"] gives A index
// 0 and B index 1.
std::vector<std::string> BuildList() {
    std::vector<std::string> names;
    auto j = Resources::LoadJson("SceneList");
    if (!j) return names;
    if (!j->is_object() || !j->contains("scenes") || !(*j)["scenes"].is_array()) {
        Debug::LogError("SceneManager.BuildList: SceneList.json needs {\"scenes\": [names]}");
        return names;
    }
    for (auto& n : (*j)["scenes"])
        if (n.is_string()) names.push_back(n.get<std::string>());
    return names;
}
} // namespace

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(BuildList().size()); }

std::string SceneManager::GetSceneNameByBuildIndex(int buildIndex) {
    auto list = BuildList();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size())) return {};
    return list[buildIndex];
}

Scene SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    std::string name = GetSceneNameByBuildIndex(buildIndex);
    if (name.empty()) {
        Debug::LogError("SceneManager.LoadScene: no scene at build index " + std::to_string(buildIndex));
        return Scene();
    }
    return LoadScene(name, mode);
}

Scene SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    auto f = ReadScene(name, "SceneManager.LoadScene");
    if (!f) return Scene();
    return Activate(*f, mode, "SceneManager.LoadScene");
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    // Only existence is checked here. The contents are read in ProcessOperations, so a file that
    // cannot be parsed is logged later and its operation can still complete.
    if (!Exists(name)) {
        Debug::LogError("SceneManager.LoadSceneAsync: scene '" + std::string(name) + "' not found");
        return nullptr;
    }
    auto op = std::make_shared<SceneOperation>();
    op->name = std::string(name);
    op->mode = mode;
    Ops().push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    World& w = World::Get();
    if (!scene.isLoaded() || w.IsPersistent(scene.handle())) {
        Debug::LogError("SceneManager.UnloadSceneAsync: the scene is not loaded");
        return nullptr;
    }
    auto op = std::make_shared<SceneOperation>();
    op->unload = true;
    op->sceneHandle = scene.handle();
    Ops().push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene s = GetSceneByName(name);
    if (!s.IsValid()) {
        Debug::LogError("SceneManager.UnloadSceneAsync: scene '" + std::string(name) + "' is not loaded");
        return nullptr;
    }
    return UnloadSceneAsync(s);
}

// Scenes list only roots, and children follow their root, so an object with a parent is refused
// and must be detached first.
void SceneManager::MoveSceneObjectToScene(SceneObject* object, Scene scene) {
    World& w = World::Get();
    SceneData* s = w.FindScene(scene.handle());
    if (!object || !s || object->parent()) {
        Debug::LogError("SceneManager.MoveSceneObjectToScene: needs a root object and a loaded scene");
        return;
    }
    w.MoveRootToScene(*object, *s);
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return S().loaded; }
Event<Scene>& SceneManager::sceneUnloaded() { return S().unloaded; }
Event<Scene, Scene>& SceneManager::activeSceneChanged() { return S().activeChanged; }

bool SceneManager::HasPendingOperations() { return !Ops().empty(); }

void SceneManager::ProcessOperations() {
    // Loads finish in the order they were asked for: one held at 0.9 holds the
    // later ones. Hooks run here may queue more; those wait for the next step.
    std::vector<std::shared_ptr<SceneOperation>> batch(Ops().begin(), Ops().end());
    // Takes the operation out of the queue before completing it, so anything Complete sets off no
    // longer finds it pending. The batch still holds a pointer, which keeps it alive meanwhile.
    auto finish = [](const std::shared_ptr<SceneOperation>& op) {
        std::erase(Ops(), op);
        op->Complete();
    };
    // Say load A may not activate yet, with load B and an unload behind it: A and B are both read
    // and set to 0.9, but B is not activated and the unload is skipped. All three stay queued for
    // the next step.
    bool blocked = false;
    for (auto& op : batch) {
        if (op->unload) {
            if (blocked) continue;
            World& w = World::Get();
            // The scene may have gone since the request; the operation then completes without an
            // unloaded event.
            if (SceneData* gone = w.FindScene(op->sceneHandle); gone && gone->loaded) {
                w.RemoveScene(op->sceneHandle);
                S().unloaded.Invoke(Scene(op->sceneHandle));
            }
            finish(op);
            continue;
        }
        if (!op->read) {
            op->read = true;
            op->file = ReadScene(op->name, "SceneManager.LoadSceneAsync");
            op->SetProgress(0.9f);
        }
        if (!blocked && op->allowSceneActivation()) {
            // file is empty if the resource vanished between the request and the read; the
            // operation then completes without a scene.
            if (op->file) Activate(*op->file, op->mode, "SceneManager.LoadSceneAsync");
            finish(op);
            continue;
        }
        blocked = true;
    }
}

// Queued operations are dropped without a call to Complete, and subscribers must register again
// afterwards.
void SceneManager::Reset() {
    Ops().clear();
    S().loaded.Clear();
    S().unloaded.Clear();
    S().activeChanged.Clear();
}

} // namespace Engine
