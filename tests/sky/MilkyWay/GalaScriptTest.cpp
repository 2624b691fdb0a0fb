/*
 * Checks the Milky Way box from its geometry up to the drawn materials. The first tests call
 * GalaFaces and the static functions of GalaScript directly, with worked numbers for directions,
 * band choice and texel size. GalaBoxTest then builds a node with six faces in a headless player,
 * where FakeGalaSky stands for the sky. Its tests change the mode or a value of the fake and read
 * the result from the faces' materials, meshes and textures; changes to the fake show only after
 * the next player step.
 */
#include "sky/MilkyWay/GalaScript.h"

#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/MilkyWay/GalaFaces.h"
#include "sky/MilkyWay/IGalaSky.h"
#include "sky/Utils/SkyUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using namespace Morvane::Sky;
using Morvane::MathLib::Vector3D;

class FakeGalaSky : public IGalaSky {
public:
    // With these defaults the box is in view: the last test shows its alpha falling to 0 once
    // scale reaches 0.2.
    float scale = 0, magnitude = 1, spectre = 0;
    float ZoomScale() const override { return scale; }
    // Copies the components unchanged, so a test can compare the node's rotation directly with
    // GalaFaces::GalaRotation().
    Engine::Quaternion AstroToScene(const Morvane::MathLib::QuaternionD& q) const override {
        return Engine::Quaternion(float(q.x), float(q.y), float(q.z), float(q.w));
    }
    float Magnitude() const override { return magnitude; }
    float VisibleSpectreFade() const override { return spectre; }
    Engine::Color GalaColor() const override { return Engine::Color(0.8f, 0.8f, 1, 1); }
    Engine::Matrix4x4 ViewProjection() const override { return viewProjection; }
    // The identity has no perspective, so faces do not count as magnified until a test sets a real
    // projection.
    Engine::Matrix4x4 viewProjection = Engine::Matrix4x4::identity();
};

double AngleDegrees(const Vector3D& a, const Vector3D& b) {
    // Rounding can lift the dot product of two equal directions slightly above 1, where acos would
    // return NaN; the clamp prevents that.
    return std::acos(std::clamp(Vector3D::Dot(a.normalized(), b.normalized()), -1.0, 1.0)) * 180 / std::numbers::pi;
}

TEST(GalaFaces, GalaRotationPutsTheBoxPoleOnTheNorthGalacticPole) {
    // RaDecToWorld takes right ascension in hours, hence the division by 15: 192.85948 degrees is
    // about 12.857 hours.
    const Vector3D ngp = SkyUtils::RaDecToWorld(192.85948 / 15.0, 27.12825);
    const Vector3D pole = GalaFaces::GalaRotation() * Vector3D(1, 0, 0);
    // Taking the smaller of the angle and its supplement accepts the axis pointing either way:
    // 179.95 degrees counts as 0.05.
    EXPECT_LT(std::min(AngleDegrees(pole, ngp), 180 - AngleDegrees(pole, ngp)), 0.1);
    // So the galactic centre lies on the box's equator.
    const Vector3D centre = SkyUtils::RaDecToWorld(17.76112, -29.007805);
    EXPECT_NEAR(AngleDegrees(pole, centre), 90.0, 0.1);
    double l = 0, b = 0;
    // ToGalactic expects a direction in the box's own frame, so the world direction is first
    // turned back by the inverse rotation.
    GalaFaces::ToGalactic(Morvane::MathLib::QuaternionD::Inverse(GalaFaces::GalaRotation()) * centre, l, b);
    EXPECT_NEAR(b, -0.046, 0.01); // Sgr A* sits just south of the plane
    // Brings the longitude to the range around 0: 359.944 + 180 is 539.944, modulo 360 gives
    // 179.944, and minus 180 gives -0.056.
    EXPECT_NEAR(std::fmod(l + 180, 360) - 180, -0.056, 0.01);
}

