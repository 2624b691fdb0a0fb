#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "common/Utils/Event.h"
#include "platform/Core/Geometry/Color.h"

namespace Morvane::Interface {

// The app-wide table of named colours and font sizes in display modes
// ("normal", "night"), read once from "styles.json" in the streaming assets. A
// mode may inherit from a parent mode. Missing keys fall back to yellow and to
// font size 100. Main thread only.
class Styles {
public:
    static constexpr const char* StyleTablePath = "styles.json";

    class Mode {
    public:
        void AddColor(const std::string& key, Engine::Color color) { _colors[key] = color; }
        void AddFontSize(const std::string& key, int size) { _fontSize[key] = size; }
        std::optional<Engine::Color> ColorByKey(const std::string& key) const;
        std::optional<int> FontSizeByKey(const std::string& key) const;
        const Mode* Parent = nullptr;

        std::map<std::string, Engine::Color> _colors;
        std::map<std::string, int> _fontSize;
    };

    static Styles& Instance();

    // Reads and parses the file (a name in the streaming assets); the first
    // failure logs one line and leaves the table unloaded.
    void Load(const std::string& fileName);
    // The same from text already read; for checks and tools.
    void LoadText(const std::string& text);

    const std::string& CurrentModeTag() const { return _currentModeTag; }
    void CurrentModeTag(const std::string& value);
    Event<> OnModeChanged;
    std::function<int(const std::string&, int)> FontSizeModifier;

    Engine::Color ColorByKey(const std::string& key) const;
    bool ColorByKey(const std::string& key, Engine::Color& color) const;
    Engine::Color ColorByKey(const std::string& key, const std::string& defaultKey) const;
    int FontSizeByKey(const std::string& key) const;
    void CompareModes(const std::string& first, const std::string& second) const;

    bool IsLoaded() const { return isLoaded; }
    const std::map<std::string, Mode>& Modes() const { return modes; }

    static constexpr Engine::Color Fallback() { return Engine::Color::yellow(); }
    static constexpr int FallbackFontSize = 100;

    // A fresh, unloaded table in place of the instance; for tests.
    static void ResetForTests();

private:
    const Mode* Current() const;

    std::map<std::string, Engine::Color> colorTags;
    std::map<std::string, int> alphaTags;
    std::map<std::string, int> fontSizeTags;
    std::map<std::string, Mode> modes;
    std::string _currentModeTag;
    bool isLoaded = false;
};

} // namespace Morvane::Interface
