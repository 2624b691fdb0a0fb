#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Scene/ComponentRegistry.h"

namespace Engine {

class SceneObject;
class Template;
struct SceneData;

// Builds objects from template or scene JSON. Top-level objects stay inactive
// while building, so no hook runs until references are resolved and Finish
// restores their flags (which wakes them). Bad parts are skipped with one log
// line each; the rest is built.
class TreeBuilder : public FieldContext {
public:
    // operation and file name every error line ("Template.Instantiate", "Prefabs/Item.json").
    TreeBuilder(std::string operation, std::string file);
    ~TreeBuilder() override;

    // A template's root under parent (or at the root of scene).
    SceneObject* BuildTemplate(const Template& t, SceneObject* parent, SceneData* scene);
    // One top-level scene object.
    SceneObject* BuildSceneRoot(const nlohmann::json& node, SceneData& scene);
    // Resolves references, then restores the top-level active flags.
    void Finish();

    void Error(const std::string& message) override;
    void Defer(std::function<void(FieldContext&)> step) override;
    SceneObject* ResolvePath(std::string_view path) override;
    std::shared_ptr<const Template> LoadTemplate(std::string_view path) override;

    int errorCount() const { return errors_; }

private:
    SceneObject* BuildNode(const nlohmann::json& node, SceneObject* parent, SceneData* scene, bool top);
    SceneObject* MakeObject(std::string name, SceneObject* parent, SceneData* scene);
    void ApplyNode(const nlohmann::json& node, SceneObject& o, bool nestedRoot);
    void ApplyTransform(const nlohmann::json& t, SceneObject& o);
    void AddComponents(const nlohmann::json& list, SceneObject& o);
    void RunDeferred();

    std::string operation_;
    std::string file_;
    std::string objectPath_;
    std::string field_;
    bool sceneMode_ = false;
    SceneObject* root_ = nullptr;
    std::string rootName_; // as written, before "(Clone)"
    std::vector<SceneObject*> sceneRoots_;
    std::vector<std::pair<SceneObject*, bool>> topLevel_; // object, intended active flag
    std::vector<std::function<void()>> deferred_;
    std::vector<std::unique_ptr<TreeBuilder>> nested_;
    int errors_ = 0;
    int depth_ = 0;
};

} // namespace Engine
