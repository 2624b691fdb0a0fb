/*
 * Joins up to three registry services to the sky camera as its sensor source. Attach makes the
 * object, puts it in the viewer's Sensors and subscribes the viewer to the switcher; the
 * destructor undoes both. Step passes the place, the mode and the picture's state to the front,
 * and GyroRotation and CameraFOV read the front's result back. The switcher and the front are
 * fixed at construction, while the picture is looked up again for as long as it is missing.
 */
#include "app/Objects/Sky/SpotterSkySensors.h"

#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "starspotter/Sensors/Gyrocompass/ARGyroCompass.h"
#include "starspotter/SpotterMode/RealityPlane.h"
#include "starspotter/SpotterMode/SpotterSwitcher.h"

namespace Morvane::Noctilo {

SpotterSkySensors::SpotterSkySensors(StarSpotter::SpotterSwitcher* switcher, StarSpotter::ARGyroCompass* front,
                                     StarSpotter::RealityPlane* picture,
                                     std::function<MathLib::QuaternionD()> navigatorLook)
    : switcher_(switcher), front_(front), picture_(picture), navigatorLook_(std::move(navigatorLook)) {}

SpotterSkySensors::~SpotterSkySensors() {
    // Zero means that no subscription was made, as when the object is constructed without Attach.
    if (switcher_ && subscription_) switcher_->SpotterDidChange.Unsubscribe(subscription_);
    // Cleared only while it still points here: a second Attach on the same viewer may already have
    // put its own object in place before this one is destroyed.
    if (viewer_ && viewer_->Sensors == this) viewer_->Sensors = nullptr;
}

std::unique_ptr<SpotterSkySensors> SpotterSkySensors::Attach(SkyViewerScript& viewer,
                                                             std::function<MathLib::QuaternionD()> navigatorLook) {
    auto* switcher = ServiceInitializer::Instance<StarSpotter::SpotterSwitcher>();
    auto* front = ServiceInitializer::Instance<StarSpotter::ARGyroCompass>();
    if (!switcher || !front) return nullptr;
    auto sensors = std::make_unique<SpotterSkySensors>(
        switcher, front, ServiceInitializer::Instance<StarSpotter::RealityPlane>(), std::move(navigatorLook));
    sensors->viewer_ = Engine::Ref<SkyViewerScript>(&viewer);
    viewer.Sensors = sensors.get();
    sensors->subscription_ =
        switcher->SpotterDidChange.Subscribe([view = Engine::Ref<SkyViewerScript>(&viewer)](bool on) {
            if (view) view->OnSpotterChanged(on);
        });
    return sensors;
}

bool SpotterSkySensors::Available() const { return switcher_ && front_ && switcher_->IsAvailable(); }

void SpotterSkySensors::Start() {
    if (Available()) front_->Start();
}

void SpotterSkySensors::Step(double longitude, double latitude, double altitude, float cameraFov) {
    if (Available()) front_->Update(longitude, latitude, altitude, On(), PictureOpened(), cameraFov);
}

bool SpotterSkySensors::On() const { return switcher_ && front_ && switcher_->On(); }

bool SpotterSkySensors::Ready() const { return front_ && front_->Ready(); }

std::optional<MathLib::QuaternionD> SpotterSkySensors::GyroRotation() {
    // No value, rather than the identity, tells the camera that there is no reading yet.
    if (!front_ || !front_->Ready()) return std::nullopt;
    const MathLib::QuaternionD look = navigatorLook_ ? navigatorLook_() : MathLib::QuaternionD::identity();
    // Quaternion products do not commute: the front's output applies first, then the observer's
    // frame.
    return look * front_->OutputRotation();
}

std::optional<float> SpotterSkySensors::CameraFOV() const { return front_ ? front_->CameraFOV() : std::nullopt; }

StarSpotter::RealityPlane* SpotterSkySensors::Picture() const {
    // The picture's scene object may wake after the sky's.
    if (!picture_) picture_ = ServiceInitializer::Instance<StarSpotter::RealityPlane>();
    return picture_.get();
}

bool SpotterSkySensors::PictureOpened() const { return Picture() && Picture()->Opened(); }

float SpotterSkySensors::PictureFieldOfView() const {
    return Picture() ? Picture()->FieldOfView() : StarSpotter::RealityPlane::DefaultFieldOfView;
}

void SpotterSkySensors::CalibrationOnMove(double shift) {
    if (front_) front_->CalibrationOnMove(static_cast<float>(shift));
}

void SpotterSkySensors::CalibrationOnEnd() {
    if (front_) front_->CalibrationOnEnd();
}

} // namespace Morvane::Noctilo
