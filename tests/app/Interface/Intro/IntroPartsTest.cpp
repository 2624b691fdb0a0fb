// The first-run intro's parts on their own: the generated fields, the motion
// and fade of one element, the animator's timing and a page's block layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Interface/Intro/IntroParallaxAnimatorNew.h"
#include "app/Interface/Intro/IntroParallaxComponent.h"
#include "app/Interface/Intro/IntroParallaxPage.h"
#include "app/Interface/Intro/MeshBuilder.h"
#include "app/Interface/Intro/MeshesGenerator.h"
#include "platform/Core/Random.h"
#include "platform/Rendering/Mesh.h"
#include "tests/common/Interface/InterfaceFixture.h"
#include "tests/common/LogCapture.h"

namespace {

using Morvane::Noctilo::IntroParallaxAnimatorNew;
using Morvane::Noctilo::IntroParallaxComponent;
using Morvane::Noctilo::IntroParallaxPage;
using Morvane::Noctilo::MeshBuilder;
using Morvane::Noctilo::MeshesGenerator;

// ValueAt places a base value on a straight line over screen area: the base itself at 640 x 960 =
// 614400, the base times _coef at 2048 x 2732 = 5595136. Area alone counts, so turning the screen
// on its side changes nothing.
TEST(IntroMeshes, CountsAndSizesFollowTheScreenAreaThroughBothReferenceSizes) {
    MeshesGenerator generator;
    generator._count = 100;
    generator._minSize = 2;
    generator._maxSize = 4;
    generator._coef = 3;
    struct Case {
        float w, h;
        int count;
        float minSize, maxSize;
    };
    // At 640 x 960 the bases, at 2048 x 2732 the bases times 3, and on the same line beyond.
    const double extra = (4096.0 * 2732 - 614400) / (5595136 - 614400);
    // For the last size extra is about 2.123, so the count is 100 + 200 * 2.123 = 524.67, cut to
    // 524, and the sizes are about 10.49 and 20.99. The line runs on past the second reference
    // without a cap.
    const std::vector<Case> cases = {{640, 960, 100, 2, 4},
                                     {960, 640, 100, 2, 4},
                                     {2048, 2732, 300, 6, 12},
                                     {4096, 2732, int(100 + 200 * extra), float(2 + 4 * extra), float(4 + 8 * extra)}};
    for (const auto& c : cases) {
        const double area = double(c.w) * c.h;
        // The cast cuts the fraction off, so a value a hair under 300 at the second reference
        // would read 299 and fail.
        EXPECT_EQ(int(generator.ValueAt(generator._count, area)), c.count) << c.w << "x" << c.h;
        EXPECT_NEAR(generator.ValueAt(generator._minSize, area), c.minSize, 1e-4);
        EXPECT_NEAR(generator.ValueAt(generator._maxSize, area), c.maxSize, 1e-4);
    }
    // GetValue returns the line for its two end values: here a slope of 20 / 4980736 and an
    // intercept near 7.53.
    const auto [slope, intercept] = MeshesGenerator::GetValue(10, 30);
    EXPECT_DOUBLE_EQ(slope * 614400 + intercept, 10);
    EXPECT_NEAR(slope * 5595136 + intercept, 30, 1e-9);
}

// A square takes four vertices and six indices, so 300 squares give 1200 and 1800. Colours and
// texture coordinates run parallel to the vertices and must match them in number.
TEST(IntroMeshes, AFieldHoldsItsSquaresInsideAndIndexesThemTwoTrianglesEach) {
    // A fixed seed makes the random sequence repeat, so a failing square can be found again.
    Engine::Random::InitState(54);
    auto mesh = MeshBuilder::CreateField(640, 960, 300, 2, 6, true);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->vertexCount(), 1200);
    const std::vector<int> triangles = mesh->triangles();
    ASSERT_EQ(triangles.size(), 1800u);
    ASSERT_EQ(mesh->colors().size(), 1200u);
    ASSERT_EQ(mesh->uv().size(), 1200u);
    const auto& v = mesh->vertices();
    for (std::size_t q = 0; q < 300; ++q) {
        const auto& a = v[4 * q];     // left-bottom
        const auto& c = v[4 * q + 2]; // right-top
        const float side = c.x - a.x;
        EXPECT_NEAR(c.y - a.y, side, 1e-3) << "a square";
        EXPECT_GE(side, 2 - 1e-3);
        EXPECT_LE(side, 6 + 1e-3);
        // The field is centred on the origin, so 640 x 960 spans -320 to 320 and -480 to 480.
        // These bounds have no tolerance, unlike the side lengths.
        EXPECT_GE(a.x, -320);
        EXPECT_LE(c.x, 320);
        EXPECT_GE(a.y, -480);
        EXPECT_LE(c.y, 480);
        EXPECT_FLOAT_EQ(v[4 * q + 1].x, a.x) << "left-top above left-bottom";
        EXPECT_FLOAT_EQ(v[4 * q + 1].y, c.y);
        // Corners run left-bottom, left-top, right-top, right-bottom, and both triangles share the
        // diagonal from the first to the third. Square 1 therefore gives 4, 5, 6, 4, 6, 7.
        const int first = int(4 * q);
        const std::vector<int> expected = {first, first + 1, first + 2, first, first + 2, first + 3};
        EXPECT_EQ(std::vector<int>(triangles.begin() + 6 * q, triangles.begin() + 6 * q + 6), expected);
        EXPECT_NEAR(mesh->colors()[4 * q].a, mesh->colors()[4 * q + 3].a, 1e-6);
    }
    EXPECT_EQ(mesh->uv()[1], Engine::Vector2(0, 1));
    EXPECT_EQ(mesh->uv()[3], Engine::Vector2(1, 0));
    // The builder gathers its quads in static lists. Leftovers would join the next field and shift
    // its indices.
    EXPECT_TRUE(MeshBuilder::_vertices.empty()) << "the lists are cleared after each field";
}

