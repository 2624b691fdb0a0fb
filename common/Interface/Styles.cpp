/*
 * Reads a JSON table of colors, alpha percentages, font sizes and modes, and answers style keys
 * from the current mode. LoadText fills the tag tables first, resolves each mode's entries to
 * final values with them, and links modes to their parents last. A lookup starts at the current
 * mode and climbs through the parents. isLoaded turns true only when the load reaches its end;
 * until then color and font lookups give fallbacks and no new mode can be chosen.
 */
#include "common/Interface/Styles.h"
#include "platform/Core/JsonReader.h"

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>

#include "common/AssetLocations.h"
#include "common/Utils.h"
#include "platform/Core/Debug.h"

namespace Morvane::Interface {

using Json = nlohmann::json;

namespace {

// Parent chains must not loop; a looping file still answers, after this many hops.
constexpr int kMaxModeDepth = 64;

std::string Fill(std::string pattern, const std::string& value) {
    auto at = pattern.find("{0}");
    if (at != std::string::npos) pattern.replace(at, 3, value);
    return pattern;
}

// Returns void, so a void method can log and leave in one statement.
void Error(const std::string& message) { Engine::Debug::LogError(message); }

// Integer conversion as the file format means it: integers, other numbers
// rounded half to even, and strings that read as an integer.
std::optional<int> ToInt(const Json& v) {
    if (v.is_number_integer()) return static_cast<int>(v.get<int64_t>());
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d)) return std::nullopt;
        // With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
        return static_cast<int>(std::nearbyint(d));
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        size_t used = 0;
        // stoll stops at the first character that is not part of the number, and only white space
        // may follow: "12 " gives 12, while "12px" is refused. It throws for text without a number
        // or one out of range, which ends as no value.
        try {
            long long n = std::stoll(s, &used);
            while (used < s.size() && std::isspace(static_cast<unsigned char>(s[used]))) ++used;
            if (used == s.size()) return static_cast<int>(n);
        } catch (...) {
        }
    }
    return std::nullopt;
}

// Divides each component by 255, so [255, 51, 0, 255] becomes 1, 0.2, 0, 1. A component that is
// not an integer refuses the whole color; elements after the fourth are ignored.
std::optional<Engine::Color> ToColor(const Json& v) {
    if (!v.is_array() || v.size() < 4) return std::nullopt;
    float c[4];
    for (size_t i = 0; i < 4; ++i) {
        if (!v[i].is_number_integer()) return std::nullopt;
        c[i] = static_cast<float>(v[i].get<int64_t>()) / 255.0f;
    }
    return Engine::Color(c[0], c[1], c[2], c[3]);
}

std::unique_ptr<Styles>& Holder() {
    static std::unique_ptr<Styles> s;
    return s;
}

} // namespace

// The nearest mode wins, so a mode's own entry hides its parent's.
std::optional<Engine::Color> Styles::Mode::ColorByKey(const std::string& key) const {
    int hops = 0;
    for (const Mode* m = this; m && hops < kMaxModeDepth; m = m->Parent, ++hops)
        if (auto it = m->_colors.find(key); it != m->_colors.end()) return it->second;
    return std::nullopt;
}

std::optional<int> Styles::Mode::FontSizeByKey(const std::string& key) const {
    int hops = 0;
    for (const Mode* m = this; m && hops < kMaxModeDepth; m = m->Parent, ++hops)
        if (auto it = m->_fontSize.find(key); it != m->_fontSize.end()) return it->second;
    return std::nullopt;
}

// The object stays even if loading fails: it then answers with fallbacks, and later calls do not
// read the file again.
Styles& Styles::Instance() {
    auto& s = Holder();
    if (!s) {
        s = std::make_unique<Styles>();
        s->Load(StyleTablePath);
        s->CurrentModeTag("normal");
    }
    return *s;
}

// Puts an unloaded object in place, so Instance does not load the table by itself. References
// obtained before this call are no longer valid.
void Styles::ResetForTests() { Holder() = std::make_unique<Styles>(); }

void Styles::Load(const std::string& fileName) {
    auto text = Utils::LoadTextFromStreamingAssets(AssetLocations::StreamingAssetsPath() + "/" + fileName);
    // A file that cannot be read becomes empty text, which LoadText reports.
    LoadText(text.value_or(std::string()));
}

