/*
 * Covers a broad set of static helpers: damping and rotation steps, guarded arithmetic, spherical
 * coordinates, matrices and colours, scene objects, materials, textures and random seeds. Most
 * tests call a helper and compare with values worked out by hand. Those using the fixture may
 * register shaders in a registry that outlives a single test, so the fixture clears it afterwards.
 * Null input is checked throughout and is expected to be ignored or to give an empty or zero
 * result.
 */
#include "common/EngineLib/Helper.h"

#include "platform/Core/Debug.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/Transform.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using Morvane::Helper;
using namespace Engine;

namespace {
// Declares the two properties the scattering writers fill and the three keywords the keyword test
// switches.
const char* kShader = R"({"properties": {"_Mie": {"type": "Vector"}, "_Rayleigh": {"type": "Float"}},
                          "keywords": ["A", "B", "C"], "passes": [{"name": "p"}]})";

// Registers the shader on first use and finds it again later, so two calls with one name give two
// materials sharing a shader. The material list test relies on this for a and a2.
std::shared_ptr<Material> NewMaterial(const std::string& shaderName = "Test/HelperA") {
    auto shader = Shader::Find(shaderName);
    if (!shader) shader = Shader::Register(shaderName, nlohmann::json::parse(kShader));
    return std::make_shared<Material>(shader);
}

// A stand-in with the sprite shape the helper reads.
struct FakeSprite {
    Rect r;
    std::shared_ptr<Texture2D> tex;
    Rect rect() const { return r; }
    const std::shared_ptr<Texture2D>& texture() const { return tex; }
};

class HelperTest : public ::testing::Test {
protected:
    ~HelperTest() override { Shader::ResetForTests(); }
};

class Marker : public Component {};
} // namespace

TEST(Helper, DampingCases) {
    // With no elapsed time or no damping the factor is 0; in the next case 1 - exp(-500) is
    // practically 1.
    EXPECT_EQ(Helper::DampenFactor(5, 0), 0.0f);
    EXPECT_NEAR(Helper::DampenFactor(50, 10), 1.0f, 1e-6f);
    // Zero damping contributes no movement, so the minimum step alone applies: 3 per second for 1
    // s. In the next line the same step from 9 would pass 10 and is cut off there.
    EXPECT_EQ(Helper::Dampen(0, 10, 0, 1, 3), 3.0f);
    EXPECT_EQ(Helper::Dampen(9, 10, 0, 1, 3), 10.0f);
    // Damping of ln 2 over 1 s halves the remaining distance: 1 - exp(-ln 2) = 0.5, so 0 moves to
    // 5.
    EXPECT_NEAR(Helper::Dampen(0, 10, std::log(2.0f), 1, 0), 5.0f, 1e-5f);
    EXPECT_EQ(Helper::MoveTowards(10, 0, 3), 7.0f);
    Vector3 a(1, 2, 3);
    // With equal points there is no direction to move in; the result must stay put instead of
    // turning into NaN.
    EXPECT_EQ(Helper::Dampen3(a, a, 1, 1, 1).x, 1.0f);
    // The target is 5 away and the minimum step is 10, so the move ends exactly on the target.
    // With a step of 1 below, only the length 1 is covered.
    Vector3 t = Helper::Dampen3({0, 0, 0}, {3, 4, 0}, 0, 1, 10);
    EXPECT_EQ(t.x, 3.0f);
    EXPECT_EQ(t.y, 4.0f);
    Vector3 part = Helper::Dampen3({0, 0, 0}, {3, 4, 0}, 0, 1, 1);
    EXPECT_NEAR(part.magnitude(), 1.0f, 1e-6f);
}

TEST(Helper, RotationSteps) {
    Quaternion q = Quaternion::Euler(0, 30, 0);
    // Zero angle between the two rotations, which must not cause a division by zero.
    Quaternion same = Helper::MoveTowards(q, q, 5);
    EXPECT_FLOAT_EQ(same.y, q.y);
    EXPECT_FLOAT_EQ(same.w, q.w);
    Quaternion target = Quaternion::Euler(0, 90, 0);
    // The rotations are 60 degrees apart, so a limit of 100 lands on the target and a limit of 10
    // stops after 10 degrees.
    EXPECT_NEAR(Quaternion::Angle(Helper::MoveTowards(q, target, 100), target), 0.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(Helper::MoveTowards(q, target, 10), q), 10.0f, 1e-2f);
    // Dampen with no damping turns by minStep degrees per second.
    EXPECT_NEAR(Quaternion::Angle(Helper::Dampen(q, target, 0, 0.5f, 20), q), 10.0f, 1e-2f);
}