TEST(GalaFaces, FaceCoordinatesAndGalacticCoordinatesRoundTrip) {
    // The picture area of a face runs from inset to 1 - inset. The samples stay a little inside
    // it, because a direction exactly on an edge belongs to two faces.
    for (double inset : {GalaFaces::kBigInset, GalaFaces::kSmallInset})
        for (int face = 0; face < 6; ++face)
            for (double u : {inset + 0.01, 0.3, 0.5, 0.77, 1 - inset - 0.01})
                for (double v : {inset + 0.02, 0.45, 0.9}) {
                    const Vector3D d = GalaFaces::Direction(face, u, v, inset);
                    // Starts at a value that no face has, so an output left unwritten would fail
                    // the comparison.
                    int f = -1;
                    double u2 = 0, v2 = 0;
                    ASSERT_TRUE(GalaFaces::FaceOf(d, inset, f, u2, v2));
                    EXPECT_EQ(f, face);
                    EXPECT_NEAR(u2, u, 1e-9);
                    EXPECT_NEAR(v2, v, 1e-9);
                    double l = 0, b = 0;
                    GalaFaces::ToGalactic(d, l, b);
                    // Compares directions and not l and b, since longitude wraps at 360 degrees
                    // and means nothing at the poles.
                    EXPECT_LT(AngleDegrees(GalaFaces::FromGalactic(l, b), d), 1e-6);
                }
    // Every face looks inwards from 1024 units: its centre is the face direction.
    EXPECT_LT(AngleDegrees(GalaFaces::Direction(2, 0.5, 0.5, GalaFaces::kBigInset), Vector3D(0, 1, 0)), 1e-9);
}

TEST(GalaScript, TheSpectrumBarPicksABandAndItsNeighbour) {
    struct Case {
        float position;
        GalaModes mode;
        std::optional<GalaModes> blended;
        float weight;
    };
    // Whole positions are bands and the remainder is the blend. At -0.7 the nearest band is X-ray
    // at -1, and the 0.3 left over goes to visible at 0; at 0.6 it is H-alpha at 1 with 0.4 of
    // visible. A tiny offset such as -0.03 snaps to the band without a blend, and positions beyond
    // the ends stay on the last band.
    const Case cases[] = {{-1.0f, GalaModes::XRay, std::nullopt, 0},
                          {-0.7f, GalaModes::XRay, GalaModes::Visible, 0.3f},
                          {-0.03f, GalaModes::Visible, std::nullopt, 0},
                          {0.0f, GalaModes::Visible, std::nullopt, 0},
                          {0.6f, GalaModes::HAlpha, GalaModes::Visible, 0.4f},
                          {-5.0f, GalaModes::GammaRay, std::nullopt, 0},
                          {9.0f, GalaModes::Radio, std::nullopt, 0}};
    for (const auto& c : cases) {
        const auto choice = GalaScript::ChooseByBar(c.position);
        EXPECT_EQ(choice.mode, c.mode) << c.position;
        EXPECT_EQ(choice.blended, c.blended) << c.position;
        EXPECT_NEAR(choice.weight, c.weight, 1e-5) << c.position;
    }
}

// The faces skip the per-pixel level only where every texel covers a pixel:
// a camera in the box sees its faces' texels at least focal / 3 pixels per
// unit, with a fifth to spare; the view's turn changes nothing.
TEST(GalaScript, FacesAreMagnifiedOnlyWhereEveryTexelCoversAPixel) {
    struct Case {
        float width, height, horizontalFov;
        int texels;
        bool magnified;
    };
    // Focal is half the width divided by the tangent of half the horizontal angle: 960 / tan(45°)
    // = 960, and 960 / tan(50°) = 806. The limit grows with the texture: 512 / 2 * 3 * 1.2 = 922,
    // and 2048 / 2 * 3 * 1.2 = 3686.
    const Case cases[] = {
        {1920, 1080, 90, 512, true},   // focal 960 against 922
        {1920, 1080, 100, 512, false}, // focal 806
        {960, 540, 90, 512, false},    // focal 480
        {1080, 1920, 90, 512, false},  // upright: focal 540 across the width
        {1920, 1080, 90, 128, true},   // a small band's texture
        {1920, 1080, 30, 2048, false}, // focal 3583 against 3686
        {1920, 1080, 28, 2048, true},  // focal 3851
    };
    const Engine::Quaternion turns[] = {Engine::Quaternion::identity(),
                                        Engine::Quaternion::Euler(Engine::Vector3(35, 120, -20))};
    for (const Case& c : cases)
        for (const Engine::Quaternion& turn : turns) {
            const float aspect = c.width / c.height;
            // Perspective takes the vertical angle, so the horizontal one is converted through the
            // aspect. For 90 degrees at 16:9, tan(45°) / 1.778 = 0.5625, whose arctangent is 29.4
            // degrees, giving 58.7 in full.
            const float vertical = 2.0f *
                                   std::atan(std::tan(c.horizontalFov * std::numbers::pi_v<float> / 360.0f) / aspect) *
                                   180.0f / std::numbers::pi_v<float>;
            const Engine::Matrix4x4 vp =
                Engine::Matrix4x4::Perspective(vertical, aspect, 0.1f, 2.0f) * Engine::Matrix4x4::Rotate(turn);
            EXPECT_EQ(GalaScript::FacesMagnified(vp, c.width, c.height, c.texels), c.magnified)
                << c.width << "x" << c.height << " across " << c.horizontalFov << " degrees, " << c.texels << " texels";
        }
    EXPECT_FALSE(GalaScript::FacesMagnified(Engine::Matrix4x4::identity(), 1920, 1080, 512)) << "no perspective";
}