void Styles::LoadText(const std::string& text) {
    // Cleared first, so every early return below leaves the styles unloaded.
    isLoaded = false;
    if (text.empty()) return Error("Styles Error: can't load");
    Json root = Engine::JsonReader::ParseOrDiscarded<Json>(text, "styles");
    if (!root.is_object()) return Error("Styles Error: can't parse");

    auto colors = root.find("colors");
    if (colors == root.end() || !colors->is_object()) return Error("Styles Error: can't load color tags");
    for (auto& [tag, value] : colors->items()) {
        if (auto c = ToColor(value)) colorTags[tag] = *c;
        else Error(Fill("Styles Error: tag {0} isn't color", tag));
    }
    // The only optional section: the load goes on without it, and values that are not integers are
    // passed over without a message.
    if (auto alpha = root.find("alpha"); alpha != root.end() && alpha->is_object())
        for (auto& [tag, value] : alpha->items())
            if (auto n = ToInt(value)) alphaTags[tag] = *n;
    auto fonts = root.find("fontSizes");
    if (fonts == root.end() || !fonts->is_object()) return Error("Styles Error: can't load fontSize tags");
    for (auto& [tag, value] : fonts->items())
        if (auto n = ToInt(value)) fontSizeTags[tag] = *n;

    auto modeList = root.find("modes");
    if (modeList == root.end() || !modeList->is_object()) return Error("Styles Error: can't load modes");
    for (auto& [name, body] : modeList->items()) {
        if (!body.is_object()) continue;
        Mode& mode = modes[name];
        for (auto& [key, value] : body.items()) {
            // Handled in the second loop, when all modes exist, so a child may be listed before
            // its parent.
            if (key == "parent") continue;
            // The form [color tag, alpha], where alpha is a name from the alpha table or a
            // percentage. An unknown tag or missing alpha falls through to the error below.
            if (value.is_array() && !value.empty() && value[0].is_string() && !value[0].get<std::string>().empty()) {
                auto tag = colorTags.find(value[0].get<std::string>());
                std::optional<int> percent;
                if (value.size() > 1) {
                    if (value[1].is_string()) {
                        if (auto a = alphaTags.find(value[1].get<std::string>()); a != alphaTags.end())
                            percent = a->second;
                    } else {
                        percent = ToInt(value[1]);
                    }
                }
                if (tag != colorTags.end() && percent) {
                    Engine::Color c = tag->second;
                    // Scales the tag's own alpha instead of replacing it: 0.8 at 50 percent gives
                    // 0.4.
                    c.a = c.a * static_cast<float>(*percent) / 100.0f;
                    mode.AddColor(key, c);
                    continue;
                }
            } else if (auto c = ToColor(value)) {
                mode.AddColor(key, *c);
                continue;
            } else if (auto n = ToInt(value)) {
                mode.AddFontSize(key, *n);
                continue;
            }
            if (!value.is_string()) {
                Error(Fill("Styles Error: color tag {0} isn't tag or color", key));
                continue;
            }
            // Strings that read as an integer were taken as font sizes above, so "14" does not get
            // here. Font sizes are searched first, so a name found in both tables gives a font
            // size.
            const std::string& name2 = value.get_ref<const std::string&>();
            if (auto f = fontSizeTags.find(name2); f != fontSizeTags.end()) mode.AddFontSize(key, f->second);
            else if (auto c = colorTags.find(name2); c != colorTags.end()) mode.AddColor(key, c->second);
            else Error(Fill("Styles Error: there isn't tag {0}", name2));
        }
    }
    for (auto& [name, body] : modeList->items()) {
        if (!body.is_object()) continue;
        auto parent = body.find("parent");
        if (parent == body.end() || !parent->is_string()) continue;
        auto found = modes.find(parent->get<std::string>());
        // Only modes created in the first loop are touched here, so no mode is added while these
        // pointers are being taken.
        if (found != modes.end()) modes[name].Parent = &found->second;
        else Error("Styles Error: parent " + parent->get<std::string>() + " does not exist");
    }
    isLoaded = true;
}

// Setting the same mode again raises no event, and an unknown mode leaves the current one in
// force. The tag is stored before the event, so listeners already read the new styles.
void Styles::CurrentModeTag(const std::string& value) {
    if (value == _currentModeTag) return;
    if (!isLoaded || !modes.count(value)) return Error(Fill("Styles Error: mode {0} not loaded", value));
    _currentModeTag = value;
    OnModeChanged.Raise();
}

// Null if the current tag names no mode, which callers must check.
const Styles::Mode* Styles::Current() const {
    auto it = modes.find(_currentModeTag);
    return it == modes.end() ? nullptr : &it->second;
}

Engine::Color Styles::ColorByKey(const std::string& key) const {
    if (!isLoaded) return Fallback();
    Engine::Color c;
    if (ColorByKey(key, c)) return c;
    Error(Fill("Styles Error: color tag {0} not exist", key));
    return Fallback();
}

// Writes color even on a miss, when it gets the fallback; only the result tells the two apart.
bool Styles::ColorByKey(const std::string& key, Engine::Color& color) const {
    const Mode* m = isLoaded ? Current() : nullptr;
    auto found = m ? m->ColorByKey(key) : std::nullopt;
    color = found.value_or(Fallback());
    return found.has_value();
}

Engine::Color Styles::ColorByKey(const std::string& key, const std::string& defaultKey) const {
    if (!isLoaded) return Fallback();
    Engine::Color c;
    // A miss on key leaves the fallback in c, and the second lookup overwrites it.
    if (ColorByKey(key, c) || ColorByKey(defaultKey, c)) return c;
    Error(Fill("Styles Error: color tag {0} not exist", key));
    return Fallback();
}

int Styles::FontSizeByKey(const std::string& key) const {
    if (!isLoaded) return FallbackFontSize;
    const Mode* m = Current();
    auto found = m ? m->FontSizeByKey(key) : std::nullopt;
    if (!found) {
        Error(Fill("Styles Error: font tag {0} not exist", key));
        return FallbackFontSize;
    }
    // The modifier gets only sizes found in the table; the fallback size bypasses it.
    return FontSizeModifier ? FontSizeModifier(key, *found) : *found;
}

void Styles::CompareModes(const std::string& first, const std::string& second) const {
    // Checked first because at() below throws for an unknown name.
    for (const std::string& name : {first, second})
        if (!modes.count(name)) return Error("Styles Error: mode " + name + " not exist");
    // Compares a mode's own entries with everything the other can answer, so a key the other
    // inherits counts as present. It runs both ways, as one direction would miss keys that only
    // the second mode has.
    auto check = [&](const std::string& own, const std::string& other) {
        const Mode& a = modes.at(own);
        const Mode& b = modes.at(other);
        for (auto& [key, value] : a._colors)
            if (!b.ColorByKey(key)) Error("Styles Error: color " + key + " does not exist in " + other);
        for (auto& [key, value] : a._fontSize)
            if (!b.FontSizeByKey(key)) Error("Styles Error: font size " + key + " does not exist in " + other);
    };
    check(first, second);
    check(second, first);
}

} // namespace Morvane::Interface
