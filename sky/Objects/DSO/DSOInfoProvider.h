#pragma once
#include <map>
#include <string>
#include <string_view>

#include "sky/Objects/DSO/IDSOInfoProvider.h"

namespace Morvane::Sky {

// The deep-sky model catalogue, read once from the packaged JSON and never
// changed afterwards. The arrays are read in a fixed order and reading stops at
// the first one that fails, keeping what came before. Any thread once built.
class DSOInfoProvider : public IDSOInfoProvider {
public:
    static constexpr const char* DataPath = "catalogs/DSOInfo.json";

    // Reads DataPath from the packaged resources.
    DSOInfoProvider();
    // Reads the given document; for the build tools and the tests.
    static DSOInfoProvider FromText(std::string_view text);

    std::optional<DSOGlobularInfo> GlobularInfo(std::int32_t id) const override;
    std::optional<DSONebulaInfo> NebulaInfo(std::int32_t id) const override;
    std::optional<DSOGalaxyInfo> GalaxyInfo(std::int32_t id) const override;
    std::optional<DSOMainInfo> TransformInfo(std::int32_t id) const override;

private:
    struct Empty {};
    explicit DSOInfoProvider(Empty) {}
    void LoadInfo(std::string_view text);

    std::map<std::int32_t, DSOGlobularInfo> clusters_;
    std::map<std::int32_t, DSONebulaInfo> nebulae_;
    std::map<std::int32_t, DSOGalaxyInfo> galaxies_;
    std::map<std::int32_t, DSOMainInfo> transforms_;
};

} // namespace Morvane::Sky
