#pragma once
#include "math/QuaternionD.h"
#include "math/Vector3D.h"
#include "platform/Core/Geometry/Color.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Mesh;
}

// The sky's pictures made from the fetched culture and nebula packages: the
// constellation drawings placed by their anchor stars, and the deep-sky
// photographs resampled into the frame their scene quad is drawn in.
namespace Noctilo::Catalogs::Art {

using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;

// An RGBA picture, rows bottom-up as the engine's textures hold them.
struct Picture {
    int width = 0, height = 0;
    std::vector<Engine::Color32> pixels;
    const Engine::Color32& At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
Picture ReadPicture(const std::filesystem::path& file);
std::vector<uint8_t> EncodePng(const Picture& picture);
// PNG mip images, smallest (1 x 1) first, each level a 2 x 2 box of the one above.
std::vector<std::vector<uint8_t>> MipChain(const Picture& top);
Picture Resized(const Picture& source, int width, int height);

// One drawing of the culture's index: three pixels (x right, y down from the
// top-left corner) with the Hipparcos star each one sits on.
struct ArtworkAnchor {
    double x = 0, y = 0;
    int hip = 0;
};
struct ArtworkEntry {
    std::string abbreviation, image; // image: file name without extension
    std::array<ArtworkAnchor, 3> anchors;
};
std::vector<ArtworkEntry> ReadArtworkIndex(const std::string& text, const std::string& file);

// The linear map taking (x, y, 1) of a pixel to a direction, exact at the three
// anchors: every pixel lands on the sphere where the drawing's stars put it.
class PixelToSky {
public:
    static std::optional<PixelToSky> Solve(const std::array<ArtworkAnchor, 3>& anchors,
                                           const std::array<Vector3D, 3>& stars);
    Vector3D Direction(double x, double y) const;

private:
    double m_[3][3] = {};
};

// Where a constellation row puts its artwork node: the image direction, the turn
// about it and the uniform scale (the row's imageScale times ten) at distance 40.
struct ArtworkFrame {
    Vector3D direction;
    QuaternionD rotation;
    double scale = 1;
    static ArtworkFrame ForRow(double imageRaHours, double imageDecDegrees, double angleDegrees, double imageScale);
    // The node-local vertex whose drawn place is the direction d.
    Vector3D Local(const Vector3D& d) const;
    // The direction a node-local vertex is drawn at.
    Vector3D Drawn(const Vector3D& local) const;
};

// The drawing as a grid of cells x cells quads over the whole picture, uv 0..1
// with v up (the picture's top row at v = 1).
std::shared_ptr<Engine::Mesh> ArtworkMesh(const std::string& name, const PixelToSky& map, const ArtworkFrame& frame,
                                          int width, int height, int cells = 24);

// One nebula picture of the textures index: its file, credit and the sky
// positions (RA and Dec in degrees) of texture corners (0,0), (1,0), (1,1), (0,1),
// texture (0,0) being the picture's bottom-left.
struct NebulaPicture {
    std::string image, credit, infoUrl;
    std::array<std::array<double, 2>, 4> corners{};
    Vector3D Centre() const;
    // The picture's half diagonal in degrees.
    double Radius() const;
};
std::vector<NebulaPicture> ReadNebulaIndex(const std::string& text, const std::string& file);

// Texture coordinates (0..1 inside) of the picture at direction d; none when
// the direction is not in front of the picture.
std::optional<std::array<double, 2>> PictureCoords(const NebulaPicture& picture, const Vector3D& d);

// The frame a deep-sky picture quad is drawn in: it faces the observer at the
// object's direction, x and y spanning -0.5..0.5 of tan(size) across.
struct QuadFrame {
    Vector3D direction;
    QuaternionD rotation;
    double span = 0; // tan of the quad's angular size
    static QuadFrame For(double raHours, double decDegrees, double sizeDegrees);
    Vector3D Drawn(double x, double y) const;
};

// The colour picture and its alpha mask of one nebula picture in the quad's
// frame, `size` texels square.
struct QuadPictures {
    Picture main, alpha;
};
QuadPictures Reproject(const Picture& source, const NebulaPicture& picture, const QuadFrame& frame, int size);

// Whether the package's copyright notes let a credited picture be shipped.
struct LicenceRule {
    std::string match; // part of the credit
    bool ship = false;
    std::string licence, evidence;
};
std::vector<LicenceRule> ReadLicenceRules(const std::filesystem::path& csv);
// The rule a credit falls under (the first whose match the credit holds, else
// the last rule, which is the package's catch-all entry).
const LicenceRule& RuleFor(const std::vector<LicenceRule>& rules, const std::string& credit);

} // namespace Noctilo::Catalogs::Art
