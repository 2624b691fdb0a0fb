#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Services/Apps/AppInfo.h"
#include "platform/Rendering/Texture2D.h"

namespace Morvane::Apps {

// An app's icon at the size that fits a slot: the nearest size the server
// holds at or above it (else the largest), downloaded once into the
// temporary cache and read from there after. Main thread.
class AppIconsLoader {
public:
    using Completion = std::function<void(const AppInfo&, std::shared_ptr<Engine::Texture2D>)>;

    // "<cache>/Icons/icon_<id>_x<size>".
    static std::string IconsPath(const AppInfo& app, double desiredSize);
    static std::optional<std::string> GenerateURL(const AppInfo& app, double desiredSize);
    // A failed download or an unreadable size list never calls the completion.
    static void Load(const AppInfo& app, double desiredSize, Completion completion);
    static void Load(const std::vector<AppInfo>& apps, double desiredSize, const Completion& completion);
    static void LoadLocal(const AppInfo& app, double desiredSize, Completion completion);

    // The shortest decimal text that reads back as the value ("120", "157.5").
    static std::string SizeText(double size);
};

} // namespace Morvane::Apps