TEST(Helper, GuardedArithmetic) {
    EXPECT_EQ(Helper::Divide(1, 0), 0.0f);
    EXPECT_EQ(Helper::Divide(1, 4), 0.25f);
    // The first two arguments are divided by the last two, pair by pair: 1 / 0 gives 0 and 2 / 4
    // gives 0.5.
    Vector2 d = Helper::Divide2(1, 2, 0, 4);
    EXPECT_EQ(d.x, 0.0f);
    EXPECT_EQ(d.y, 0.5f);
    EXPECT_EQ(Helper::Reciprocal(0), 0.0f);
    EXPECT_EQ(Helper::Reciprocal(4), 0.25f);
    // Each component is guarded separately, so a zero in y does not spoil x and z.
    EXPECT_EQ(Helper::Reciprocal3({2, 0, 4}).y, 0.0f);
    // Rounding can push a cosine just above 1, where std::acos would return NaN; the input is
    // clamped first.
    EXPECT_EQ(Helper::Acos(1.0000001f), 0.0f);
    EXPECT_FLOAT_EQ(Helper::Acos(-1), 3.1415927f);
    EXPECT_TRUE(Helper::Zero(0));
    // Only values at the very bottom of the float range count as zero. 5e-45 is a few of the
    // smallest steps a float can hold, while 1e-30 is far larger.
    EXPECT_FALSE(Helper::Zero(1e-30f));
    EXPECT_TRUE(Helper::Zero(5e-45f));
}

TEST(Helper, SphericalCoordinates) {
    struct Case {
        Vector3 dir;
        float u, v;
    } cases[] = {{{0, 0, 1}, 0.5f, 0.5f}, {{1, 0, 0}, 0.25f, 0.5f}, {{-1, 0, 0}, 0.75f, 0.5f}};
    for (const auto& c : cases) {
        Vector2 uv = Helper::CartesianToPolarUV(c.dir);
        EXPECT_NEAR(uv.x, c.u, 1e-6f);
        EXPECT_NEAR(uv.y, c.v, 1e-6f);
    }
    EXPECT_NEAR(Helper::CartesianToPolarUV({0, 1, 0}).y, 1.0f, 1e-6f);
    // The angle is in radians, a quarter turn for straight up, and the vector's length of 2 does
    // not affect it.
    EXPECT_NEAR(Helper::CartesianToPolar({0, 2, 0}).y, 1.5707964f, 1e-6f);
    // A point inside the radius has no horizon, so the result is 0 rather than the root of a
    // negative number. Outside it is sqrt(5 * 5 - 3 * 3) = 4.
    EXPECT_EQ(Helper::DistanceToHorizon(2, 1), 0.0f);
    EXPECT_EQ(Helper::DistanceToHorizon(3, 5), 4.0f);
    float ground, sky;
    // From outside, the ray grazing the ground crosses half the shell before the ground, sqrt(2 *
    // 2 - 1 * 1), and twice that when it passes through to the sky.
    Helper::CalculateAtmosphereThicknessAtHorizon(1, 2, 3, ground, sky);
    EXPECT_NEAR(ground, std::sqrt(3.0f), 1e-5f);
    EXPECT_NEAR(sky, 2 * std::sqrt(3.0f), 1e-5f);
    // Below the ground radius, the ground thickness is the plain difference of the radii, 2 - 1,
    // and the sky keeps only half the chord.
    Helper::CalculateAtmosphereThicknessAtHorizon(1, 2, 0.5f, ground, sky);
    EXPECT_NEAR(ground, 1.0f, 1e-6f);
    EXPECT_NEAR(sky, std::sqrt(3.0f), 1e-5f);
}

