/*
 * Builds shaders from JSON descriptions and keeps the registry, property ids, global values and
 * global keywords that all shaders share. Find answers from the registry first, then loads a
 * resource and passes it to Register, which parses it with FromJson and stores it. One mutex
 * guards all the shared state and is not recursive, so a function that locks it must not call
 * another that does. Global values are stored under the ids that PropertyToID gives out.
 */
#include "platform/Rendering/Shader.h"

#include "platform/Core/Debug.h"
#include "platform/Resources/Resources.h"

#include <mutex>
#include <set>
#include <unordered_map>

namespace Engine {

namespace {

struct ShaderState {
    std::mutex mutex;
    std::unordered_map<std::string, std::shared_ptr<Shader>> shaders;
    // ids and names are inverses: a name's id is its index in names. Both only grow, so an id
    // stays valid for the whole run.
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names;
    MaterialPropertyBlock globals;
    std::set<std::string> keywords;
};

ShaderState& S() {
    static ShaderState* s = new ShaderState;
    return *s;
}

// "Transparent", "Geometry+1", "AlphaTest-10" or a number.
int ParseQueue(const std::string& text, int fallback) {
    static const std::map<std::string, int> named = {
        {"background", 1000}, {"geometry", 2000}, {"alphatest", 2450}, {"transparent", 3000}, {"overlay", 4000}};
    std::string lower;
    for (char c : text) lower += char(std::tolower(static_cast<unsigned char>(c)));
    // The text splits at the first sign: "Geometry+1" gives base "geometry" and offset 1, so 2001,
    // and "AlphaTest-10" gives 2440. Spaces are not trimmed, so "Geometry + 1" ends in the
    // fallback.
    size_t sign = lower.find_first_of("+-");
    std::string base = lower.substr(0, sign);
    int offset = 0;
    if (sign != std::string::npos) {
        try {
            // The sign stays in the substring, so stoi reads "-10" as a negative number. It throws
            // on text without digits and on overflow; both give the fallback.
            offset = std::stoi(lower.substr(sign));
        } catch (...) {
            return fallback;
        }
    }
    auto it = named.find(base);
    if (it != named.end()) return it->second + offset;
    try {
        // Reached when the base is no known name. The whole text is parsed again, so "3001" and
        // "-5" work as plain numbers.
        return std::stoi(lower);
    } catch (...) {
        return fallback;
    }
}

ShaderPropertyType ParseType(const std::string& t) {
    static const std::map<std::string, ShaderPropertyType> types = {
        {"color", ShaderPropertyType::Color},     {"vector", ShaderPropertyType::Vector},
        {"float", ShaderPropertyType::Float},     {"range", ShaderPropertyType::Range},
        {"texture", ShaderPropertyType::Texture}, {"2d", ShaderPropertyType::Texture},
        {"int", ShaderPropertyType::Int},         {"integer", ShaderPropertyType::Int},
        {"matrix", ShaderPropertyType::Matrix}};
    std::string lower;
    for (char c : t) lower += char(std::tolower(static_cast<unsigned char>(c)));
    auto it = types.find(lower);
    // An unknown type name counts as Float, the same type a property has when none is given.
    return it == types.end() ? ShaderPropertyType::Float : it->second;
}

} // namespace

int Shader::PropertyToID(std::string_view name) {
    ShaderState& s = S();
    std::lock_guard lock(s.mutex);
    auto it = s.ids.find(std::string(name));
    if (it != s.ids.end()) return it->second;
    // Taken before the name is appended, so ids run 0, 1, 2 without gaps.
    int id = static_cast<int>(s.names.size());
    s.names.emplace_back(name);
    s.ids.emplace(std::string(name), id);
    return id;
}

std::string Shader::IDToName(int id) {
    ShaderState& s = S();
    std::lock_guard lock(s.mutex);
    return id >= 0 && id < static_cast<int>(s.names.size()) ? s.names[static_cast<size_t>(id)] : std::string();
}

std::shared_ptr<Shader> Shader::FromJson(std::string name, const nlohmann::json& d) {
    auto shader = std::make_shared<Shader>();
    shader->name_ = std::move(name);
    // A description that is not an object still gives a shader with one empty pass, so passCount()
    // is at least 1 for whatever FromJson returns.
    if (!d.is_object()) {
        shader->passes_.emplace_back(nlohmann::json::object());
        return shader;
    }
    if (auto t = d.find("tags"); t != d.end() && t->is_object())
        for (auto& [k, v] : t->items())
            if (v.is_string()) shader->tags_[k] = v.get<std::string>();
    if (auto q = shader->tags_.find("Queue"); q != shader->tags_.end())
        shader->renderQueue_ = ParseQueue(q->second, shader->renderQueue_);
    // Read after the "Queue" tag, so a valid "queue" entry wins. A string that cannot be parsed
    // falls back to the queue set so far, which may come from the tag. A number with a fraction is
    // ignored.
    if (auto q = d.find("queue"); q != d.end()) {
        if (q->is_number_integer()) shader->renderQueue_ = q->get<int>();
        else if (q->is_string()) shader->renderQueue_ = ParseQueue(q->get<std::string>(), shader->renderQueue_);
    }
    if (auto p = d.find("properties"); p != d.end() && p->is_object()) {
        // nlohmann::json keeps object keys sorted by default, so properties_, and with it
        // FindPropertyIndex, follows name order rather than the order in the text.
        for (auto& [k, v] : p->items()) {
            Property prop;
            prop.name = k;
            if (v.is_object()) {
                if (auto t = v.find("type"); t != v.end() && t->is_string())
                    prop.type = ParseType(t->get<std::string>());
                // The JSON kind of the default picks the field to fill, not the declared type. An
                // array sets up to four components: [1, 0.5] sets the first two and leaves the
                // others at their initial values.
                if (auto def = v.find("default"); def != v.end()) {
                    if (def->is_number()) prop.defaultFloat = def->get<float>();
                    else if (def->is_string()) prop.defaultTexture = def->get<std::string>();
                    else if (def->is_array())
                        for (size_t i = 0; i < def->size() && i < 4; ++i)
                            if ((*def)[i].is_number()) prop.defaultVector[static_cast<int>(i)] = (*def)[i].get<float>();
                }
            }
            shader->properties_.push_back(std::move(prop));
        }
    }
    if (auto k = d.find("keywords"); k != d.end() && k->is_array())
        for (auto& v : *k)
            if (v.is_string()) shader->keywords_.push_back(v.get<std::string>());
    if (auto p = d.find("passes"); p != d.end() && p->is_array())
        for (auto& v : *p) shader->passes_.push_back(v);
    if (shader->passes_.empty()) shader->passes_.emplace_back(nlohmann::json::object());
    return shader;
}

std::shared_ptr<Shader> Shader::Register(std::string name, const nlohmann::json& description) {
    // Parsed before locking, so other threads are not held up. The name is passed as a copy
    // because it is needed again as the map key.
    auto shader = FromJson(name, description);
    ShaderState& s = S();
    std::lock_guard lock(s.mutex);
    // Registering a name again replaces the entry; holders of the earlier shader keep that object.
    s.shaders[name] = shader;
    return shader;
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    if (name.empty()) return nullptr;
    {
        // This inner scope frees the mutex before the load. Register locks it again, so holding it
        // further would deadlock.
        ShaderState& s = S();
        std::lock_guard lock(s.mutex);
        auto it = s.shaders.find(std::string(name));
        if (it != s.shaders.end()) return it->second;
    }
    auto json = Resources::LoadJson("Shaders/" + std::string(name) + ".shader");
    // A miss is not remembered, so a later Find for the same name tries the resource again.
    if (!json) return nullptr;
    return Register(std::string(name), *json);
}

std::string Shader::GetTag(const std::string& tag) const {
    auto it = tags_.find(tag);
    return it == tags_.end() ? std::string() : it->second;
}

// The pointer leads into properties_, so it is valid only while the shader lives.
const Shader::Property* Shader::FindProperty(std::string_view name) const {
    for (const Property& p : properties_)
        if (p.name == name) return &p;
    return nullptr;
}

int Shader::FindPropertyIndex(std::string_view name) const {
    for (size_t i = 0; i < properties_.size(); ++i)
        if (properties_[i].name == name) return static_cast<int>(i);
    return -1;
}

const nlohmann::json& Shader::pass(int index) const {
    // Returned by reference for an index out of range, so it must outlive the call. Callers can
    // look up keys in it as in a real, empty pass.
    static const nlohmann::json none = nlohmann::json::object();
    return index >= 0 && index < passCount() ? passes_[static_cast<size_t>(index)] : none;
}

void Shader::SetGlobalFloat(std::string_view n, float v) {
    // PropertyToID locks the same mutex, so the id must be fetched before the lock below. The
    // other global setters and getters keep this order too.
    int id = PropertyToID(n);
    std::lock_guard lock(S().mutex);
    S().globals.SetFloat(id, v);
}
void Shader::SetGlobalInt(std::string_view n, int v) {
    int id = PropertyToID(n);
    std::lock_guard lock(S().mutex);
    S().globals.SetInt(id, v);
}
void Shader::SetGlobalVector(std::string_view n, Vector4 v) {
    int id = PropertyToID(n);
    std::lock_guard lock(S().mutex);
    S().globals.SetVector(id, v);
}
void Shader::SetGlobalColor(std::string_view n, Color c) { SetGlobalVector(n, Vector4(c)); }
void Shader::SetGlobalMatrix(std::string_view n, const Matrix4x4& m) {
    int id = PropertyToID(n);
    std::lock_guard lock(S().mutex);
    S().globals.SetMatrix(id, m);
}
void Shader::SetGlobalTexture(std::string_view n, std::shared_ptr<Texture> t) {
    int id = PropertyToID(n);
    std::lock_guard lock(S().mutex);
    S().globals.SetTexture(id, std::move(t));
}
float Shader::GetGlobalFloat(std::string_view n) {
    // Asking for a name never seen before also gives it an id, though its value stays unset and
    // reads as 0.
    int id = PropertyToID(n);
    std::lock_guard lock(S().mutex);
    return S().globals.FindFloat(id).value_or(0.0f);
}
// Goes through the float value and drops the fraction towards zero: 2.7 gives 2 and -1.7 gives -1.
int Shader::GetGlobalInt(std::string_view n) { return static_cast<int>(GetGlobalFloat(n)); }
Vector4 Shader::GetGlobalVector(std::string_view n) {
    int id = PropertyToID(n);
    std::lock_guard lock(S().mutex);
    return S().globals.FindVector(id).value_or(Vector4());
}
Color Shader::GetGlobalColor(std::string_view n) { return Color(GetGlobalVector(n)); }
Matrix4x4 Shader::GetGlobalMatrix(std::string_view n) {
    int id = PropertyToID(n);
    std::lock_guard lock(S().mutex);
    // An unset matrix reads as identity, so multiplying by it changes nothing.
    return S().globals.FindMatrix(id).value_or(Matrix4x4::identity());
}
std::shared_ptr<Texture> Shader::GetGlobalTexture(std::string_view n) {
    int id = PropertyToID(n);
    std::lock_guard lock(S().mutex);
    return S().globals.FindTexture(id).value_or(nullptr);
}
MaterialPropertyBlock Shader::globals() {
    std::lock_guard lock(S().mutex);
    // The copy is made under the lock, so later global changes do not alter the returned block.
    return S().globals;
}

void Shader::EnableKeyword(const std::string& k) {
    std::lock_guard lock(S().mutex);
    // Keywords form a set with no counting: after two enables, one disable turns the keyword off.
    S().keywords.insert(k);
}
void Shader::DisableKeyword(const std::string& k) {
    std::lock_guard lock(S().mutex);
    S().keywords.erase(k);
}
bool Shader::IsKeywordEnabled(const std::string& k) {
    std::lock_guard lock(S().mutex);
    return S().keywords.count(k) != 0;
}
std::vector<std::string> Shader::enabledGlobalKeywords() {
    std::lock_guard lock(S().mutex);
    // Copied from a std::set, so the names come sorted and without duplicates, whatever order they
    // were enabled in.
    return {S().keywords.begin(), S().keywords.end()};
}

void Shader::ResetForTests() {
    std::lock_guard lock(S().mutex);
    // ids and names are left alone, so property ids that callers have kept still match their names
    // after a reset.
    S().shaders.clear();
    S().globals.Clear();
    S().keywords.clear();
}

} // namespace Engine
