/*
 * Holds a shader together with the values, keywords and queue that override it, and builds such
 * materials from JSON. Setters write to the property block and raise the version; getters look in
 * the block first and then, for floats and vectors, at what the shader declares. The loader
 * registered at start-up parses a file and passes it to FromJson, which goes through the same
 * public setters. SetPass hands the material's address to GL, and the destructor takes it back.
 */
#include "platform/Rendering/Material.h"

#include "platform/Rendering/GL.h"

#include "platform/Core/Debug.h"
#include "platform/Core/JsonReader.h"
#include "platform/Rendering/Texture.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"

#include <algorithm>
#include <atomic>

namespace Engine {

namespace {

// Materials load from JSON files that name a shader.
[[maybe_unused]] const bool kLoaderRegistered = [] {
    // The constant exists to run this registration during static initialisation, before any code
    // asks for a material.
    Resources::RegisterLoader<Material>({"json"}, [](const ResourceEntry& e) -> std::shared_ptr<Material> {
        auto data = Resources::ReadEntry(e);
        if (!data) return nullptr;
        std::string error;
        auto j = JsonReader::Parse(std::string_view(reinterpret_cast<const char*>(data->data()), data->size()),
                                   e.relativePath, &error);
        if (!j) {
            Debug::LogError("Resources.Load: " + error);
            return nullptr;
        }
        return Material::FromJson(*j, e.name()); // null unless it names a shader
    });
    return true;
}();

// Ids run -1, -2, -3 and so on; the atomic counter keeps them distinct when materials are made on
// several threads.
int NextMaterialId() {
    static std::atomic<int> next{1};
    return -(next++); // negative like the engine's run-time objects
}

// Needs exactly n numbers. On failure `out` may already be partly written, so callers read it only
// after true.
bool ReadFloats(const nlohmann::json& a, float* out, size_t n) {
    if (!a.is_array() || a.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!a[i].is_number()) return false;
        out[i] = a[i].get<float>();
    }
    return true;
}

} // namespace

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)), instanceID_(NextMaterialId()) {}

// The copy gets its own id and a version starting at 0, and shares the shader and textures instead
// of cloning them.
Material::Material(const Material& o)
    : name(o.name), hideFlags(o.hideFlags), shader_(o.shader_), values_(o.values_), keywords_(o.keywords_),
      renderQueue_(o.renderQueue_), instanceID_(NextMaterialId()) {}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    shader_ = std::move(shader);
    Touch();
}

int Material::renderQueue() const {
    if (renderQueue_ >= 0) return renderQueue_;
    return shader_ ? shader_->renderQueue() : 2000;
}

void Material::SetRenderQueue(int queue) {
    // Any negative queue becomes -1, which gives the choice back to the shader; 6000 becomes 5000.
    renderQueue_ = std::clamp(queue, -1, 5000);
    Touch();
}

// Shaders look properties up by name, so the id is turned back into its name first. Null without a
// shader.
const Shader::Property* Material::Declared(int id) const {
    return shader_ ? shader_->FindProperty(Shader::IDToName(id)) : nullptr;
}

bool Material::HasProperty(std::string_view n) const { return shader_ && shader_->FindProperty(n) != nullptr; }
bool Material::HasProperty(int id) const { return Declared(id) != nullptr; }

float Material::GetFloat(int id) const {
    if (auto v = values_.FindFloat(id)) return *v;
    const Shader::Property* p = Declared(id);
    return p ? p->defaultFloat : 0.0f;
}

Vector4 Material::GetVector(int id) const {
    if (auto v = values_.FindVector(id)) return *v;
    const Shader::Property* p = Declared(id);
    return p ? p->defaultVector : Vector4();
}

// Declared defaults are not consulted for matrices: an unset one reads as identity.
Matrix4x4 Material::GetMatrix(int id) const { return values_.FindMatrix(id).value_or(Matrix4x4::identity()); }

// Null both for a texture never set and for one set to null; values().FindTexture tells the two
// apart.
std::shared_ptr<Texture> Material::GetTexture(int id) const { return values_.FindTexture(id).value_or(nullptr); }

void Material::SetTextureScale(std::string_view n, Vector2 s) {
    int id = Shader::PropertyToID(n);
    // Scale and offset share one vector, so the stored one is read first to keep the offset.
    // Setting scale (2, 2) on a texture with neither stores (2, 2, 0, 0).
    Vector4 st = values_.FindTextureScaleAndOffset(id).value_or(Vector4(1, 1, 0, 0));
    values_.SetTextureScaleAndOffset(id, Vector4(s.x, s.y, st.z, st.w));
    Touch();
}

void Material::SetTextureOffset(std::string_view n, Vector2 o) {
    int id = Shader::PropertyToID(n);
    // The reverse of SetTextureScale: xy is kept and zw replaced, so the two can be called in
    // either order.
    Vector4 st = values_.FindTextureScaleAndOffset(id).value_or(Vector4(1, 1, 0, 0));
    values_.SetTextureScaleAndOffset(id, Vector4(st.x, st.y, o.x, o.y));
    Touch();
}

Vector2 Material::GetTextureScale(std::string_view n) const {
    Vector4 st = values_.FindTextureScaleAndOffset(Shader::PropertyToID(n)).value_or(Vector4(1, 1, 0, 0));
    return {st.x, st.y};
}

