#pragma once
#include <memory>
#include <string>

namespace Engine {
class Font;
class Mesh;
} // namespace Engine

namespace Morvane::Interface::DrumCellMesh {

// One line of text as glyph quads centred on the origin, pixels, y up; empty
// without a font.
std::shared_ptr<Engine::Mesh> BuildPlainTextMesh(Engine::Font* font, const std::string& text, int fontSize);

// Bends a flat mesh onto a cylinder about the x axis: a point at height y
// moves to the angle angleDeg + y / radius (radians to degrees) on a circle
// of `radius`, facing -z at angle 0.
void MakeCylindricalMesh(Engine::Mesh& mesh, float radius, float angleDeg);

} // namespace Morvane::Interface::DrumCellMesh
