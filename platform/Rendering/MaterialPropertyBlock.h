#pragma once
#include "platform/Core/Geometry/Color.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Vector2.h"
#include "platform/Core/Geometry/Vector4.h"

#include <map>
#include <memory>
#include <optional>
#include <string_view>

namespace Engine {

class Texture;

// A set of shader values by property id (see Shader::PropertyToID): floats,
// vectors (colours are stored as vectors, as the engine does), matrices and
// textures with their scale and offset ("<name>_ST"). Used by materials, by the
// global shader state and per renderer.
class MaterialPropertyBlock {
public:
    void SetFloat(int id, float v) { floats_[id] = v; }
    void SetFloat(std::string_view name, float v);
    // Stored as a float, as the engine's integer setter does.
    void SetInt(int id, int v) { floats_[id] = static_cast<float>(v); }
    void SetInt(std::string_view name, int v);
    void SetVector(int id, Vector4 v) { vectors_[id] = v; }
    void SetVector(std::string_view name, Vector4 v);
    void SetColor(int id, Color c) { vectors_[id] = Vector4(c); }
    void SetColor(std::string_view name, Color c);
    void SetMatrix(int id, const Matrix4x4& m) { matrices_[id] = m; }
    void SetMatrix(std::string_view name, const Matrix4x4& m);
    void SetTexture(int id, std::shared_ptr<Texture> t) { textures_[id] = std::move(t); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> t);
    // Scale in xy, offset in zw.
    void SetTextureScaleAndOffset(int id, Vector4 st) { st_[id] = st; }

    std::optional<float> FindFloat(int id) const;
    std::optional<Vector4> FindVector(int id) const;
    std::optional<Matrix4x4> FindMatrix(int id) const;
    // Present but null when a texture was cleared on purpose.
    std::optional<std::shared_ptr<Texture>> FindTexture(int id) const;
    std::optional<Vector4> FindTextureScaleAndOffset(int id) const;

    float GetFloat(std::string_view name) const;
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    Vector4 GetVector(std::string_view name) const;
    Color GetColor(std::string_view name) const { return Color(GetVector(name)); }
    Matrix4x4 GetMatrix(std::string_view name) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;

    bool isEmpty() const {
        return floats_.empty() && vectors_.empty() && matrices_.empty() && textures_.empty() && st_.empty();
    }
    void Clear();
    // Copies every value of `other` over this one.
    void CopyFrom(const MaterialPropertyBlock& other);

    const std::map<int, float>& floats() const { return floats_; }
    const std::map<int, Vector4>& vectors() const { return vectors_; }
    const std::map<int, Matrix4x4>& matrices() const { return matrices_; }
    const std::map<int, std::shared_ptr<Texture>>& textures() const { return textures_; }
    const std::map<int, Vector4>& textureScaleAndOffsets() const { return st_; }

private:
    std::map<int, float> floats_;
    std::map<int, Vector4> vectors_;
    std::map<int, Matrix4x4> matrices_;
    std::map<int, std::shared_ptr<Texture>> textures_;
    std::map<int, Vector4> st_;
};

} // namespace Engine
