/*
 * Stands in for the sky that the meteor layer asks about date, showers, selection, view and fades.
 * Each answer is a public field or a constant, so a test can change a field between frames and the
 * next call sees it. The derived class swaps the identity view-projection for one the test
 * computes, and a helper builds the showers to put in the list.
 */
#pragma once
#include "app/Objects/Meteors/IMeteorSky.h"
#include "sky/Objects/Meteors/Meteor.h"

#include <functional>
#include <memory>
#include <vector>

namespace TestSupport {

// A sky for the meteor layer whose date, selection, switch and field the test sets.
class FakeMeteorSky : public Morvane::Noctilo::IMeteorSky {
public:
    // 2461041.5 is 0 h on 1 January 2026, so adding 223 lands on the 224th day of the year.
    double jd = 2461041.5 + 223; // 12 August 2026
    std::vector<std::shared_ptr<Morvane::Sky::Meteor>> showers;
    // Both are plain pointers that own nothing, so whatever they point at must be kept alive
    // elsewhere, for instance in showers.
    const Morvane::Sky::SkyObject* selected = nullptr;
    const Morvane::Sky::SkyObject* info = nullptr;
    float fade = 1.0f;
    bool userOn = true;
    // Whether the view shows any direction at all.
    bool inView = true;
    double universalFov = 90, fov = 60;
    Morvane::MathLib::QuaternionD look = Morvane::MathLib::QuaternionD::identity();

    double Jd() const override { return jd; }
    std::vector<std::shared_ptr<Morvane::Sky::Meteor>> Showers() const override { return showers; }
    const Morvane::Sky::SkyObject* SelectedObject() const override { return selected; }
    const Morvane::Sky::SkyObject* InfoObject() const override { return info; }
    float InfoFade() const override { return fade; }
    bool MeteorsUserOn() const override { return userOn; }
    Morvane::MathLib::QuaternionD LookRotation() const override { return look; }
    double UniversalFieldOfView() const override { return universalFov; }
    double FieldOfView() const override { return fov; }
    float PixelScale() const override { return 1.0f; }
    double ScreenHeight() const override { return 720; }
    Engine::Color ObjectColor() const override { return Engine::Color(1, 0.9f, 0.8f, 1); }
    // Scene axes equal sky axes here: both conversions just narrow doubles to floats.
    Engine::Vector3 AstroToScene(const Morvane::MathLib::Vector3D& p) const override { return Engine::Vector3(p); }
    Engine::Quaternion AstroToScene(const Morvane::MathLib::QuaternionD& q) const override {
        return Engine::Quaternion(float(q.x), float(q.y), float(q.z), float(q.w));
    }
    bool GetVisibility(const Morvane::MathLib::Vector3D&, double) const override { return inView; }
    Engine::Matrix4x4 ViewProjection() const override { return Engine::Matrix4x4::identity(); }
};

// The same sky drawn through a real camera: the test hands in its view-projection.
class SceneMeteorSky : public FakeMeteorSky {
public:
    // Must be set before the first ViewProjection call, since calling an empty std::function
    // throws. It runs anew on each call and so follows a moving camera.
    std::function<Engine::Matrix4x4()> farViewProjection;
    Engine::Matrix4x4 ViewProjection() const override { return farViewProjection(); }
};

// Right ascension is in hours, so the default 3.2 means 48 degrees, while declination is in
// degrees.
inline std::shared_ptr<Morvane::Sky::Meteor> MakeShower(int id, int start, int peak, int finish, float raHours = 3.2f,
                                                        float decDegrees = 58) {
    auto m = std::make_shared<Morvane::Sky::Meteor>();
    m->id(id);
    m->startDay = start, m->peakDay = peak, m->finishDay = finish;
    m->ra(raHours);
    m->dec(decDegrees);
    return m;
}

} // namespace TestSupport