TEST(Helper, MatricesAndColours) {
    // Each shear adds the two other coordinates, weighted, to its own axis: 1 + 2 * 1 + 3 * 1 = 6.
    Vector4 p = Helper::ShearingX({2, 3}) * Vector4(1, 1, 1, 1);
    EXPECT_EQ(p.x, 6.0f);
    p = Helper::ShearingY({2, 3}) * Vector4(1, 1, 1, 1);
    EXPECT_EQ(p.y, 6.0f);
    p = Helper::ShearingZ({2, 3}) * Vector4(1, 1, 1, 1);
    EXPECT_EQ(p.z, 6.0f);
    p = Helper::Translation({1, 2, 3}) * Vector4(1, 1, 1, 1);
    EXPECT_EQ(p.z, 4.0f);
    EXPECT_EQ(Helper::Scaling(2).m11, 2.0f);
    EXPECT_EQ(Helper::Scaling(Vector3(1, 2, 3)).m22, 3.0f);
    // w = 0 makes this a direction; a quarter turn about y takes +z to +x.
    Vector4 r = Helper::Rotation(Quaternion::Euler(0, 90, 0)) * Vector4(0, 0, 1, 0);
    EXPECT_NEAR(r.x, 1.0f, 1e-6f);
    // Only r, g and b are scaled and alpha keeps its 0.5. Premultiply below likewise leaves alpha
    // alone: r becomes 0.5 * 0.5.
    Color b = Helper::Brighten({0.5f, 0.25f, 1, 0.5f}, 2);
    EXPECT_EQ(b.r, 1.0f);
    EXPECT_EQ(b.a, 0.5f);
    Color pm = Helper::Premultiply({0.5f, 1, 1, 0.5f});
    EXPECT_EQ(pm.r, 0.25f);
    EXPECT_EQ(pm.a, 0.5f);
}

TEST(Helper, SceneObjectsAndComponents) {
    HeadlessPlayer player;
    SceneObject* root = Helper::CreateSceneObject("Root", nullptr);
    SceneObject* child =
        Helper::CreateSceneObject("Child", root->transform(), {1, 2, 3}, Quaternion::identity(), {2, 2, 2});
    EXPECT_EQ(child->transform()->parent(), root->transform());
    EXPECT_EQ(child->transform()->localPosition().y, 2.0f);
    EXPECT_EQ(child->transform()->localScale().x, 2.0f);
    Marker* m = Helper::GetOrAddComponent<Marker>(child);
    EXPECT_NE(m, nullptr);
    EXPECT_EQ(Helper::GetOrAddComponent<Marker>(child), m);
    // Unlike GetOrAddComponent, this adds another component even if one is present, so the child
    // now has two.
    EXPECT_NE(Helper::AddComponent<Marker>(child), m);
    EXPECT_EQ(Helper::GetOrAddComponent<Marker>(nullptr), nullptr);
    EXPECT_TRUE(Helper::Enabled(m));
    m->SetEnabled(false);
    EXPECT_FALSE(Helper::Enabled(m));
    EXPECT_FALSE(Helper::Enabled(nullptr));
    Ref<Marker> ref = m;
    // Destroy hands back an empty reference, so assigning the result clears the caller's copy.
    ref = Helper::Destroy(ref);
    EXPECT_FALSE(ref);
    // The count is taken after a frame has passed: of the two markers only the second is left.
    player.Step();
    EXPECT_EQ(child->GetComponents<Marker>().size(), 1u);
    int ran = 0;
    Helper::DestroyManaged([&] { ++ran; });
    Helper::DestroyManaged(nullptr);
    EXPECT_EQ(ran, 1);
    Object::DestroyImmediate(root);
}

TEST_F(HelperTest, MaterialListEdits) {
    HeadlessPlayer player;
    auto a = NewMaterial("Test/HelperA"), b = NewMaterial("Test/HelperB"), a2 = NewMaterial("Test/HelperA");
    SceneObject* o = SceneObject::Create("Body");
    Ref<Renderer> r = o->AddComponent<MeshRenderer>();
    using List = std::vector<std::shared_ptr<Material>>;
    r->SetSharedMaterials({a, nullptr});
    // Adding also drops empty entries, so {a, null} becomes {a, b}; adding b again changes
    // nothing.
    Helper::AddMaterial(r, b);
    EXPECT_EQ(r->sharedMaterials(), (List{a, b}));
    Helper::AddMaterial(r, b);
    EXPECT_EQ(r->sharedMaterials().size(), 2u);
    // The replaced entry is found by shader: a goes because a2 uses the same one, and a2 is
    // appended at the end.
    Helper::ReplaceMaterial(r, a2);
    EXPECT_EQ(r->sharedMaterials(), (List{b, a2}));
    r->SetSharedMaterials({b, a2, nullptr});
    // Removal goes by the material itself, so a2 stays although it shares its shader with a.
    Helper::RemoveMaterial(r, a); // absent: only the missing entry goes
    EXPECT_EQ(r->sharedMaterials(), (List{b, a2}));
    Helper::RemoveMaterial(r, b);
    EXPECT_EQ(r->sharedMaterials(), (List{a2}));
    Object::DestroyImmediate(o);
    Helper::AddMaterial(r, a); // destroyed renderer: nothing happens
    EXPECT_FALSE(r);
}

