/*
 * Answers questions about one solar object by passing them to the viewer, the navigator or the
 * object itself, each time with the clock's date at the moment of the call. Nothing but the lander
 * shift is cached. A missing clock, viewer, navigator or Sun leads to a fallback value, whereas
 * the solar object is dereferenced without a test and so must not be null.
 */
#include "sky/Objects/Solar/Surface/SolarBodyProvider.h"

#include "common/Initializer/ServiceInitializer.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/ITimeData.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarOrbit.h"
#include "sky/Objects/Solar/Surface/BaseBody.h"
#include "sky/Scene/IViewer.h"

namespace Morvane::Sky {

SolarBodyProvider::SolarBodyProvider(std::shared_ptr<SolarObject> solarObject, std::shared_ptr<ITimeData> timeData,
                                     std::shared_ptr<IViewer> viewer)
    : solarObject_(std::move(solarObject)), timeData_(std::move(timeData)), viewer_(std::move(viewer)) {
    // The members are read here because the parameters have been moved from. The shift is decided
    // once, for the date at construction, and does not follow a later change of the orbit's state.
    if (BaseBody::IsStationary(solarObject_.get(), Jd())) shift_ = Engine::Vector3(0, 0.25f, 0);
}

double SolarBodyProvider::Jd() const { return timeData_ ? timeData_->Jd() : 0.0; }

int SolarBodyProvider::LODNumber() { return viewer_ ? viewer_->LODNumber(*solarObject_, Jd()) : 0; }

void SolarBodyProvider::CalculateMatrix(Engine::Matrix4x4& mvp1, Engine::SceneObject& node) {
    const Engine::Transform& t = *node.transform();
    // The shift is turned with the node, so it points along the node's own up axis. The factor is
    // the length of the whole scale vector: a scale of (2, 2, 2) gives about 3.46, so a shift of
    // 0.25 becomes about 0.87.
    const Engine::Vector3 v = t.rotation() * shift_ * t.localScale().magnitude();
    BaseBody::CalculateMatrix(mvp1, Jd(), *solarObject_, viewer_.get(), node, MathLib::Vector3D(v.x, v.y, v.z), true);
}

MathLib::Vector3D SolarBodyProvider::Position() {
    auto navigator = DezOdirBase::Navigator();
    return navigator ? solarObject_->GetPosition(Jd(), *navigator) : MathLib::Vector3D();
}

MathLib::QuaternionD SolarBodyProvider::Rotation() {
    auto navigator = DezOdirBase::Navigator();
    return navigator ? solarObject_->LocalRotation(Jd(), *navigator) : MathLib::QuaternionD::identity();
}

MathLib::Vector3D SolarBodyProvider::LightPosition() {
    auto navigator = DezOdirBase::Navigator();
    auto objects = ServiceInitializer::Instance<IObjects>();
    auto sun = objects ? objects->Sun() : nullptr;
    return sun && navigator ? sun->GetPosition(Jd(), *navigator) : MathLib::Vector3D();
}

// A unit vector from the body towards the Sun; both positions are taken separately through the
// navigator.
MathLib::Vector3D SolarBodyProvider::LightDirection() { return (LightPosition() - Position()).normalized(); }

float SolarBodyProvider::PixelSize() { return viewer_ ? viewer_->PixelSize(*solarObject_, Jd()) : 0.0f; }

double SolarBodyProvider::SurfaceRadius() { return viewer_ ? viewer_->SurfaceRadius(*solarObject_, Jd()) : 0.0; }

double SolarBodyProvider::Radius() { return solarObject_->Radius; }

float SolarBodyProvider::CurrentRadiusScale() { return solarObject_->currentRadiusScale; }

// Without a viewer the answer is true, unlike the zero fallbacks of the other viewer queries.
bool SolarBodyProvider::UseFakeDistance() { return viewer_ ? viewer_->UseFakeDistance(*solarObject_) : true; }

} // namespace Morvane::Sky