Vector2 Material::GetTextureOffset(std::string_view n) const {
    Vector4 st = values_.FindTextureScaleAndOffset(Shader::PropertyToID(n)).value_or(Vector4(1, 1, 0, 0));
    return {st.z, st.w};
}

// Keywords stay unique and in the order they were enabled. KeptPicture compares the lists element
// by element, so the same set in another order counts as a change there. The version rises even if
// the keyword was already on.
void Material::EnableKeyword(const std::string& k) {
    if (std::find(keywords_.begin(), keywords_.end(), k) == keywords_.end()) keywords_.push_back(k);
    Touch();
}

void Material::DisableKeyword(const std::string& k) {
    keywords_.erase(std::remove(keywords_.begin(), keywords_.end(), k), keywords_.end());
    Touch();
}

bool Material::IsKeywordEnabled(const std::string& k) const {
    return std::find(keywords_.begin(), keywords_.end(), k) != keywords_.end();
}

// The list comes by value, so clearing keywords_ does no harm when a caller passes this material's
// own shaderKeywords(). Empty and repeated names are dropped: "A", "", "A" leaves just "A".
void Material::SetShaderKeywords(std::vector<std::string> keywords) {
    keywords_.clear();
    for (std::string& k : keywords)
        if (!k.empty() && !IsKeywordEnabled(k)) keywords_.push_back(std::move(k));
    Touch();
}

// Values are laid over this material's own, so an id that `other` does not set keeps its value
// here, while the keyword list is replaced whole.
void Material::CopyPropertiesFromMaterial(const Material& other) {
    values_.CopyFrom(other.values_);
    keywords_ = other.keywords_;
    Touch();
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& d, std::string name) {
    // JSON of another shape gives null without a log line; only an unknown shader is reported.
    if (!d.is_object() || !d.contains("shader") || !d["shader"].is_string()) return nullptr;
    std::string shaderName = d["shader"].get<std::string>();
    auto shader = Shader::Find(shaderName);
    if (!shader) {
        Debug::LogError("Material.Load: " + name + " uses unknown shader \"" + shaderName + "\"");
        return nullptr;
    }
    auto m = std::make_shared<Material>(shader);
    m->name = std::move(name);
    // Anything but a whole number is ignored, and the queue then follows the shader.
    if (auto q = d.find("renderQueue"); q != d.end() && q->is_number_integer()) m->SetRenderQueue(q->get<int>());
    if (auto k = d.find("keywords"); k != d.end() && k->is_array())
        for (auto& v : *k)
            if (v.is_string()) m->EnableKeyword(v.get<std::string>());
    if (auto props = d.find("properties"); props != d.end() && props->is_object()) {
        // The form of the JSON value picks the setter, not the shader's declaration: a number is a
        // float, four numbers a vector, sixteen a matrix, and a string or an object with "texture"
        // a texture. Three numbers match none of these and end in the warning.
        for (auto& [key, v] : props->items()) {
            float f[16];
            if (v.is_number()) {
                m->SetFloat(key, v.get<float>());
            } else if (ReadFloats(v, f, 4)) {
                m->SetVector(key, Vector4(f[0], f[1], f[2], f[3]));
            } else if (ReadFloats(v, f, 16)) {
                Matrix4x4 mat;
                // Entry 6, for example, goes to row 1, column 2.
                for (int i = 0; i < 16; ++i) mat(i / 4, i % 4) = f[i]; // written row by row
                m->SetMatrix(key, mat);
            } else if (v.is_string() || (v.is_object() && v.contains("texture"))) {
                std::string path = v.is_string() ? v.get<std::string>() : v.value("texture", std::string());
                auto tex = Resources::Load<Texture2D>(path);
                if (!tex) Debug::LogWarning("Material.Load: " + m->name + ": texture \"" + path + "\" not found");
                // A texture that was not found is still set, as null, and the material loads
                // without it.
                m->SetTexture(key, tex);
                // Scale and offset are read only from the object form, and each needs exactly two
                // numbers; otherwise that part keeps its default of 1 for scale or 0 for offset.
                if (v.is_object()) {
                    float s[2];
                    if (auto sc = v.find("scale"); sc != v.end() && ReadFloats(*sc, s, 2))
                        m->SetTextureScale(key, {s[0], s[1]});
                    if (auto of = v.find("offset"); of != v.end() && ReadFloats(*of, s, 2))
                        m->SetTextureOffset(key, {s[0], s[1]});
                }
            } else {
                Debug::LogWarning("Material.Load: " + m->name + ": value of \"" + key + "\" is not understood");
            }
        }
    }
    return m;
}

Material::~Material() {
    // GL refers to the chosen material by address, so the choice is cleared before that address
    // goes stale. Another material's pass is left alone.
    if (GL::passMaterial() == this) GL::SetPass(nullptr, 0);
}

bool Material::SetPass(int pass) {
    // Without a shader the pass count is 0, so every pass is refused and GL keeps its earlier
    // choice.
    if (pass < 0 || pass >= passCount()) {
        Debug::LogError("Material.SetPass: " + name + " has no pass " + std::to_string(pass));
        return false;
    }
    GL::SetPass(this, pass);
    return true;
}

} // namespace Engine
