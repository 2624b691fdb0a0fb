/*
 * Makes one random field for each plane, with count and square sizes that follow the area in
 * pixels. Every call builds new meshes, so the squares land in new places.
 */
#include "app/Interface/Intro/MeshesGenerator.h"

#include "app/Interface/Intro/MeshBuilder.h"
#include "app/Interface/Intro/ProcPlane.h"
#include "platform/Rendering/Mesh.h"

namespace Morvane::Noctilo {

std::pair<double, double> MeshesGenerator::GetValue(double a, double b) {
    // The line through a at _refSize1 and b at _refSize2; the two reference areas must differ.
    const double slope = (b - a) / (_refSize2 - _refSize1);
    return {slope, a - _refSize1 * slope};
}

// With a value of 500 and a _coef of 2.5, this gives 500 at _refSize1, 875 midway and 1250 at
// _refSize2. Nothing is clamped outside that range.
double MeshesGenerator::ValueAt(double value, double area) const {
    const auto [slope, intercept] = GetValue(value, value * _coef);
    return slope * area + intercept;
}

void MeshesGenerator::GenerateMeshes(float width, float height) {
    for (auto& plane : _planes)
        if (plane) GenerateMesh(plane.get(), width, height);
}

void MeshesGenerator::GenerateMesh(ProcPlane* plane, float width, float height) {
    const double area = double(width) * double(height);
    const int count = static_cast<int>(ValueAt(_count, area));
    const float minSize = static_cast<float>(ValueAt(_minSize, area));
    const float maxSize = static_cast<float>(ValueAt(_maxSize, area));
    // The line can fall below zero beyond the reference areas, so a negative count becomes an
    // empty field.
    auto mesh = MeshBuilder::CreateField(width, height, count > 0 ? count : 0, minSize, maxSize, _isStar);
    if (plane) plane->GenerateMesh(std::move(mesh));
}

} // namespace Morvane::Noctilo
