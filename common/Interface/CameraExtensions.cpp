/*
 * Shifts points between the camera's own screen pixels and pixels counted from the middle of the
 * picture by taking away or adding half the pixel size. The world and viewport conversions add
 * that shift before or after the camera's own calls. Nothing is cached, so a resized camera takes
 * effect on the next call.
 */
#include "common/Interface/CameraExtensions.h"

#include "platform/Rendering/Camera.h"

namespace Morvane::Interface {

namespace {

// Each cast comes before its division so that an odd size keeps its half: 1125 pixels give 562.5,
// where integer division would give 562.
Engine::Vector2 Half(const Engine::Camera& camera) {
    return {static_cast<float>(camera.pixelWidth()) / 2, static_cast<float>(camera.pixelHeight()) / 2};
}

} // namespace

Engine::Vector2 CameraExtensions::ScreenToScreenCenteredPoint(const Engine::Camera& camera, Engine::Vector2 p) {
    const auto h = Half(camera);
    return {p.x - h.x, p.y - h.y};
}

Engine::Vector3 CameraExtensions::ScreenToScreenCenteredPoint(const Engine::Camera& camera, Engine::Vector3 p) {
    const auto h = Half(camera);
    return {p.x - h.x, p.y - h.y, p.z};
}

Engine::Vector2 CameraExtensions::ScreenCenteredToScreenPoint(const Engine::Camera& camera, Engine::Vector2 p) {
    const auto h = Half(camera);
    return {p.x + h.x, p.y + h.y};
}

Engine::Vector3 CameraExtensions::ScreenCenteredToScreenPoint(const Engine::Camera& camera, Engine::Vector3 p) {
    const auto h = Half(camera);
    return {p.x + h.x, p.y + h.y, p.z};
}

// Nothing is clamped: at a width of 800, x = -1 gives 0, x = 0 gives 400, and x = 1.5 gives 1000,
// beyond the edge.
Engine::Vector3 CameraExtensions::ScreenCenteredViewPortToScreenPoint(const Engine::Camera& camera, Engine::Vector3 p) {
    return {(p.x + 1) / 2 * static_cast<float>(camera.pixelWidth()),
            (p.y + 1) / 2 * static_cast<float>(camera.pixelHeight()), p.z};
}

Engine::Vector3 CameraExtensions::WorldToScreenCenteredPoint(const Engine::Camera& camera, Engine::Vector3 position) {
    return ScreenToScreenCenteredPoint(camera, camera.WorldToScreenPoint(position));
}

// The shift has to come first, because the camera call takes screen pixels, not centred ones.
Engine::Vector3 CameraExtensions::ScreenCenteredToWorldPoint(const Engine::Camera& camera, Engine::Vector3 position) {
    return camera.ScreenToWorldPoint(ScreenCenteredToScreenPoint(camera, position));
}

Engine::Vector3 CameraExtensions::ViewportToScreenCenteredPoint(const Engine::Camera& camera,
                                                                Engine::Vector3 position) {
    return ScreenToScreenCenteredPoint(camera, camera.ViewportToScreenPoint(position));
}

Engine::Vector3 CameraExtensions::ScreenCenteredToViewportPoint(const Engine::Camera& camera,
                                                                Engine::Vector3 position) {
    return camera.ScreenToViewportPoint(ScreenCenteredToScreenPoint(camera, position));
}

} // namespace Morvane::Interface
