#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sky/Objects/Icons/ISkyObjectIconLoader.h"

namespace Morvane::Sky {

class ISkyObjectsInfoProvider;

// Finds an object's icon among the built-in textures
// "Textures/Interface/Search/<kind>/<file>[@2x]", falling back per kind to a
// generic picture. Main thread (it loads resources).
class BaseSkyObjectIconLoader : public ISkyObjectIconLoader {
public:
    using InfoSource = std::function<ISkyObjectsInfoProvider*()>;

    // infoProvider supplies the tags; it may be null (no tag-based icons).
    explicit BaseSkyObjectIconLoader(ISkyObjectsInfoProvider* infoProvider)
        : infoSource_([infoProvider] { return infoProvider; }) {}
    // Asked at each lookup, so the tags' provider may come and go while the loader lives.
    explicit BaseSkyObjectIconLoader(InfoSource infoSource) : infoSource_(std::move(infoSource)) {}

    static constexpr const char* ServiceClassName = "Morvane.Sky.BaseSkyObjectIconLoader";
    // Enters the loader in the registry's class table as the ISkyObjectIconLoader; its
    // tags come from whichever information service the registry holds at the time.
    static void RegisterServiceClass();

    // A texture of the object's own, named "<Type>_<id>", or none; the cached picture it
    // copies keeps its name.
    std::shared_ptr<Engine::Texture2D> Icon(SkyObject* skyObject) override;

    virtual std::string BasePath() const { return "Textures/Interface/Search"; }
    // "@2x" on screens whose big interface scale is 2 or more.
    virtual std::string ScalePostfix() const;
    virtual std::shared_ptr<Engine::Texture2D> LoadTexture(const std::string& subfolder, const std::string& assetName);
    virtual std::shared_ptr<Engine::Texture2D>
    LoadTexture(const std::string& subfolder, const std::vector<std::string>* tags, const std::string& postfix);

    // The satellite's picture by its model id, else the generic one.
    std::shared_ptr<Engine::Texture2D> SatelliteIcon(const std::optional<std::string>& modelId);

protected:
    virtual std::shared_ptr<Engine::Texture2D> GetIconTexture(SkyObject& skyObject);
    // Each tag of the object, then the fallback file when one is given.
    std::shared_ptr<Engine::Texture2D> ByTags(SkyObject& skyObject, const std::string& subfolder,
                                              const std::string& fallback);

private:
    InfoSource infoSource_;
};

} // namespace Morvane::Sky
