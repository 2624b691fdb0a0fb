// The camera-facing cap that stands in for the default globe: its outline keeps
// the quarter-pixel rule and it covers the disc once, with no hole and no
// overlap, from near and far, face-on and from over a pole, for a flattened
// and turned body and for a camera at infinity.
#include "sky/Objects/Solar/Surface/GlobeCap.h"
#include "common/LOD/LodResourceLoaderObject.h"
#include "platform/Core/Geometry/Matrix4x4.h"
#include "platform/Core/Geometry/Quaternion.h"
#include "platform/Core/Screen.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/MaterialPropertyBlock.h"
#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/MeshFilter.h"
#include "platform/Rendering/MeshRenderer.h"
#include "platform/Rendering/Shader.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/Objects/Solar/Surface/SphereMesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>
#include <vector>

namespace {

using Engine::Matrix4x4;
using Engine::Vector3;
using Morvane::Sky::GlobeCap;

constexpr double kWidth = 1920, kHeight = 1080;

struct Screen {
    double x = 0, y = 0;
};

// A local point in pixels from the screen's centre.
Screen Project(const Matrix4x4& m, Vector3 p) {
    double c[4];
    for (int r = 0; r < 4; ++r) c[r] = m(r, 0) * p.x + m(r, 1) * p.y + m(r, 2) * p.z + m(r, 3);
    return {c[0] / c[3] * kWidth / 2, c[1] / c[3] * kHeight / 2};
}

double Cross(Screen o, Screen a, Screen b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

double SegmentDistance(Screen p, Screen a, Screen b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

struct Case {
    const char* what;
    Vector3 camera; // world
    Vector3 look;   // where the camera looks, beside the body at the origin
    Vector3 scale;  // the body's radii
    Vector3 turn;   // the body's Euler angles, degrees
    float fov;      // vertical, degrees; 0: a camera at infinity, 2 px to the unit
};

TEST(GlobeCap, CoversTheDiscItsEyeSeesOnceWithinAQuarterPixel) {
    const Vector3 body(0, 0, 0);
    const Case cases[] = {
        {"far, face-on, 200 px", {0, 0, -1000}, {}, {0.5f, 0.5f, 0.5f}, {0, 0, 0}, 0.3f},
        {"near, a small cap", {0, 0, -2.2f}, {}, {1, 1, 1}, {0, 0, 0}, 60},
        {"flattened and turned, from 30 degrees north", {0, 500, -866}, {}, {3, 2.805f, 3}, {10, 40, 25}, 0.3f},
        {"over the pole", {0, 0, -600}, {}, {2, 2, 2}, {90, 0, 0}, 0.3f},
        {"off the screen's centre", {-300, 120, -900}, {1.2f, 0.5f, 0}, {0.8f, 0.8f, 0.8f}, {0, 200, 0}, 0.3f},
        {"at infinity, flattened", {0, 300, -900}, {}, {150, 140, 150}, {0, 30, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Matrix4x4 model = Matrix4x4::TRS(body, Engine::Quaternion::Euler(c.turn.x, c.turn.y, c.turn.z), c.scale);
        const bool orthographic = c.fov == 0;
        const Matrix4x4 placement = Matrix4x4::LookAt(c.camera, body + c.look, Vector3(0, 1, 0));
        const Matrix4x4 view = Matrix4x4::Scale(Vector3(1, 1, -1)) * placement.inverse();
        const Matrix4x4 projection = orthographic ? Matrix4x4::Ortho(-480, 480, -270, 270, 0.1f, 3000)
                                                  : Matrix4x4::Perspective(c.fov, float(kWidth / kHeight), 0.1f, 3000);
        const Matrix4x4 toClip = projection * view * model;

        // The eye, in the body's own space, where the camera stands (or the way to it).
        const auto eye = GlobeCap::EyeOf(toClip);
        ASSERT_TRUE(eye);
        const Vector3 e(eye->x, eye->y, eye->z);
        if (orthographic) {
            EXPECT_EQ(eye->w, 0.0f);
            const Vector3 towards = model.inverse().MultiplyVector(c.camera - body).normalized();
            EXPECT_NEAR(Vector3::Dot(e, towards), 1.0f, 1e-5f);
        } else {
            EXPECT_EQ(eye->w, 1.0f);
            const Vector3 expected = model.inverse().MultiplyPoint(c.camera);
            EXPECT_NEAR((e - expected).magnitude() / expected.magnitude(), 0, 1e-5);
        }
        const double d = e.magnitude();
        const double horizon = orthographic ? 0 : 1 / d; // dot(p, axis) on the rim

        // The true outline: the horizon projected, finely.
        const Vector3 axis = e.normalized();
        const Vector3 u =
            Vector3::Cross(std::abs(axis.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), axis).normalized();
        const Vector3 v = Vector3::Cross(axis, u);
        const double rim = std::sqrt(1 - horizon * horizon);
        std::vector<Screen> outline;
        Screen centre;
        for (int i = 0; i < 2048; ++i) {
            const double a = 2 * std::numbers::pi * i / 2048;
            const Vector3 p = axis * float(horizon) + (u * float(std::cos(a)) + v * float(std::sin(a))) * float(rim);
            outline.push_back(Project(toClip, p));
            centre.x += outline.back().x / 2048, centre.y += outline.back().y / 2048;
        }
        double radius = 0;
        for (const Screen& s : outline) radius = std::max(radius, std::hypot(s.x - centre.x, s.y - centre.y));
        const int segments = GlobeCap::SegmentsForRadius(radius);
        const auto cap = GlobeCap::Build(*eye, segments);
        ASSERT_TRUE(cap);
        const auto& points = cap->vertices();
        ASSERT_EQ(points.size(), size_t(1 + segments));
        // On the sphere (so every triangle lies inside it), on its seen side, the rim on the horizon.
        for (size_t i = 0; i < points.size(); ++i) {
            const double along = Vector3::Dot(points[i], axis);
            EXPECT_NEAR(points[i].magnitude(), 1, 1e-5);
            EXPECT_GE(along, horizon - 1e-5);
            if (i + size_t(segments) >= points.size()) {
                EXPECT_NEAR(along, horizon, 1e-5);
            }
        }
        // The cap's outline (its last ring, projected) is within a quarter pixel of the true one.
        std::vector<Screen> edge;
        for (size_t i = points.size() - size_t(segments); i < points.size(); ++i)
            edge.push_back(Project(toClip, points[i]));
        double worst = 0;
        for (const Screen& s : outline) {
            double nearest = 1e9;
            for (size_t i = 0; i < edge.size(); ++i)
                nearest = std::min(nearest, SegmentDistance(s, edge[i], edge[(i + 1) % edge.size()]));
            worst = std::max(worst, nearest);
        }
        EXPECT_LE(worst, 0.25);
        EXPECT_GT(worst, 0.05); // not more steps than the rule needs

        // Every triangle turns to the eye as the sphere's seen triangles do, and each point of the
        // disc inside the cap's outline is covered exactly once.
        const auto sphere = Morvane::Sky::SphereMesh::Build(48, 96);
        double sphereSign = 0;
        const auto& st = sphere->GetIndices(0);
        for (size_t t = 0; t + 2 < st.size() && sphereSign == 0; t += 3) {
            const Vector3 &a = sphere->vertices()[st[t]], &b = sphere->vertices()[st[t + 1]],
                          &cc = sphere->vertices()[st[t + 2]];
            const Vector3 n = Vector3::Cross(b - a, cc - a);
            if (Vector3::Dot((a + b + cc) * (1.0f / 3), axis) > 0.5f && n.magnitude() > 1e-6f) {
                const double area = Cross(Project(toClip, a), Project(toClip, b), Project(toClip, cc));
                if (std::abs(area) > 1e-3) sphereSign = area > 0 ? 1 : -1;
            }
        }
        ASSERT_NE(sphereSign, 0);
        const auto& tri = cap->GetIndices(0);
        EXPECT_EQ(tri.size(), size_t(3 * segments));
        std::vector<std::array<Screen, 3>> shown;
        for (size_t t = 0; t + 2 < tri.size(); t += 3) {
            const std::array<Screen, 3> s = {Project(toClip, points[tri[t]]), Project(toClip, points[tri[t + 1]]),
                                             Project(toClip, points[tri[t + 2]])};
            EXPECT_GT(Cross(s[0], s[1], s[2]) * sphereSign, 0) << "triangle " << t / 3;
            shown.push_back(s);
        }
        std::mt19937 random(7);
        std::uniform_real_distribution<double> unit(0, 1);
        int missed = 0, twice = 0;
        for (int i = 0; i < 300; ++i) {
            // Sight lines spread over the disc, a third of them within two pixels of the edge.
            const double a = 2 * std::numbers::pi * unit(random);
            const double r = i % 3 == 0 ? 1 - (0.3 + 1.7 * unit(random)) / radius : std::sqrt(unit(random));
            const Screen far = outline[size_t(a / (2 * std::numbers::pi) * 2048) % 2048];
            const Screen p{centre.x + (far.x - centre.x) * r, centre.y + (far.y - centre.y) * r};
            bool inside = true; // inside the cap's own outline, or the sample lies in its quarter-pixel sliver
            for (size_t k = 0; k < edge.size() && inside; ++k)
                inside = Cross(edge[k], edge[(k + 1) % edge.size()], p) * sphereSign > 0;
            if (!inside) continue;
            int hits = 0;
            for (const auto& s : shown) {
                const double w0 = Cross(s[1], s[2], p) * sphereSign, w1 = Cross(s[2], s[0], p) * sphereSign,
                             w2 = Cross(s[0], s[1], p) * sphereSign;
                if (w0 >= 0 && w1 >= 0 && w2 >= 0) ++hits;
            }
            missed += hits == 0;
            twice += hits > 1;
        }
        EXPECT_EQ(missed, 0);
        EXPECT_EQ(twice, 0);
    }
}

// The rim's steps follow r (1 - cos(pi / m)) <= 1/4, in fours: 32 to about 51 px, 48 to 116, 64 to 207, 96 to 466.
TEST(GlobeCap, TheRimTakesTheFewestStepsThatKeepAQuarterPixel) {
    const struct {
        double radius;
        int segments;
    } cases[] = {{0.1, 12}, {20, 20}, {51, 32}, {100, 48}, {116, 48}, {117, 52}, {207, 64}, {460, 96}, {5000, 316}};
    for (const auto& c : cases) {
        const int m = GlobeCap::SegmentsForRadius(c.radius);
        EXPECT_EQ(m, c.segments) << c.radius;
        if (c.radius > 1) {
            EXPECT_LE(c.radius * (1 - std::cos(std::numbers::pi / m)), 0.25) << c.radius;
        }
    }
    EXPECT_EQ(GlobeCap::SegmentsForRadius(1e7), 512);
    // An eye on or inside the sphere sees no cap.
    EXPECT_FALSE(GlobeCap::Build(Engine::Vector4(0, 0, 1, 1), 32));
    EXPECT_FALSE(GlobeCap::Build(Engine::Vector4(0.2f, 0, 0.3f, 1), 32));
}

// In a frame, the cap stands in only for the loader's default sphere under a shader that takes
// it, follows the sphere the loader hands out, is rebuilt only when the view has moved enough
// to show, and gives the sphere back where no cap can be seen.
TEST(GlobeCap, StandsInOnlyForTheDefaultSphereAndOnlyWhileItCanBeSeen) {
    setenv("NOCTILO_RESOURCES", NOCTILO_SOURCE_DIR "/resources", 1);
    Engine::Resources::Reset();
    Engine::Shader::ResetForTests();
    Engine::Screen::SetSize(1920, 1080);
    {
        Engine::HeadlessPlayer player;
        auto* camera = Engine::SceneObject::Create("Camera")->AddComponent<Engine::Camera>();
        camera->SetFieldOfView(60);
        camera->SetNearClipPlane(0.1f);
        camera->SetFarClipPlane(1000);
        camera->SetEnabled(false); // drawn by hand below
        auto* node = Engine::SceneObject::Create("Globe");
        node->transform()->SetPosition(Vector3(0, 0, 100));
        node->transform()->SetLocalScale(Vector3(10, 9.35f, 10));
        auto sphere = Morvane::Sky::SphereMesh::Build(32, 64), finer = Morvane::Sky::SphereMesh::Build(48, 96);
        auto* filter = node->AddComponent<Engine::MeshFilter>();
        filter->SetSharedMesh(sphere);
        auto* renderer = node->AddComponent<Engine::MeshRenderer>();
        auto planet = Engine::Shader::Find("Morvane/Planet");
        ASSERT_TRUE(planet);
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>(planet));
        auto* loader = node->AddComponent<Morvane::LodResourceLoaderObject>();
        loader->meshPath = "Planets/Default";
        loader->lodMesh = std::make_shared<Morvane::LodResource<Engine::Mesh>>(sphere, "Planets/Default", 1);
        GlobeCap::Attach(*loader);
        GlobeCap::Attach(*loader);
        auto* cap = node->GetComponent<GlobeCap>();
        ASSERT_TRUE(cap);
        EXPECT_EQ(node->GetComponents<GlobeCap>().size(), 1u);
        auto eye = [&] {
            return renderer->propertyBlock()
                .FindVector(Engine::Shader::PropertyToID("_GlobeEye"))
                .value_or(Engine::Vector4(-1, -1, -1, -1));
        };

        camera->Render();
        ASSERT_TRUE(cap->cap());
        EXPECT_EQ(filter->sharedMesh(), cap->cap());
        EXPECT_EQ(cap->sphere(), sphere);
        const Vector3 expected = node->transform()->InverseTransformPoint(Vector3(0, 0, 0));
        const Engine::Vector4 seen = eye();
        EXPECT_EQ(seen.w, 1.0f);
        EXPECT_NEAR((Vector3(seen.x, seen.y, seen.z) - expected).magnitude(), 0, 1e-3 * expected.magnitude());
        EXPECT_EQ(cap->rebuilds(), 1);
        // A step too small to show keeps the cap; a turn that shows rebuilds it.
        camera->transform()->SetPosition(Vector3(0.001f, 0, 0));
        camera->Render();
        EXPECT_EQ(cap->rebuilds(), 1);
        camera->transform()->SetPosition(Vector3(3, 0, 0));
        camera->Render();
        EXPECT_EQ(cap->rebuilds(), 2);
        // The loader hands out another level: the cap stands in for that one.
        filter->SetSharedMesh(finer);
        loader->lodMesh = std::make_shared<Morvane::LodResource<Engine::Mesh>>(finer, "Planets/Default", 2);
        camera->Render();
        EXPECT_EQ(filter->sharedMesh(), cap->cap());
        EXPECT_EQ(cap->sphere(), finer);
        // The camera inside the globe: the sphere again, and the shader told so.
        camera->transform()->SetPosition(Vector3(0, 0, 98));
        camera->Render();
        EXPECT_EQ(filter->sharedMesh(), finer);
        EXPECT_EQ(eye().w, 0.0f);
        camera->transform()->SetPosition(Vector3(0, 0, 0));
        camera->Render();
        EXPECT_EQ(filter->sharedMesh(), cap->cap());
        // A shader that does not find its own sphere points keeps the sphere.
        auto unlit = Engine::Shader::Find("Unlit/Texture");
        ASSERT_TRUE(unlit);
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>(unlit));
        camera->Render();
        EXPECT_EQ(filter->sharedMesh(), finer);
        EXPECT_EQ(eye().w, 0.0f);
        renderer->SetSharedMaterial(std::make_shared<Engine::Material>(planet));
        // A mesh of the body's own (an opened interior, a moon's model) is left as it is.
        auto own = Morvane::Sky::SphereMesh::Build(8, 16);
        filter->SetSharedMesh(own);
        camera->Render();
        EXPECT_EQ(filter->sharedMesh(), own);
        EXPECT_FALSE(cap->cap());
        loader->meshPath = "Moons/Phobos";
        loader->lodMesh = std::make_shared<Morvane::LodResource<Engine::Mesh>>(own, "Moons/Phobos", 2);
        camera->Render();
        EXPECT_EQ(filter->sharedMesh(), own);
        EXPECT_EQ(eye().w, 0.0f);
        player.Quit();
    }
    Engine::Screen::ResetForTests();
    Engine::Shader::ResetForTests();
}

} // namespace
