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

// Japanese and Chinese: the default font, no synthetic bold or italic.
// Decided once, when made.
class SimpleFontSettings : public FontSettings {
public:
    void Awake() override;
    bool UseDefaultFont() const override { return _isHieroglyphsLanguage; }
    bool IgnoreBoldAndItalic() const override { return _isHieroglyphsLanguage; }
    static bool IsHieroglyphsLanguage();
    bool IsHieroglyphsLanguageCached() const { return _isHieroglyphsLanguage; }

    bool _isHieroglyphsLanguage = false;
};

} // namespace Morvane::Interface
