/*
 * Chooses fonts to suit the active language. Awake caches the language flags, gives labels a CJK
 * font where one is needed, and then resets the fallbacks of the engine's default font. Both steps
 * go through CjkFace, so labels and other text get the same regional face.
 */
#include "common/Interface/FontScripts/FontSettings.h"

#include <optional>
#include <vector>

#include "common/Localization/Localization.h"
#include "platform/Core/Debug.h"
#include "platform/Text/Font.h"
#include "platform/Text/FontCatalog.h"

namespace Morvane::Interface {

namespace {

constexpr const char* kCjkCollection = "NotoSansCJK-Regular.ttc";

// The face of the collection made for the language's glyph forms.
std::optional<Engine::FontFile> CjkFace(const std::string& language) {
    // Plain "zh" is treated like "zh_TW". A null region marks a language that needs no CJK face.
    const char* region = language == "ja"                          ? "JP"
                         : language == "ko"                        ? "KR"
                         : language == "zh_CN"                     ? "SC"
                         : language == "zh_TW" || language == "zh" ? "TC"
                                                                   : nullptr;
    if (!region) return std::nullopt;
    const std::optional<Engine::FontFile> collection = Engine::FontCatalog::FindFileNamed(kCjkCollection);
    if (!collection) return std::nullopt;
    const std::string family = std::string("Noto Sans CJK ") + region;
    // The collection also holds the other regions and their monospaced faces.
    for (int index = 0; index < 16; ++index) {
        // Faces are tried by index until the family name matches exactly or an index yields no
        // face; 16 bounds the search.
        const Engine::FontFile file{collection->path, index};
        const auto face = Engine::FontCatalog::Face(file);
        if (!face) break;
        if (face->familyName() == family) return file;
    }
    return std::nullopt;
}

} // namespace

void SimpleFontSettings::Awake() {
    FontSettings::Awake();
    _isHieroglyphsLanguage = IsHieroglyphsLanguage();
    _usesCjkFont = IsCjkLanguage();
    const std::string language = Morvane::Localization::activeLanguage();
    // A font set beforehand is kept. If none is found, the pointer stays null and UseDefaultFont
    // answers false, so a warning is the only other effect.
    if (_usesCjkFont && !_defaultFont.font) {
        _defaultFont.font = CjkFont(language);
        if (!_defaultFont.font) Engine::Debug::LogWarning("SimpleFontSettings.Awake: no CJK font for " + language);
    }
    // Texts drawn with the default font outside labels (compass, captions on the sky) take
    // their CJK characters from the same face.
    std::vector<Engine::FontFile> fallbacks = Engine::FontCatalog::fallbacks();
    // Only entries from the same collection file are replaced, each in its place, so the order of
    // the list is unchanged. Without an own face the catalogue's list is used as it is.
    if (const std::optional<Engine::FontFile> own = CjkFace(language))
        for (Engine::FontFile& file : fallbacks)
            if (file.path == own->path) file = *own;
    Engine::Font::Default()->SetFallbacks(std::move(fallbacks));
}

bool SimpleFontSettings::IsHieroglyphsLanguage() {
    const std::string lang = Morvane::Localization::activeLanguage();
    // Korean is left out, which is why its labels keep bold and italic.
    return lang == "ja" || lang == "zh" || lang == "zh_CN" || lang == "zh_TW";
}

bool SimpleFontSettings::IsCjkLanguage() {
    return IsHieroglyphsLanguage() || Morvane::Localization::activeLanguage() == "ko";
}

std::shared_ptr<Engine::Font> SimpleFontSettings::CjkFont(const std::string& language) {
    const std::optional<Engine::FontFile> face = CjkFace(language);
    // Covers both a language without a CJK face and a collection that was not found.
    if (!face) return nullptr;
    // CjkFace returns only a face it has opened, which the dereference for the family name relies
    // on.
    auto font = std::make_shared<Engine::Font>(std::vector<Engine::FontFile>{*face}, 16,
                                               Engine::FontCatalog::Face(*face)->familyName());
    // What the CJK face lacks (Arabic, Armenian, some symbols) from the default font's faces.
    std::vector<Engine::FontFile> fallbacks = Engine::Font::Default()->files();
    // The catalogue's fallbacks are appended, so the default font's own files stay ahead of them.
    for (const Engine::FontFile& file : Engine::FontCatalog::fallbacks()) fallbacks.push_back(file);
    font->SetFallbacks(std::move(fallbacks));
    return font;
}

} // namespace Morvane::Interface
