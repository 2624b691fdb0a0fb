#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Vector4.h"
#include "platform/Rendering/MaterialPropertyBlock.h"

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Texture;

enum class ShaderPropertyType { Color = 0, Vector = 1, Float = 2, Range = 3, Texture = 4, Int = 5, Matrix = 6 };

// A shader as data: name, declared properties with defaults, keywords, tags,
// render queue and passes. Found by name among registered shaders, else read
// from resources "Shaders/<name>.shader.json":
//   {"tags": {"RenderType": "Opaque", "Queue": "Transparent+1"}, "queue": 3001,
//    "properties": {"_Color": {"type": "Color", "default": [1, 1, 1, 1]}},
//    "keywords": ["TWINKLE_ON"], "passes": [{...}, ...]}
// The pass objects are kept as given for the GPU back end. Also holds the global
// shader values and keywords every draw sees.
class Shader {
public:
    struct Property {
        std::string name;
        ShaderPropertyType type = ShaderPropertyType::Float;
        Vector4 defaultVector;      // Color / Vector
        float defaultFloat = 0.0f;  // Float / Range / Int
        std::string defaultTexture; // "white", "black", "gray", "bump" or ""
    };

    // Null for an unknown name (no log line: callers report the miss in their words).
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Builds a shader from its description and makes Find answer it.
    static std::shared_ptr<Shader> Register(std::string name, const nlohmann::json& description);
    static std::shared_ptr<Shader> FromJson(std::string name, const nlohmann::json& description);

    // Stable small ids for property names, shared by all shaders and materials.
    static int PropertyToID(std::string_view name);
    static std::string IDToName(int id);

    const std::string& name() const { return name_; }
    int renderQueue() const { return renderQueue_; }
    int passCount() const { return static_cast<int>(passes_.size()); }
    bool isSupported() const { return true; }
    // Tag value, "" when absent.
    std::string GetTag(const std::string& tag) const;
    const std::vector<Property>& properties() const { return properties_; }
    const Property* FindProperty(std::string_view name) const;
    int FindPropertyIndex(std::string_view name) const;
    const std::vector<std::string>& keywords() const { return keywords_; }
    const nlohmann::json& pass(int index) const;

    // Global values, seen by every material that does not set its own.
    static void SetGlobalFloat(std::string_view name, float v);
    static void SetGlobalInt(std::string_view name, int v);
    static void SetGlobalVector(std::string_view name, Vector4 v);
    static void SetGlobalColor(std::string_view name, Color c);
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& m);
    static void SetGlobalTexture(std::string_view name, std::shared_ptr<Texture> t);
    static float GetGlobalFloat(std::string_view name);
    static int GetGlobalInt(std::string_view name);
    static Vector4 GetGlobalVector(std::string_view name);
    static Color GetGlobalColor(std::string_view name);
    static Matrix4x4 GetGlobalMatrix(std::string_view name);
    static std::shared_ptr<Texture> GetGlobalTexture(std::string_view name);
    // A copy of the global values (for the renderer).
    static MaterialPropertyBlock globals();

    static void EnableKeyword(const std::string& keyword);
    static void DisableKeyword(const std::string& keyword);
    static bool IsKeywordEnabled(const std::string& keyword);
    static std::vector<std::string> enabledGlobalKeywords();

    // Forgets registered shaders, global values and keywords; for tests.
    static void ResetForTests();

private:
    std::string name_;
    int renderQueue_ = 2000;
    std::map<std::string, std::string> tags_;
    std::vector<Property> properties_;
    std::vector<std::string> keywords_;
    std::vector<nlohmann::json> passes_;
};

} // namespace Engine
