/*
 * Places a scripted comet and observer, runs the tail surface for some frames and checks where its
 * two strips point, how large they are and whether they are shown. The surface finds the observer
 * through a global hook that the fixture sets and clears, while the comet's place comes from a
 * model that is a plain function of the date. The cap on the length factor is checked on its own.
 */
#include "sky/Objects/Solar/Surface/CometTailSurface.h"

#include "astronomy/AstroConstants.h"
#include "sky/Data/Data.h"
#include "sky/Objects/Solar/Objects/CometSolarObject.h"
#include "tests/sky/Objects/Solar/Surface/SurfaceFixture.h"

using namespace SurfaceFixture;

namespace {

// Multiplies distances in AU into the Earth radii that the body models work in.
constexpr double kAu = Morvane::Astronomy::AstroConstants::AU;

struct Tail : BodyTest {
    Tail() {
        DezOdirBase::Instance().GetNavigator.Set([this] { return std::shared_ptr<INavigator>(navigator); });
    }
    // The hook set in the constructor captures this fixture, so it must not outlive it.
    ~Tail() override { DezOdirBase::ResetForTests(); }

    // A bright comet standing at `at` (heliocentric, Earth radii), moving along +z.
    CometTailSurface* Make(MathLib::Vector3D at) {
        Data::Comet record;
        record.Name = "Test";
        record.AbsoluteMagnitude = 4;
        record.Slope = 10;
        auto model = std::make_shared<SolarTestSupport::ScriptedBodyMath>(
            [at](double jdTdb) { return at + MathLib::Vector3D(0, 0, (jdTdb - 2461000.5) * 100); });
        auto orbit = std::make_shared<SolarOrbit>("comet", nullptr, model, false, 1.0);
        comet = std::make_shared<CometSolarObject>(record, orbit, nullptr);
        // The body gets no surfaces by name; the tail surface and its two strips are attached
        // under it by hand, and the opacity is set directly instead of waiting for a fade.
        auto* body = MakeBody(comet, {});
        auto* node = Engine::SceneObject::Create("Tails", body->sceneObject());
        auto* surface = node->AddComponent<CometTailSurface>();
        surface->dustTail = Engine::SceneObject::Create("Dust", node)->AddComponent<CometMesh>();
        surface->gasTail = Engine::SceneObject::Create("Gas", node)->AddComponent<CometMesh>();
        surface->Init(body, time, viewer, info, "Test");
        surface->opacity = 1;
        return surface;
    }

    std::shared_ptr<SolarTestSupport::ScriptedNavigator> navigator =
        std::make_shared<SolarTestSupport::ScriptedNavigator>();
    std::shared_ptr<ScriptedViewer> viewer = std::make_shared<ScriptedViewer>();
    std::shared_ptr<CometSolarObject> comet;
};

TEST_F(Tail, TheTailsPointAwayFromTheSunWithinTheirLimits) {
    navigator->center = [](double) { return MathLib::Vector3D(0, 0, kAu); }; // the observer's planet
    viewer->pixels = 50;
    const MathLib::Vector3D at(kAu * 0.6, 0, kAu * 0.3);
    auto* tail = Make(at);
    // Three seconds of frames let the tails fade in. The test below runs equally long, so its zero
    // alpha is not just a fade that has barely begun.
    player.Steps(60, 0.05);
    ASSERT_GT(tail->TailAlpha(), 0.0f);
    EXPECT_TRUE(tail->gasTail->sceneObject()->activeSelf());
    const Engine::Vector3 axis = tail->gasTail->transform()->rotation() * Engine::Vector3(0, 1, 0);
    // Up is away from the Sun, square to the line of sight.
    const MathLib::Vector3D away = comet->GetPosition(time->jd, MathLib::Vector3D(0, 0, 0)).normalized();
    // With a zero vector as observer the position is counted from the Sun; with the navigator it
    // is the line of sight. Taking the part along the sight out of the first leaves the direction
    // a flat, camera-facing strip can show. Here the sight is about (0.6, 0, -0.7) AU, well off
    // the Sun's direction, so that remainder is long enough to normalize.
    const MathLib::Vector3D sight = comet->GetPosition(time->jd, *navigator).normalized();
    const MathLib::Vector3D up = (away - sight * MathLib::Vector3D::Dot(away, sight)).normalized();
    EXPECT_GT(axis.x * up.x + axis.y * up.y + axis.z * up.z, 0.999);
    EXPECT_GT(axis.x * away.x + axis.y * away.y + axis.z * away.z, 0.1);
    EXPECT_LE(tail->gasTail->yscale, CometTailSurface::kMaxLength);
    EXPECT_LE(tail->dustTail->xscale, CometTailSurface::kMaxWidth);
    EXPECT_GT(tail->gasTail->yscale, 0.0f);
}

TEST_F(Tail, FromTwoAstronomicalUnitsTheTailsAreGone) {
    auto* tail = Make(MathLib::Vector3D(2.01 * kAu, 0, 0));
    player.Steps(60, 0.05);
    EXPECT_EQ(tail->TailAlpha(), 0.0f);
    EXPECT_FALSE(tail->gasTail->sceneObject()->activeSelf());
    EXPECT_FALSE(tail->dustTail->sceneObject()->activeSelf());
}

// The second argument grows a hundredfold, but the factor just goes from 5 to 20.
TEST(TailFactors, TheLengthFactorIsCappedAtTwenty) {
    EXPECT_FLOAT_EQ(CometTailSurface::LengthFactor(1, 10), 5.0f);
    EXPECT_FLOAT_EQ(CometTailSurface::LengthFactor(1, 1000), 20.0f);
}

} // namespace