class GalaBoxTest : public ::testing::Test {
protected:
    // The visible textures reach the script only through the faces' materials, so these are in
    // place before the component is added. The radio and X-ray lists and the sky are set before
    // the first step.
    void SetUp() override {
        node_ = Engine::SceneObject::Create("Gala");
        for (int i = 0; i < 6; ++i) {
            auto* face = Engine::SceneObject::Create("Face" + std::to_string(i), node_);
            face->AddComponent<Engine::MeshFilter>();
            auto material = std::make_shared<Engine::Material>(std::shared_ptr<Engine::Shader>());
            // Two texels a side keep the magnification limit tiny, so any ordinary perspective on
            // a full-size screen passes it.
            visible_[i] = std::make_shared<Engine::Texture2D>(2, 2);
            material->SetMainTexture(visible_[i]);
            face->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
        }
        gala_ = node_->AddComponent<GalaScript>();
        for (int i = 0; i < 6; ++i) {
            gala_->smallRadioTextures.push_back(std::make_shared<Engine::Texture2D>(2, 2));
            gala_->smallXRayTextures.push_back(std::make_shared<Engine::Texture2D>(2, 2));
        }
        gala_->Sky = sky_;
        player_.Step();
    }
    // Reads the material through the script's own face, so the tests see what the script has
    // applied.
    std::shared_ptr<Engine::Material> Material(int i) { return gala_->Face(i)->sharedMaterial(); }

    Engine::HeadlessPlayer player_;
    std::shared_ptr<FakeGalaSky> sky_ = std::make_shared<FakeGalaSky>();
    Engine::SceneObject* node_ = nullptr;
    GalaScript* gala_ = nullptr;
    std::array<std::shared_ptr<Engine::Texture2D>, 6> visible_;
};

TEST_F(GalaBoxTest, VisibleToRadioAndBackRestoresTexturesAndInsets) {
    for (int i = 0; i < 6; ++i) {
        // Exact equality works because both sides are the same double constant narrowed to float.
        EXPECT_EQ(gala_->FaceMesh(i)->GetUVs(0)[0].x, static_cast<float>(GalaFaces::kBigInset));
        EXPECT_EQ(gala_->FaceMesh(i)->vertexCount(), 4);
    }
    gala_->SetMode(GalaModes::Radio);
    for (int i = 0; i < 6; ++i) {
        // The small textures are stored in another order than the faces, and faceIndices maps face
        // to picture. The visible ones are compared by face number alone.
        EXPECT_EQ(Material(i)->mainTexture(), gala_->smallRadioTextures[GalaScript::faceIndices[i]]) << i;
        // The inset belongs to the texture set, so changing the band has to rewrite the mesh
        // coordinates as well; with the old ones the picture would be cut at the wrong border.
        EXPECT_EQ(gala_->FaceMesh(i)->GetUVs(0)[0].x, static_cast<float>(GalaFaces::kSmallInset));
    }
    gala_->SetMode(GalaModes::Visible);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Material(i)->mainTexture(), visible_[i]) << i;
        // Vertex 3 lies on the opposite edge, so its coordinate is 1 minus the inset; together
        // with vertex 0 this shows both borders restored.
        EXPECT_EQ(gala_->FaceMesh(i)->GetUVs(0)[3].y, static_cast<float>(1 - GalaFaces::kBigInset));
    }
}