TEST(IntroMeshes, WhiteSpecksAreHalfTransparentAndAQuadOutsideTheFieldIsRefused) {
    auto mesh = MeshBuilder::CreateField(100, 50, 20, 1, 3, false);
    ASSERT_EQ(mesh->vertexCount(), 80);
    for (const auto& c : mesh->colors()) {
        EXPECT_FLOAT_EQ(c.r, 1);
        EXPECT_FLOAT_EQ(c.a, 0.6f);
    }
    TestSupport::LogCapture logs;
    // AddQuad checks against the static field size, which is set by hand here because no
    // CreateField call does it. The position is the quad's centre: at 4.5 with width 2 it ends at
    // 5.5, past the half field of 5, while at 4 it ends at exactly 5.
    MeshBuilder::_fieldSize = {10, 10};
    EXPECT_FALSE(MeshBuilder::AddQuad(4.5f, 0, std::nullopt, 2, 2)) << "reaches x = 5.5";
    EXPECT_FALSE(MeshBuilder::AddQuad(0, -4.2f, std::nullopt, 2, 2));
    EXPECT_TRUE(MeshBuilder::AddQuad(4, 4, std::nullopt, 2, 2)) << "touching the edge is inside";
    EXPECT_EQ(logs.CountStartingWith("Quad is out of field"), 2u);
    // The mesh is taken before Clear and must keep its own vertices afterwards. Four of them also
    // show that the two refused quads left nothing in the lists.
    auto kept = MeshBuilder::CreateMesh();
    MeshBuilder::Clear();
    EXPECT_EQ(kept->vertexCount(), 4);
    EXPECT_TRUE(kept->colors().empty()) << "no colour given, none set";
}

