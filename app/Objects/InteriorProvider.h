#pragma once
#include "sky/Objects/Solar/Objects/IInteriorProvider.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace Morvane::Noctilo {

// The shipped interiors catalogue: each body's layers, centre first, read on
// the first question and never again. Bodies are matched by id alone. Main thread.
class InteriorProvider : public Sky::IInteriorProvider {
public:
    static constexpr const char* DataPath = "catalogs/InteriorObjects.json";
    // The file's text, or none when it is missing.
    using Source = std::function<std::optional<std::string>()>;

    // Reads DataPath from the packaged resources.
    InteriorProvider();
    explicit InteriorProvider(Source source);

    std::vector<Sky::InteriorObject> InteriorLayers(const Sky::SolarObject& body) override;
    // The same lookup by body id, for callers that hold no body object.
    std::vector<Sky::InteriorObject> InteriorLayers(std::int32_t bodyId);

private:
    void LoadLayers();

    Source source_;
    std::optional<std::map<std::int32_t, std::vector<Sky::InteriorObject>>> _layers;
};

} // namespace Morvane::Noctilo