TEST_F(GalaBoxTest, AMagnifiedFaceReadsOnlyTheFirstLevelOfThePictureItShows) {
    // The screen size is global state, so it is put back at the end of the test.
    Engine::Screen::SetSize(1920, 1080);
    // Two switches have to agree: the keyword sits on the material, the first-level mark on the
    // texture currently shown.
    const auto firstOnly = [&](int i) { return Material(i)->mainTexture()->firstLevelOnly; };
    const auto magnified = [&](int i) { return Material(i)->IsKeywordEnabled(GalaScript::kMagnifiedKeyword); };
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(magnified(i)) << "no perspective, face " << i;
        EXPECT_FALSE(firstOnly(i)) << i;
    }
    // 90 degrees across 1920 pixels: two-texel pictures are magnified everywhere.
    sky_->viewProjection = Engine::Matrix4x4::Perspective(58.7f, 16.0f / 9.0f, 0.1f, 2.0f);
    player_.Step();
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(magnified(i)) << i;
        EXPECT_TRUE(firstOnly(i)) << i;
    }
    // Another band's pictures take the mark; the visible ones get their levels back.
    gala_->SetMode(GalaModes::Radio);
    player_.Step();
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(firstOnly(i)) << i;
        // The mark stays with a texture when the face changes picture, so the script has to clear
        // it on the one it takes away.
        EXPECT_FALSE(visible_[i]->firstLevelOnly) << i;
    }
    sky_->viewProjection = Engine::Matrix4x4::identity();
    player_.Step();
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(magnified(i)) << i;
        EXPECT_FALSE(firstOnly(i)) << i;
    }
    Engine::Screen::ResetForTests();
}

TEST_F(GalaBoxTest, BlendingPutsTheSecondBandOnTheSecondTextureWithItsOwnInset) {
    // The mode comes first, because SetMode drops any blend in progress, as the end of this test
    // shows.
    gala_->SetMode(GalaModes::XRay);
    gala_->SetBlendedMode(GalaModes::Visible, 0.3f);
    EXPECT_EQ(gala_->GalaMode(), GalaModes::XRay);
    EXPECT_EQ(gala_->BlendedMode(), GalaModes::Visible);
    EXPECT_FLOAT_EQ(*gala_->BlendCoef(), 0.3f);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Material(i)->GetTexture("_Texture2"), visible_[i]);
        EXPECT_EQ(Material(i)->mainTexture(), gala_->smallXRayTextures[GalaScript::faceIndices[i]]);
        EXPECT_FLOAT_EQ(Material(i)->GetFloat("_Blend"), 0.3f);
        // Each texture reads its own coordinate set, 0 for the main band and 1 for the blended
        // one, so pictures with different insets line up on one mesh.
        EXPECT_EQ(gala_->FaceMesh(i)->GetUVs(1)[0].x, static_cast<float>(GalaFaces::kBigInset));
        EXPECT_EQ(gala_->FaceMesh(i)->GetUVs(0)[0].x, static_cast<float>(GalaFaces::kSmallInset));
    }
    // A zoom change re-applies the blend as it stands.
    sky_->scale = 0.1f;
    player_.Step();
    EXPECT_EQ(gala_->BlendedMode(), GalaModes::Visible);
    EXPECT_FLOAT_EQ(*gala_->BlendCoef(), 0.3f);
    // Setting the mode that is already current still ends the blend.
    gala_->SetMode(GalaModes::XRay);
    EXPECT_FALSE(gala_->BlendCoef());
}

TEST_F(GalaBoxTest, TheBoxIsTransparentFromZoomScaleTwoTenthsInEveryBand) {
    // SetUp supplies no gamma-ray pictures, so SetMode has to accept a band without textures.
    for (GalaModes mode : {GalaModes::GammaRay, GalaModes::Visible, GalaModes::Radio}) {
        gala_->SetMode(mode);
        for (float scale : {0.2f, 0.3f, 1.0f}) {
            sky_->scale = scale;
            player_.Step();
            EXPECT_FLOAT_EQ(Material(0)->GetColor("_Color").a, 0.0f) << scale;
        }
        sky_->scale = 0.1f;
        player_.Step();
        // Halfway to the limit of 0.2 the alpha is 0.5, which fits a straight fall from 1 at scale
        // 0.
        EXPECT_NEAR(Material(0)->GetColor("_Color").a, 0.5f, 1e-6);
    }
    // The box follows the sky frame.
    const auto q = GalaFaces::GalaRotation();
    // The fake sky passes rotations through unchanged, so the node should carry the galactic
    // rotation itself.
    EXPECT_NEAR(node_->transform()->localRotation().w, static_cast<float>(q.w), 1e-6);
}

} // namespace