TEST_F(HelperTest, Keywords) {
    auto m = NewMaterial();
    m->SetShaderKeywords({"A", "B"});
    uint64_t before = m->version();
    // The same keywords in the same order must not touch the material, which the unchanged version
    // proves. A different order does count as a change.
    Helper::SetKeywords(m, std::vector<std::string>{"A", "B"});
    EXPECT_EQ(m->version(), before);
    Helper::SetKeywords(m, std::vector<std::string>{"B", "A"});
    EXPECT_EQ(m->shaderKeywords(), (std::vector<std::string>{"B", "A"}));
    Helper::SetKeywords(m, std::set<std::string>{"C"});
    EXPECT_EQ(m->shaderKeywords(), (std::vector<std::string>{"C"}));
    // C is in both lists and ends up off, so disabling wins over enabling.
    Helper::SetKeywords(m, {"A", "C"}, {"C", "B"});
    EXPECT_TRUE(m->IsKeywordEnabled("A"));
    EXPECT_FALSE(m->IsKeywordEnabled("C"));
    Helper::SetKeywords(nullptr, {"A"}, {});
    std::vector<int> arr{1, 2};
    std::set<int> set{1, 2};
    const std::set<int>* noSet = nullptr;
    const std::vector<int>* noArray = nullptr;
    // Two null collections are equal, while a null and a non-null one are not.
    EXPECT_TRUE(Helper::ArraysEqual(noArray, noSet));
    EXPECT_FALSE(Helper::ArraysEqual(&arr, noSet));
    EXPECT_TRUE(Helper::ArraysEqual(&arr, &set));
    std::set<int> other{1};
    EXPECT_FALSE(Helper::ArraysEqual(&arr, &other));
}

TEST_F(HelperTest, TemporaryMaterialsAndTextures) {
    std::vector<std::string> errors;
    // The listener writes to a local vector, so it is removed as soon as the failing call has been
    // made.
    int id = Debug::AddListener([&](const std::string& msg, const std::string&, LogType t) {
        if (t == LogType::Error) errors.push_back(msg);
    });
    EXPECT_EQ(Helper::CreateTempMaterial("No/Such/Shader"), nullptr);
    Debug::RemoveListener(id);
    EXPECT_EQ(errors, std::vector<std::string>{"Failed to find shader: No/Such/Shader"});
    // Registers the shader so that the lookup by name in the next line succeeds.
    NewMaterial("Test/HelperA");
    auto m = Helper::CreateTempMaterial("Test/HelperA");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->hideFlags, 61);
    // The last two arguments ask for mipmaps and for linear colour, checked below. The texture
    // made without the temporary variant keeps its flags at 0.
    auto t = Helper::CreateTempTexture2D(4, 2, TextureFormat::RGBA32, true, true);
    EXPECT_EQ(t->hideFlags, 52);
    EXPECT_EQ(t->width(), 4);
    EXPECT_GT(t->mipmapCount(), 1);
    EXPECT_TRUE(t->isLinear());
    EXPECT_EQ(Helper::CreateTexture2D(4, 2, TextureFormat::RGBA32)->hideFlags, 0);
    m = Helper::Destroy(m);
    EXPECT_EQ(m, nullptr);
}

TEST_F(HelperTest, StealthSetRestoresFlags) {
    auto t = Helper::CreateTexture2D(2, 2, TextureFormat::RGBA32);
    t->hideFlags = 1;
    // EndStealthSet takes no argument: the object and its old flags are remembered between the two
    // calls, so they must come in pairs.
    Helper::BeginStealthSet(t);
    EXPECT_EQ(t->hideFlags, 52);
    Helper::EndStealthSet();
    EXPECT_EQ(t->hideFlags, 1);
    Helper::BeginStealthSet(t);
    t.reset();
    Helper::EndStealthSet(); // the object is gone: nothing to restore
    HeadlessPlayer player;
    SceneObject* o = SceneObject::Create("Flags");
    o->SetHideFlags(2);
    // Scene objects take the same path through a Ref, and their flags are changed and restored in
    // the same way as the texture's.
    Helper::BeginStealthSet(Ref<Object>(o));
    EXPECT_EQ(o->hideFlags(), 52);
    Helper::EndStealthSet();
    EXPECT_EQ(o->hideFlags(), 2);
    Object::DestroyImmediate(o);
}

