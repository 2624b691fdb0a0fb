#pragma once
#include <memory>
#include <string>

#include "platform/Scene/Component.h"

namespace Engine {
class Font;
class Material;
} // namespace Engine

namespace Morvane::Interface {

// A label font: the engine font and the material it is drawn with.
struct SpriteFontDefinition {
    std::shared_ptr<Engine::Font> font;
    std::shared_ptr<Engine::Material> material;
};

// Lets the app swap every label's font and drop bold and italic tags.
class FontSettings : public Engine::Component {
public:
    SpriteFontDefinition _defaultFont;

    const SpriteFontDefinition& DefaultFont() const { return _defaultFont; }
    virtual bool UseDefaultFont() const { return false; }
    virtual bool IgnoreBoldAndItalic() const { return false; }
};

// Japanese, Korean and Chinese labels draw with the Noto Sans CJK face of their own
// language, whose Han characters have that language's forms; Japanese and Chinese
// also drop bold and italic. Decided once, when made: a change of language restarts the app.
class SimpleFontSettings : public FontSettings {
public:
    void Awake() override;
    bool UseDefaultFont() const override { return _usesCjkFont && _defaultFont.font; }
    bool IgnoreBoldAndItalic() const override { return _isHieroglyphsLanguage; }
    static bool IsHieroglyphsLanguage();
    bool IsHieroglyphsLanguageCached() const { return _isHieroglyphsLanguage; }
    // The hieroglyph languages and Korean, whose Hangul the Latin faces lack too.
    static bool IsCjkLanguage();
    // The Noto Sans CJK font of a CJK language, falling back like every font; none for
    // other languages or when the face is not installed.
    static std::shared_ptr<Engine::Font> CjkFont(const std::string& language);

    bool _isHieroglyphsLanguage = false;
    bool _usesCjkFont = false;
};

} // namespace Morvane::Interface
