/*
 * Keeps a constellation's figure data and classification in public fields filled by the
 * constructor, and overrides the base class's questions where a constellation answers differently.
 * The text itself is produced in the overridden methods, which read these fields and the inherited
 * id and tags.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sky/Objects/Info/InfoStaticObject.h"

namespace Morvane::Sky {

// A constellation or asterism, titled from the "name" table by its tags.
class InfoConstellation : public InfoStaticObject {
public:
    explicit InfoConstellation(const Data::Constellation& record);

    SkyObjectType type() const override { return SkyObjectType::Constellation; }
    // Reads and writes this class's own field, so a value set through the setter below is the one
    // returned here.
    float magnitude() const override { return ownMagnitude_; }
    void magnitude(float value) override { ownMagnitude_ = value; }
    InfoText Comment() override;
    InfoText GetFiguresKind() override { return std::string(IsAsterism() ? "asterism" : "constellation"); }
    // Returns a copy of the tag list with nothing added, so changes by the caller do not reach the
    // object.
    std::optional<std::vector<std::string>> GetFactsIdentifiers() override { return *Tags(); }
    InfoText GetValueForKey(const std::string& key, const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                            SkyObject* sun, INavigator* navigator) override;

    bool IsZodiac() const;
    // This test and the four below compare the same single field, so no two can be true together;
    // IsZodiac goes by id and is independent of them.
    bool IsRegular() const { return constellationType == ConstellationType::Regular; }
    bool IsOndrik() const { return constellationType == ConstellationType::Ondrik; }
    bool IsPelmo() const { return constellationType == ConstellationType::Pelmo; }
    bool IsAsterism() const { return constellationType == ConstellationType::Asterism; }
    bool IsQuillop() const { return constellationType == ConstellationType::Quillop; }

    std::string latinName;
    std::int32_t numberOfStars = 0;
    ConstellationType constellationType = ConstellationType::Regular;
    std::vector<std::int32_t> StarIds;
    std::vector<std::pair<std::int32_t, std::int32_t>> StarPairs;

protected:
    std::vector<std::string> BuildAlternativeNames() override;
    InfoList LocalizeTypes(bool useDefault) override;

private:
    float ownMagnitude_ = 0;
};

} // namespace Morvane::Sky
