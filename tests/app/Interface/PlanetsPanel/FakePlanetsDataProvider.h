/*
 * Answers the planets data interface with fixed neutral values, apart from the object list, which
 * comes from the public bodies vector. The count, id and index lookups read that vector and the
 * planetrail check builds on the index lookup, so editing bodies changes them together. UpdateData
 * computes nothing and just raises the updated event, which a test can also raise itself.
 */
#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "app/Interface/PlanetsPanel/Providers/IPlanetsDataProvider.h"
#include "sky/Objects/SkyObject.h"

namespace TestSupport {

// The planets data of no day: planetrail takes the planets numbered in
// `bodies` (the Sun, the Moon and the planets by default); everything else
// answers its neutral value.
class FakePlanetsDataProvider : public Morvane::Noctilo::PlanetsPanel::IPlanetsDataProvider {
public:
    using DataType = Morvane::Noctilo::PlanetsPanel::ObjectsDataType;

    // Order counts here: a body's position is the index reported for it, so by default 31 has
    // index 3.
    std::vector<std::int32_t> bodies = {0, 1, 2, 31, 4, 5, 6, 7, 8};

    Morvane::Event<>& DataUpdated() override { return updated; }
    Morvane::Sky::SkyParams CurrentParam() const override { return {}; }
    void UpdateData(double) override { updated.Raise(); }
    void Reset() override {}
    Morvane::Noctilo::PlanetsPanel::NighttimeInfo Nighttime() const override { return {}; }
    Morvane::DoubleRange SchemeTime() const override { return {}; }
    int GetPlanetsVisibleAtNightCount(bool) const override { return 0; }
    int GetObjectsCount(DataType) const override { return static_cast<int>(bodies.size()); }
    // An index out of range answers 0, which is also the first default id, whereas GetObjectIndex
    // marks a miss with -1.
    std::int32_t GetObjectId(int index, DataType) const override {
        return index >= 0 && index < static_cast<int>(bodies.size()) ? bodies[index] : 0;
    }
    int GetObjectIndex(std::int32_t id, DataType) const override {
        const auto found = std::find(bodies.begin(), bodies.end(), id);
        return found == bodies.end() ? -1 : static_cast<int>(found - bodies.begin());
    }
    double GetSunAltitude(double) override { return 0; }
    Morvane::Noctilo::PlanetsPanel::ObjectRiseSet GetObjectRiseSet(std::int32_t) override { return {}; }
    double GetObjectMagnitude(std::int32_t) override { return 0; }
    std::int32_t GetZodiacConstellationIdForObject(std::int32_t) override { return 0; }
    bool IsCorrectObjectForPlanetrail(const Morvane::Sky::SkyObject* object) const override {
        // The null check comes first because the type and id are read through the pointer. The
        // empty braces pass a default data type, which GetObjectIndex ignores.
        return object && object->type() == Morvane::Sky::SkyObjectType::Planet && GetObjectIndex(object->id(), {}) >= 0;
    }
    double GetObjectRa(std::int32_t, double) override { return 0; }
    double GetObjectDec(std::int32_t, double) override { return 0; }
    double GetObjectAzimuth(std::int32_t, double) override { return 0; }
    double GetObjectAltitude(std::int32_t, double) override { return 0; }
    std::vector<float> GetSchemeCardinalPointPositions() const override { return {}; }
    std::vector<Engine::Vector2> GetSchemeEclipticSegmentPositions(double) override { return {}; }
    std::vector<Engine::Vector3> GetObjectPositionsOnScheme(double) override { return {}; }

    Morvane::Event<> updated;
};

} // namespace TestSupport