TEST_F(HelperTest, ScatteringWriters) {
    auto a = NewMaterial(), b = NewMaterial();
    // The null in the middle is skipped and b after it is still written. The first three values
    // fit g = 0.9: -2g = -1.8, 1 - g * g = 0.19 and 1 + g * g = 1.81.
    Helper::WriteMie(1, 1, {a, nullptr, b});
    Vector4 mie = b->GetVector("_Mie");
    EXPECT_NEAR(mie.x, -1.8f, 1e-5f);
    EXPECT_NEAR(mie.y, 0.19f, 1e-5f);
    EXPECT_NEAR(mie.z, 1.81f, 1e-5f);
    EXPECT_NEAR(mie.w, 1.5f, 1e-5f);
    EXPECT_EQ(a->GetVector("_Mie").x, mie.x);
    Helper::WriteRayleigh(0.7f, {a, nullptr});
    EXPECT_EQ(a->GetFloat("_Rayleigh"), 0.7f);
}

TEST(Helper, SpriteUV) {
    FakeSprite s{Rect(16, 8, 32, 8), std::make_shared<Texture2D>(64, 32)};
    Vector4 uv = Helper::CalculateSpriteUV(&s);
    // Pixels divided by the texture size, as minimum and maximum corners: 16 / 64 and 8 / 32, then
    // (16 + 32) / 64 and (8 + 8) / 32.
    EXPECT_EQ(uv.x, 0.25f);
    EXPECT_EQ(uv.y, 0.25f);
    EXPECT_EQ(uv.z, 0.75f);
    EXPECT_EQ(uv.w, 0.5f);
    // The type is spelled out because it cannot be deduced from nullptr.
    EXPECT_EQ(Helper::CalculateSpriteUV<FakeSprite>(nullptr).z, 0.0f);
}

TEST(Helper, RandomSeedScope) {
    Random::InitState(1);
    Random::State outside = Random::state();
    float first = 0, second = 0;
    Helper::ExecuteInRandomSeed(77, [&] { first = Random::value(); });
    // The draw inside the scope must not advance the generator outside, so the state is saved
    // before seeding and put back afterwards.
    EXPECT_EQ(Random::state(), outside);
    Helper::ExecuteInRandomSeed(77, [&] { second = Random::value(); });
    EXPECT_EQ(first, second);
    Helper::ExecuteInRandomSeed(77, nullptr);
    EXPECT_EQ(Random::state(), outside);
}

TEST(Helper, TextureRotations) {
    const Color A(1, 0, 0, 1), B(0, 0, 1, 1), C(0, 1, 0, 1);
    // The helpers edit the texture in place, so each case starts from a fresh one. The float
    // format returns the colours exactly.
    auto make = [&] {
        auto t = std::make_shared<Texture2D>(2, 1, TextureFormat::RGBAFloat, false);
        t->SetPixels({A, B});
        return t;
    };
    auto t = make();
    uint64_t v = t->version();
    Helper::RotateClockwise90OnCpu(t, true);
    ASSERT_EQ(t->width(), 1);
    ASSERT_EQ(t->height(), 2);
    // Clockwise, the left pixel A moves to the top. Row 0 is the bottom, so A is found at y = 1,
    // and width and height have swapped.
    EXPECT_EQ(t->GetPixel(0, 0), B);
    EXPECT_EQ(t->GetPixel(0, 1), A);
    EXPECT_GT(t->version(), v);
    t = make();
    Helper::RotateClockwise270OnCpu(t, false);
    // The opposite turn puts A at the bottom.
    EXPECT_EQ(t->GetPixel(0, 0), A);
    EXPECT_EQ(t->GetPixel(0, 1), B);
    t = make();
    Helper::Rotate180OnCpu(t, false);
    EXPECT_EQ(t->GetPixel(0, 0), B);
    t = make();
    Helper::FlipHorizontalOnCpu(t, false);
    EXPECT_EQ(t->GetPixel(1, 0), A);
    auto tall = std::make_shared<Texture2D>(1, 2, TextureFormat::RGBAFloat, false);
    tall->SetPixels({A, C});
    Helper::FlipVerticalOnCpu(tall, false);
    // With a single column, the vertical flip brings the upper pixel C down to row 0.
    EXPECT_EQ(tall->GetPixel(0, 0), C);
    Helper::RotateClockwise90OnCpu(nullptr, true);
}
