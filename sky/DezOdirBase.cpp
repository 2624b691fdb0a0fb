/*
 * Answers the scene's questions by forwarding them to hooks held in one lazily created instance,
 * and builds camera matrices in double precision. The static accessors look into the instance slot
 * without filling it, so a question asked before anything is bound gets the default. UpdateMatrix
 * goes through the same viewer accessor, then chains translation, rotation and projection in
 * shared scratch matrices before it narrows the result to floats.
 */
#include "sky/DezOdirBase.h"

#include "platform/Core/Screen.h"
#include "sky/Scene/IInfoState.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

namespace {

// Scratch space of UpdateMatrix, shared by every call.
struct Scratch {
    // These three must start as identity because UpdateMatrix writes just some of their entries;
    // the rest are expected to keep these values from call to call.
    DezOdirBase::Matrix trans = DezOdirBase::Identity();
    DezOdirBase::Matrix rot = DezOdirBase::Identity();
    DezOdirBase::Matrix perspective = DezOdirBase::Identity();
    DezOdirBase::Matrix worldToCameraMatrix{};
    DezOdirBase::Matrix cam{};
    DezOdirBase::Matrix mvp{};
};

Scratch& Matrices() {
    static Scratch scratch;
    return scratch;
}

} // namespace

std::unique_ptr<DezOdirBase>& DezOdirBase::InstanceSlot() {
    static std::unique_ptr<DezOdirBase> instance;
    return instance;
}

DezOdirBase& DezOdirBase::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) slot.reset(new DezOdirBase());
    return *slot;
}

// Destroys the instance, so a reference obtained from Instance() earlier dangles; the next
// Instance() call creates one with fresh hooks.
void DezOdirBase::ResetForTests() { InstanceSlot().reset(); }

std::shared_ptr<INavigator> DezOdirBase::Navigator() {
    auto* i = InstanceSlot().get();
    return i && i->GetNavigator.IsBound() ? i->GetNavigator.Invoke() : nullptr;
}

std::shared_ptr<IViewer> DezOdirBase::Viewer() {
    auto* i = InstanceSlot().get();
    return i && i->GetViewer.IsBound() ? i->GetViewer.Invoke() : nullptr;
}

std::shared_ptr<SkyObject> DezOdirBase::SelectedObject() {
    auto* i = InstanceSlot().get();
    return i && i->GetSelectedObject.IsBound() ? i->GetSelectedObject.Invoke() : nullptr;
}

bool DezOdirBase::ProjectionHighQuality() {
    auto* i = InstanceSlot().get();
    return i && i->GetProjectionHighQuality.IsBound() && i->GetProjectionHighQuality.Invoke();
}

bool DezOdirBase::SimulateLightSpeed() {
    auto* i = InstanceSlot().get();
    return i && i->GetSimulateLightSpeed.IsBound() && i->GetSimulateLightSpeed.Invoke();
}

double DezOdirBase::AngleForCaptions() {
    auto* i = InstanceSlot().get();
    return i && i->GetAngleForCaptions.IsBound() ? i->GetAngleForCaptions.Invoke() : 0.0;
}

bool DezOdirBase::HiddenByGround(const MathLib::Vector3D& direction) {
    auto* i = InstanceSlot().get();
    return i && i->GetHiddenByGround.IsBound() && i->GetHiddenByGround.Invoke(direction);
}

void DezOdirBase::SurfaceEnabled(BaseSurface* surface) {
    // Without an instance the notice is dropped, not kept for later.
    if (auto* i = InstanceSlot().get()) i->OnSurfaceEnabled.Invoke(surface);
}

void DezOdirBase::SurfaceDisabled(BaseSurface* surface) {
    if (auto* i = InstanceSlot().get()) i->OnSurfaceDisabled.Invoke(surface);
}

// The cheap tests come in order of selection, tracking and info panel. A null object matches an
// empty selection and so counts as busy.
bool DezOdirBase::IsBusy(const SkyObject* object, const IInfoState& infoState) {
    if (object == SelectedObject().get()) return true;
    if (auto viewer = Viewer(); viewer && object == viewer->TrackedObject().get()) return true;
    return object == infoState.SkyObject().get() || object == infoState.PrevSkyObject().get();
}

DezOdirBase::Matrix DezOdirBase::Identity() {
    Matrix m{};
    m[0] = m[5] = m[10] = m[15] = 1;
    return m;
}

// The product is gathered in a local matrix first, so result may be the same object as a or b.
void DezOdirBase::MultMatrix(const Matrix& a, const Matrix& b, Matrix& result) {
    Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) r[4 * i + j] += a[4 * i + k] * b[4 * k + j];
    result = r;
}

void DezOdirBase::MultMatrix(const Matrix& a, const Engine::Matrix4x4& b, Matrix& result) {
    Matrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) r[4 * i + j] += a[4 * i + k] * static_cast<double>(b(k, j));
    result = r;
}

void DezOdirBase::UpdateMatrix(Engine::Matrix4x4& output, const MathLib::Vector3D& p,
                               const Engine::Matrix4x4& objectToWorld, double n, double d) {
    auto viewer = Viewer();
    if (!viewer) return;
    Scratch& s = Matrices();
    // Moves the camera to the origin. Doing this in doubles lets large object and camera
    // coordinates cancel before anything is cast to float.
    s.trans[3] = -p.x, s.trans[7] = -p.y, s.trans[11] = -p.z;

    auto q = viewer->Rotation();
    double x = q.x, y = q.y, z = q.z, w = q.w;
    // This is the transpose of the quaternion's usual rotation matrix, which for a unit quaternion
    // is its inverse: it turns world directions into the camera's axes.
    s.rot[0] = 1 - 2 * (y * y + z * z), s.rot[1] = 2 * (x * y + z * w), s.rot[2] = 2 * (x * z - y * w);
    s.rot[4] = 2 * (x * y - z * w), s.rot[5] = 1 - 2 * (x * x + z * z), s.rot[6] = 2 * (y * z + x * w);
    s.rot[8] = 2 * (x * z + y * w), s.rot[9] = 2 * (y * z - x * w), s.rot[10] = 1 - 2 * (x * x + y * y);

    MultMatrix(s.rot, s.trans, s.worldToCameraMatrix);
    for (int i = 8; i < 12; ++i) s.worldToCameraMatrix[i] = -s.worldToCameraMatrix[i]; // looks along -z

    double t = viewer->Tan();
    double width = Engine::Screen::width(), height = Engine::Screen::height();
    s.perspective[0] = (1 / t) * height / width;
    s.perspective[5] = 1 / t;
    // With d as far minus near, depth runs from 0 to 1. For n = 1 and d = 1 both entries are -2: a
    // point at z = -1 gives 2 - 2 = 0, and one at z = -2 gives 4 - 2 = 2, which divided by w = 2
    // is 1.
    s.perspective[10] = -(n / d + 1);
    s.perspective[11] = -n * (n / d + 1);
    s.perspective[14] = -1;
    s.perspective[15] = 0;

    MultMatrix(s.perspective, s.worldToCameraMatrix, s.cam);
    MultMatrix(s.cam, objectToWorld, s.mvp);

    // A uniform scale leaves the projected points as they are and keeps the
    // entries within single precision.
    double largest = 0;
    for (double v : s.mvp) largest = std::max(largest, std::abs(v));
    if (largest > 1)
        for (double& v : s.mvp) v /= largest;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) output(r, c) = static_cast<float>(s.mvp[4 * r + c]);
}

} // namespace Morvane::Sky
