#pragma once
#include <memory>
#include <string>

#include "platform/Text/TextStyle.h"

namespace Engine {
class Font;
class Mesh;
} // namespace Engine

namespace Morvane {

// Builds flat caption meshes, one glyph quad per UTF-16 unit (4 vertices,
// 6 indices each; a unit without a glyph keeps a degenerate quad so that the
// others keep their places), centred on the origin, and bends them onto a
// cylinder around the x axis. Main thread only (it uses the font's atlas).
class POIMeshBuilder {
public:
    static POIMeshBuilder& Instance();

    void RequestCharacters(const std::string& text, Engine::Font& font, int fontSize);
    std::shared_ptr<Engine::Mesh> BuildPlainTextMesh(const std::string& text, const std::shared_ptr<Engine::Font>& font,
                                                     int fontSize);
    // After the atlas was rebuilt: new texture coordinates, same geometry.
    void UpdateTextMeshUV(Engine::Mesh& mesh, const std::string& text, const std::shared_ptr<Engine::Font>& font,
                          int fontSize);
    // Each vertex goes to (x, radius sin t, -radius cos t) with
    // t = angle + (y - centre y of the bounds) / radius.
    static void MakeCylindricalMesh(float angleDeg, float radius, Engine::Mesh& textMesh);

private:
    void Prepare(const std::shared_ptr<Engine::Font>& font, int fontSize);
    Engine::TextStyle textGUIStyle_;
};

} // namespace Morvane
