/*
 * Holds a shower's speed, rating, rate and activity days as plain numbers, and overrides the
 * base's questions to answer from them.
 */
#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "sky/Objects/Info/InfoStaticObject.h"

namespace Morvane::Sky {

// Declared only by name, because the header needs no more than a pointer.
class SkyObjectsDataProvider;

// A meteor shower: its radiant's constellation, activity days and rate.
class InfoMeteor : public InfoStaticObject {
public:
    InfoMeteor(const Data::MeteorShower& record, SkyObjectsDataProvider* dataProvider);

    SkyObjectType type() const override { return SkyObjectType::MeteorShower; }
    // A shower has no single brightness. Infinity keeps it fainter than any finite limit: infinity
    // < 6 is false.
    float magnitude() const override { return std::numeric_limits<float>::infinity(); }
    InfoText GetFiguresKind() override { return std::string("meteor"); }
    std::optional<std::vector<std::string>> GetFactsIdentifiers() override { return TagsAnd({"Meteors"}); }
    InfoText GetValueForKey(const std::string& key, const Astronomy::AstroDate& date, SkyObject* thisSkyObject,
                            SkyObject* sun, INavigator* navigator) override;

    float speed = 0; // km/s
    std::int32_t rating = 0, startDay = 0, finishDay = 0, peakDay = 0, zhr = 0;
    std::optional<std::int32_t> ConstellationId;

protected:
    std::vector<std::string> BuildAlternativeNames() override;
    InfoList LocalizeTypes(bool useDefault) override;

private:
    // Borrowed from the creator, never deleted here, and must outlive this object unless it is
    // null.
    SkyObjectsDataProvider* dataProvider_;
};

} // namespace Morvane::Sky
