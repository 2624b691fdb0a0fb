#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector4.h"
#include "platform/Rendering/MaterialPropertyBlock.h"
#include "platform/Rendering/Shader.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Texture;

// A shader with its values. Unset values read the shader's declared default
// (or zero). Keywords are the material's own; the render queue follows the
// shader until set. Resources::Load<Material> reads "*.json" files of this form:
//   {"shader": "Sky/Stars", "renderQueue": 3001, "keywords": ["TWINKLE_ON"],
//    "properties": {"_Color": [1, 1, 1, 1], "_Scale": 2, "mvp1": [16 numbers],
//                   "_MainTex": {"texture": "Textures/Stars/Main/0", "scale": [1, 1], "offset": [0, 0]}}}
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // A copy of every value, keyword and the queue (the engine's copy constructor).
    Material(const Material& other);
    ~Material();
    Material& operator=(const Material&) = delete;

    // Null (with a log line) when the JSON is not a material or names an unknown shader.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& description, std::string name);

    std::string name;
    int hideFlags = 0;
    int GetInstanceID() const { return instanceID_; }

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    // Values stay; only the defaults and the queue (when not set) change.
    void SetShader(std::shared_ptr<Shader> shader);
    int passCount() const { return shader_ ? shader_->passCount() : 0; }
    std::string GetTag(const std::string& tag) const { return shader_ ? shader_->GetTag(tag) : std::string(); }

    // -1 = the shader's queue.
    int renderQueue() const;
    void SetRenderQueue(int queue);
    int rawRenderQueue() const { return renderQueue_; }

    // Declared by the shader.
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;

    void SetFloat(std::string_view n, float v) { SetFloat(Shader::PropertyToID(n), v); }
    void SetFloat(int id, float v) {
        values_.SetFloat(id, v);
        Touch();
    }
    void SetInt(std::string_view n, int v) { SetInt(Shader::PropertyToID(n), v); }
    void SetInt(int id, int v) {
        values_.SetInt(id, v);
        Touch();
    }
    void SetVector(std::string_view n, Vector4 v) { SetVector(Shader::PropertyToID(n), v); }
    void SetVector(int id, Vector4 v) {
        values_.SetVector(id, v);
        Touch();
    }
    void SetColor(std::string_view n, Color c) { SetColor(Shader::PropertyToID(n), c); }
    void SetColor(int id, Color c) {
        values_.SetColor(id, c);
        Touch();
    }
    void SetMatrix(std::string_view n, const Matrix4x4& m) { SetMatrix(Shader::PropertyToID(n), m); }
    void SetMatrix(int id, const Matrix4x4& m) {
        values_.SetMatrix(id, m);
        Touch();
    }
    void SetTexture(std::string_view n, std::shared_ptr<Texture> t) {
        SetTexture(Shader::PropertyToID(n), std::move(t));
    }
    void SetTexture(int id, std::shared_ptr<Texture> t) {
        values_.SetTexture(id, std::move(t));
        Touch();
    }
    void SetTextureScale(std::string_view n, Vector2 s);
    void SetTextureOffset(std::string_view n, Vector2 o);

    float GetFloat(std::string_view n) const { return GetFloat(Shader::PropertyToID(n)); }
    float GetFloat(int id) const;
    int GetInt(std::string_view n) const { return static_cast<int>(GetFloat(n)); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    Vector4 GetVector(std::string_view n) const { return GetVector(Shader::PropertyToID(n)); }
    Vector4 GetVector(int id) const;
    Color GetColor(std::string_view n) const { return Color(GetVector(n)); }
    Color GetColor(int id) const { return Color(GetVector(id)); }
    Matrix4x4 GetMatrix(std::string_view n) const { return GetMatrix(Shader::PropertyToID(n)); }
    Matrix4x4 GetMatrix(int id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view n) const { return GetTexture(Shader::PropertyToID(n)); }
    std::shared_ptr<Texture> GetTexture(int id) const;
    Vector2 GetTextureScale(std::string_view n) const;
    Vector2 GetTextureOffset(std::string_view n) const;

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color c) { SetColor("_Color", c); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }
    Vector2 mainTextureScale() const { return GetTextureScale("_MainTex"); }
    void SetMainTextureScale(Vector2 s) { SetTextureScale("_MainTex", s); }
    Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
    void SetMainTextureOffset(Vector2 o) { SetTextureOffset("_MainTex", o); }

    void EnableKeyword(const std::string& keyword);
    void DisableKeyword(const std::string& keyword);
    bool IsKeywordEnabled(const std::string& keyword) const;
    const std::vector<std::string>& shaderKeywords() const { return keywords_; }
    void SetShaderKeywords(std::vector<std::string> keywords);
    // Chooses this material's pass for GL immediate drawing and Graphics::DrawMeshNow
    // (the material must outlive those draws). False for a pass the shader lacks.
    bool SetPass(int pass);

    // Copies values and keywords of `other` (the shader and queue stay).
    void CopyPropertiesFromMaterial(const Material& other);
    // The values set on this material (no defaults).
    const MaterialPropertyBlock& values() const { return values_; }
    // Increases on every change.
    uint64_t version() const { return version_; }

private:
    void Touch() { ++version_; }
    const Shader::Property* Declared(int id) const;

    std::shared_ptr<Shader> shader_;
    MaterialPropertyBlock values_;
    std::vector<std::string> keywords_;
    int renderQueue_ = -1;
    int instanceID_;
    uint64_t version_ = 0;
};

} // namespace Engine
