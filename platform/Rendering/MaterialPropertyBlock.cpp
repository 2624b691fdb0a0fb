/*
 * Stores shader values in one ordered map per kind, keyed by property id. The overloads that take
 * a name turn it into an id with Shader::PropertyToID and go on to the id versions. Find functions
 * report an unset value as an empty optional, and Get functions replace that with a neutral value.
 * As the kinds are kept apart, one id can hold a float and a vector at once.
 */
#include "platform/Rendering/MaterialPropertyBlock.h"

#include "platform/Rendering/Shader.h"

namespace Engine {

namespace {
// Looks up without inserting, unlike operator[], so asking for an unset id never makes the block
// non-empty.
template <class M>
auto Find(const M& map, int id) -> std::optional<typename M::mapped_type> {
    auto it = map.find(id);
    if (it == map.end()) return std::nullopt;
    return it->second;
}
} // namespace

void MaterialPropertyBlock::SetFloat(std::string_view n, float v) { SetFloat(Shader::PropertyToID(n), v); }
void MaterialPropertyBlock::SetInt(std::string_view n, int v) { SetInt(Shader::PropertyToID(n), v); }
void MaterialPropertyBlock::SetVector(std::string_view n, Vector4 v) { SetVector(Shader::PropertyToID(n), v); }
void MaterialPropertyBlock::SetColor(std::string_view n, Color c) { SetColor(Shader::PropertyToID(n), c); }
void MaterialPropertyBlock::SetMatrix(std::string_view n, const Matrix4x4& m) { SetMatrix(Shader::PropertyToID(n), m); }
void MaterialPropertyBlock::SetTexture(std::string_view n, std::shared_ptr<Texture> t) {
    SetTexture(Shader::PropertyToID(n), std::move(t));
}

std::optional<float> MaterialPropertyBlock::FindFloat(int id) const { return Find(floats_, id); }
std::optional<Vector4> MaterialPropertyBlock::FindVector(int id) const { return Find(vectors_, id); }
std::optional<Matrix4x4> MaterialPropertyBlock::FindMatrix(int id) const { return Find(matrices_, id); }
std::optional<std::shared_ptr<Texture>> MaterialPropertyBlock::FindTexture(int id) const { return Find(textures_, id); }
std::optional<Vector4> MaterialPropertyBlock::FindTextureScaleAndOffset(int id) const { return Find(st_, id); }

float MaterialPropertyBlock::GetFloat(std::string_view n) const {
    return FindFloat(Shader::PropertyToID(n)).value_or(0.0f);
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view n) const {
    return FindVector(Shader::PropertyToID(n)).value_or(Vector4());
}
// An unset matrix reads as identity, not zero, so multiplying by it changes nothing.
Matrix4x4 MaterialPropertyBlock::GetMatrix(std::string_view n) const {
    return FindMatrix(Shader::PropertyToID(n)).value_or(Matrix4x4::identity());
}
// Unset and deliberately null textures both come out as null here; FindTexture keeps them apart.
std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(std::string_view n) const {
    return FindTexture(Shader::PropertyToID(n)).value_or(nullptr);
}

void MaterialPropertyBlock::Clear() {
    floats_.clear();
    vectors_.clear();
    matrices_.clear();
    textures_.clear();
    st_.clear();
}

// Merges instead of replacing: ids found only in this block stay. Floats {1: 0.5, 2: 3} overlaid
// with {2: 7} become {1: 0.5, 2: 7}. A null texture in `o` overwrites a real one.
void MaterialPropertyBlock::CopyFrom(const MaterialPropertyBlock& o) {
    for (auto& [k, v] : o.floats_) floats_[k] = v;
    for (auto& [k, v] : o.vectors_) vectors_[k] = v;
    for (auto& [k, v] : o.matrices_) matrices_[k] = v;
    for (auto& [k, v] : o.textures_) textures_[k] = v;
    for (auto& [k, v] : o.st_) st_[k] = v;
}

} // namespace Engine
