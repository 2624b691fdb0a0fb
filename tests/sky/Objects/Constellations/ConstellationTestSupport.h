/*
 * Gives the constellation tests a camera, an info state and a clock whose answers are plain public
 * fields, along with builders for stars and constellations. A test changes a field and the
 * matching override returns the new value on its next call. Stars go into a StarTable, which
 * answers lookups by id, and a constellation refers to its stars only through pairs of such ids.
 * LoadShippedStyles fills the Styles singleton, so its effect outlasts the test that called it.
 */
#pragma once
#include <cmath>
#include <fstream>
#include <memory>
#include <numbers>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/Interface/Styles.h"
#include "sky/ITimeData.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/Constellations/IConstellationView.h"
#include "sky/Objects/Stars/Star.h"
#include "sky/Utils/SkyUtils.h"

namespace ConstellationTestSupport {

using namespace Morvane;
using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;

// A resting camera at the origin looking along `forward`, with settable answers.
class TestView : public Sky::IConstellationView {
public:
    Vector3D forward{0, 0, 1};
    float universalFov = 60, scale = 0.1f;
    double targetFov = 40;
    bool animating = false;
    // Objects within this cosine of the forward direction are visible.
    double visibleCos = 0.5;

    Vector3D Position() const override { return {}; }
    QuaternionD Rotation() const override { return QuaternionD::LookRotation(forward, Vector3D(0, 1, 0)); }
    // Pi / 360 turns the full field in degrees into half of it in radians: the default 40 gives
    // tan(20°), about 0.364.
    double Tan() const override { return std::tan(targetFov * std::numbers::pi / 360.0); }
    double Near() const override { return 0.1; }
    double FarMNear() const override { return 1.9; }
    std::shared_ptr<Sky::SkyObject> TrackedObject() const override { return nullptr; }
    float UniversalFieldOfView() const override { return universalFov; }
    float Scale() const override { return scale; }
    double UniversalCos() const override { return std::cos(universalFov * std::numbers::pi / 360.0); }
    Vector3D Forward() const override { return forward; }
    double TargetFieldOfView() const override { return targetFov; }
    // Normalises forward here, so a test may set it to any length, but uses the object's Direction
    // as it stands. With a unit Direction the default cosine of 0.5 admits objects less than 60
    // degrees off axis; the comparison is strict, so one exactly on the limit is hidden.
    bool IsVisible(Sky::SkyObject& object, double) const override {
        return Vector3D::Dot(object.Direction, forward.normalized()) > visibleCos;
    }
    bool IsAnimating() const override { return animating; }
    // Scene axes equal astronomical ones here and the flags are ignored, so positions differ only
    // by the conversion to the engine's type.
    Engine::Vector3 AstroToScene(const Vector3D& p, bool, bool) const override {
        return static_cast<Engine::Vector3>(p);
    }
    Engine::Quaternion AstroToScene(const QuaternionD& q, bool) const override {
        return static_cast<Engine::Quaternion>(q);
    }
};

class TestInfo : public Sky::IConstellationInfoState {
public:
    float fade = 1;
    bool infoMode = false;
    std::shared_ptr<Sky::SkyObject> object;
    std::shared_ptr<Sky::SkyObject> SkyObject() const override { return object; }
    std::shared_ptr<Sky::SkyObject> PrevSkyObject() const override { return nullptr; }
    float Fade() const override { return fade; }
    bool IsInfoMode() const override { return infoMode; }
};

class TestClock : public Sky::ITimeData {
public:
    double jd = 2461056.5;
    double NowJd() const override { return jd; }
    double Jd() const override { return jd; }
    double JdStep() const override { return 0; }
    bool NowMode() const override { return true; }
};

// The app's own style table, loaded and left in place for the tests that follow
// (a table that failed to load would stay unloaded for them).
inline void LoadShippedStyles() {
    // The path is joined by literal concatenation, so the build has to define NOCTILO_SOURCE_DIR
    // as a quoted string.
    std::ifstream in(NOCTILO_SOURCE_DIR "/resources/StreamingAssets/styles.json");
    std::stringstream text;
    text << in.rdbuf();
    Interface::Styles::ResetForTests();
    Interface::Styles::Instance().LoadText(text.str());
    Interface::Styles::Instance().CurrentModeTag("normal");
}

inline std::shared_ptr<Sky::Star> MakeStar(std::int32_t id, float raHours, float decDegrees, float parsecs = 100,
                                           float magnitude = 2) {
    auto star = std::make_shared<Sky::Star>();
    star->id(id);
    star->name = "star " + std::to_string(id);
    star->ra(raHours);
    star->dec(decDegrees);
    star->distance(parsecs);
    star->magnitude(magnitude);
    return star;
}

inline std::shared_ptr<Sky::Constellation> MakeConstellation(std::int32_t id, const std::string& name, float raHours,
                                                             float decDegrees,
                                                             std::vector<std::pair<std::int32_t, std::int32_t>> pairs,
                                                             float scale = 1) {
    auto c = std::make_shared<Sky::Constellation>();
    c->id(id);
    c->name = name;
    c->ra(raHours);
    c->dec(decDegrees);
    c->scale = scale;
    // An empty list still yields a non-null StarPairs, so a test that needs a null one has to
    // reset it afterwards.
    c->StarPairs = std::make_shared<const std::vector<std::pair<std::int32_t, std::int32_t>>>(std::move(pairs));
    return c;
}

// Stars by id, as the object set would answer them.
struct StarTable {
    std::unordered_map<std::int32_t, std::shared_ptr<Sky::Star>> stars;
    // The move is only a cast until the assignment runs, so the id is read while s still holds the
    // star. Adding an id again replaces the earlier star.
    void Add(std::shared_ptr<Sky::Star> s) { stars[s->id()] = std::move(s); }
    // An unknown id gives null instead of inserting an entry, which lets a test name a star that
    // does not exist.
    std::shared_ptr<Sky::Star> operator()(std::int32_t id) const {
        auto it = stars.find(id);
        return it == stars.end() ? nullptr : it->second;
    }
};

} // namespace ConstellationTestSupport
