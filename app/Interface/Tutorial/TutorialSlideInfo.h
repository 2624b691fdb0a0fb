#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Texture2D;
}

namespace Morvane::Noctilo {

// One slide of the tutorial as read from "tutorial.json": localization tags of
// the table "tutorial" and the folder-joined names of its pictures.
struct TutorialSlideInfo {
    static constexpr const char* kTable = "tutorial";
    std::string titleStringTag;
    std::vector<std::string> mainTextStringTags;
    std::optional<std::string> imagePath, iconPath, buttonIconPath;
    std::string buttonTitleTag;
    std::string ButtonAction;

    // The localized paragraphs joined by line breaks.
    std::string MainText() const;
    std::string Title() const;
    std::string ButtonTitle() const;
    // The picture, or none when it has no path or the resource is missing.
    static std::shared_ptr<Engine::Texture2D> Load(const std::optional<std::string>& path);
    std::shared_ptr<Engine::Texture2D> Image() const { return Load(imagePath); }
    std::shared_ptr<Engine::Texture2D> TitleIcon() const { return Load(iconPath); }
    std::shared_ptr<Engine::Texture2D> ButtonIcon() const { return Load(buttonIconPath); }
};

} // namespace Morvane::Noctilo
