#pragma once
#include "sky/Data/Data.h"
#include "sky/Objects/Info/InfoSkyObject.h"
#include "sky/Objects/Info/SkyObjectsInfoProvider.h"

#include <functional>
#include <memory>

namespace Morvane::Sky {
class IMissionsProvider;
}

namespace Morvane::Noctilo {

// The app's object-information service: adds info objects for the two kinds
// the catalogue has no record of, the seasonal sleigh (UFO 0) and the space
// missions (from the missions catalogue), and hands every other request to the
// catalogue's service. Runs under the base service's lock, like the base.
class NXSkyObjectsInfoProvider : public Sky::SkyObjectsInfoProvider {
public:
    // A mission as the base's mission info object needs it.
    class MissionData : public Sky::Data::SkyObject {
    public:
        explicit MissionData(Sky::SkyObjectType type = Sky::SkyObjectType::Mission) : type_(type) {}
        Sky::SkyObjectType Type() const override { return type_; }

    private:
        Sky::SkyObjectType type_;
    };

    class UFOData : public Sky::Data::SkyObject {
    public:
        Sky::SkyObjectType Type() const override { return Sky::SkyObjectType::UFO; }
    };

    // The sleigh's info object: named "Santa", with the "Santa" figures and no
    // infographics, atlas or computed values.
    class InfoSanta : public Sky::InfoSkyObject {
    public:
        explicit InfoSanta(const UFOData& record);
        Sky::SkyObjectType type() const override { return Sky::SkyObjectType::UFO; }
        std::string galleryTag() override { return MainTag(); }
        Sky::InfoText GetFiguresKind() override { return std::string("Santa"); }
        Sky::InfoText GetInfographicsKind() override { return std::nullopt; }
        std::optional<std::vector<std::string>> GetFactsIdentifiers() override;
        bool AtlasAvailability() override { return false; }
        Sky::InfoText GetValueForKey(const std::string&, const Astronomy::AstroDate&, Sky::SkyObject*, Sky::SkyObject*,
                                     Sky::INavigator*) override {
            return std::nullopt;
        }
    };

    using MissionsSource = std::function<Sky::IMissionsProvider*()>;

    // The missions provider is looked up on first use, from the registry unless given.
    explicit NXSkyObjectsInfoProvider(Sky::SkyObjectsDataProvider& dataProvider, MissionsSource missions = {});

protected:
    std::shared_ptr<Sky::IInfoObject> CreateInfoObject(const Key& key) override;

private:
    Sky::IMissionsProvider* MissionProvider();

    MissionsSource missionsSource_;
    Sky::IMissionsProvider* _missionProvider = nullptr;
    bool missionProviderResolved_ = false;
};

} // namespace Morvane::Noctilo