TEST(IntroElement, AComingElementShowsInTheSecondHalfAndALeavingOneIsGoneHalfWay) {
    struct Case {
        float p;
        bool appearance;
        float alpha;
    };
    // With a span of 0.25 the fade in runs from 0.5 to 0.75, so 0.625 gives 0.125 / 0.25 = 0.5.
    // The fade out takes the whole first half, so 0.25 gives 1 - 0.25 / 0.5 = 0.5.
    const std::vector<Case> cases = {{0, true, 0},         {0.5f, true, 0},  {0.625f, true, 0.5f},
                                     {0.75f, true, 1},     {1, true, 1},     {0, false, 1},
                                     {0.25f, false, 0.5f}, {0.5f, false, 0}, {0.9f, false, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(std::max(0.0f, IntroParallaxComponent::AlphaAt(c.p, c.appearance, 0.25f)), c.alpha, 1e-6)
            << "p " << c.p << (c.appearance ? " in" : " out");
    EXPECT_EQ(IntroParallaxComponent::AlphaAt(0.1f, true, -1), 1) << "no span: not faded";
}

class IntroPageTest : public TestSupport::InterfaceTest {
protected:
    // Builds a page whose elements have the given heights, listed from top to bottom. Init comes
    // last, when the list is complete.
    IntroParallaxPage* MakePage(const std::vector<float>& heights) {
        auto* root = Root();
        auto* page = Make<IntroParallaxPage>("Page", root->sceneObject());
        page->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
        for (float h : heights) {
            auto* element = Make("Element", page->sceneObject(), {50, h});
            page->_interfaceElements.push_back(element->sceneObject()->AddComponent<IntroParallaxComponent>());
        }
        page->Init();
        return page;
    }
    // Top edge of an element, counted downwards from the top of the screen; a negative value lies
    // above it.
    static float Top(IntroParallaxPage* page, int i) {
        return page->_interfaceElements[std::size_t(i)]->Container()->BorderMax.y;
    }
};

TEST_F(IntroPageTest, TheBlockIsCentredWithItsGapsOrSharesATightScreenEvenly) {
    auto* page = MakePage({40, 60, 20, 20});
    // 140 of elements and 5 * 30 of gaps fit in 400: centred, 30 apart.
    page->LayoutPage(true, false, true, 100, 400);
    // The tops come to 85, 155, 245 and 295; the last element ends at 315, which leaves 85 below
    // as well.
    EXPECT_FLOAT_EQ(Top(page, 0), (400 - 140 - 90) / 2.0f);
    EXPECT_FLOAT_EQ(Top(page, 1), Top(page, 0) + 40 + 30);
    EXPECT_FLOAT_EQ(Top(page, 3), Top(page, 2) + 20 + 30);
    // In 250 they do not: five equal gaps, the first one on top.
    page->LayoutPage(true, false, true, 100, 250);
    // 140 + 150 = 290 is more than 250, so the 110 left over is split into gaps of 22: one above,
    // three between and one below. The tops are 22, 84, 166 and 208.
    const float gap = (250 - 140) / 5.0f;
    EXPECT_FLOAT_EQ(Top(page, 0), gap);
    EXPECT_FLOAT_EQ(Top(page, 2), gap + 40 + gap + 60 + gap);
    // A page not shown, and every page at the first layout, stand one screen height above.
    page->LayoutPage(false, false, true, 100, 250);
    EXPECT_FLOAT_EQ(Top(page, 0), gap - 250);
    // The second flag marks the first layout and wins over the first flag, which says the page is
    // shown. The gaps between the elements stay the same up there.
    page->LayoutPage(true, true, true, 100, 250);
    EXPECT_FLOAT_EQ(Top(page, 3), Top(page, 2) + 20 + gap);
    EXPECT_FLOAT_EQ(Top(page, 0), gap - 250);
    // Without a size nothing moves.
    page->LayoutPage(true, false, true, 0, 250);
    EXPECT_FLOAT_EQ(Top(page, 0), gap - 250);
}

TEST_F(IntroPageTest, ElementsStartBottomFirstOneDelayApartAndMoveDownByTheirTravel) {
    auto* page = MakePage({40, 40, 40, 40});
    // The travel equals the layout height, so elements parked one screen above end exactly in
    // their places.
    page->SetOffset(300);
    page->LayoutPage(true, true, true, 100, 300);
    const float titleTop = Top(page, 0);
    // Motion of 0.5 s, delay of 0.1 s: the elements start at 0, 0.1, 0.2 and 0.3 s from the bottom
    // up, and the title arrives at 0.8 s. The 76 frames below cover about 1.27 s.
    page->StartAnimation(0.5f, 0.1f, false, true, 0.25f);
    EXPECT_TRUE(page->_interfaceElements[3]->IsStarted) << "the bottom element at once";
    EXPECT_FALSE(page->_interfaceElements[0]->IsStarted);
    for (int i = 0; i < 16; ++i) Frame(1.0 / 60); // 0.267 s: two delays have passed, not three
    EXPECT_TRUE(page->_interfaceElements[1]->IsStarted);
    EXPECT_FALSE(page->_interfaceElements[0]->IsStarted) << "the title starts three delays later";
    for (int i = 0; i < 60; ++i) Frame(1.0 / 60);
    EXPECT_FALSE(page->IsAnimating());
    EXPECT_NEAR(Top(page, 0), titleTop + 300, 1e-3) << "one screen height down, into place";
    EXPECT_FLOAT_EQ(page->_interfaceElements[0]->Container()->alpha, 1);
}

TEST(IntroAnimator, TheWholeChangeLastsTheLongerMotionPlusItsDelays) {
    struct Case {
        float in, out, inDelay, outDelay;
        int elements;
        float total;
    };
    // The total is motion + (elements - 1) * delay. First case: 1.0 + 3 * 0.1 = 1.3. Third:
    // leaving is longer, 1.0 + 3 * 0.15 = 1.45. With equal motions and three elements the larger
    // delay decides: 1.0 + 2 * 0.15 = 1.3. A single element adds no delay.
    const std::vector<Case> cases = {{1.0f, 0.8f, 0.1f, 0.15f, 4, 1.3f},
                                     {1.0f, 0.8f, 0.1f, 0.15f, 1, 1.0f},
                                     {0.8f, 1.0f, 0.1f, 0.15f, 4, 1.45f},
                                     {1.0f, 1.0f, 0.1f, 0.15f, 3, 1.3f}};
    for (const auto& c : cases) {
        Engine::HeadlessPlayer player;
        auto* node = Engine::SceneObject::Create("Animator");
        auto* animator = node->AddComponent<IntroParallaxAnimatorNew>();
        for (int p = 0; p < 2; ++p) {
            auto* page = Engine::SceneObject::Create("Page", node)->AddComponent<IntroParallaxPage>();
            // The second page holds one element, so the count expected below is that of the fuller
            // page and not the sum of both.
            const int n = p == 0 ? c.elements : 1;
            // Null entries are enough because the timing depends on the number of elements; Init
            // has to cope with them.
            for (int i = 0; i < n; ++i) page->_interfaceElements.push_back(nullptr);
            animator->_pages.push_back(page);
        }
        animator->_elemAppTime = c.in;
        animator->_elemDisapTime = c.out;
        animator->_appAnimDelay = c.inDelay;
        animator->_disapAnimDelay = c.outDelay;
        animator->Init();
        EXPECT_EQ(animator->InterfaceElements(), c.elements);
        EXPECT_NEAR(animator->_totalAnimTime, c.total, 1e-6) << c.in << "/" << c.out << " x" << c.elements;
    }
}

} // namespace
