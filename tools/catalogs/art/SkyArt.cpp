/*
 * Turns constellation drawings and nebula photographs into meshes and pictures that line up with
 * the stars. A drawing goes through ReadArtworkIndex, then PixelToSky::Solve, which fits it to its
 * three anchor stars, then ArtworkMesh, which lays a grid over the sky and stores it in the local
 * space of an ArtworkFrame. A photograph goes through ReadNebulaIndex, then Reproject, which asks
 * PictureCoords for the source point behind each sample of a QuadFrame. Both frames offer Drawn,
 * the direction at which a local point appears. RuleFor relies on the catch-all that
 * ReadLicenceRules insists on.
 */
#include "tools/catalogs/art/SkyArt.h"

#include "platform/Rendering/Mesh.h"
#include "platform/Rendering/Texture2D.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Utils/SkyUtils.h"
#include "tools/catalogs/InputError.h"
#include "tools/catalogs/InputFiles.h"
#include "tools/catalogs/TextLines.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <numbers>
#include <sstream>

namespace Noctilo::Catalogs::Art {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

Vector3D RaDec(double raHours, double decDegrees) { return Morvane::Sky::SkyUtils::RaDecToWorld(raHours, decDegrees); }

// The tangent plane at c: two unit axes across it.
std::pair<Vector3D, Vector3D> TangentAxes(const Vector3D& c) {
    // The cross product shrinks to nothing when its two vectors are parallel, so a c close to the
    // y axis is crossed with the x axis instead.
    const Vector3D pole = std::abs(c.y) < 0.9 ? Vector3D(0, 1, 0) : Vector3D(1, 0, 0);
    const Vector3D e1 = Vector3D::Cross(pole, c).normalized();
    return {e1, Vector3D::Cross(c, e1).normalized()};
}

// Blends the four pixels around (fx, fy), with pixel centres at whole numbers: fx = 10.25 takes
// 0.75 of column 10 and 0.25 of column 11. Positions outside are clamped, so the border pixel is
// repeated.
Engine::Color32 Sample(const Picture& p, double fx, double fy) {
    fx = std::clamp(fx, 0.0, p.width - 1.0);
    fy = std::clamp(fy, 0.0, p.height - 1.0);
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, p.width - 1), y1 = std::min(y0 + 1, p.height - 1);
    const double tx = fx - x0, ty = fy - y0;
    auto mix = [&](auto channel) {
        const double top = channel(p.At(x0, y0)) * (1 - tx) + channel(p.At(x1, y0)) * tx;
        const double bottom = channel(p.At(x0, y1)) * (1 - tx) + channel(p.At(x1, y1)) * tx;
        return static_cast<uint8_t>(std::lround(top * (1 - ty) + bottom * ty));
    };
    return {mix([](const Engine::Color32& c) { return c.r; }), mix([](const Engine::Color32& c) { return c.g; }),
            mix([](const Engine::Color32& c) { return c.b; }), mix([](const Engine::Color32& c) { return c.a; })};
}

} // namespace

std::vector<uint8_t> EncodePng(const Picture& p) {
    Engine::Texture2D t(p.width, p.height, Engine::TextureFormat::RGBA32, false);
    t.SetPixels32(p.pixels);
    return t.EncodeToPNG();
}

Picture ReadPicture(const std::filesystem::path& file) {
    const std::string bytes = ReadInputFile(file);
    Engine::Texture2D t(2, 2, Engine::TextureFormat::RGBA32, false);
    if (!t.LoadImage(std::vector<uint8_t>(bytes.begin(), bytes.end())))
        throw InputError(file.string(), 0, "not a readable picture");
    Picture p;
    p.width = t.width();
    p.height = t.height();
    p.pixels = t.GetPixels32(0);
    return p;
}

Picture Resized(const Picture& source, int width, int height) {
    if (source.width == width && source.height == height) return source;
    Picture out;
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * height);
    // An area average when shrinking, so fine lines keep their weight.
    const double sx = static_cast<double>(source.width) / width, sy = static_cast<double>(source.height) / height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The source span of one target pixel, at least one pixel wide. From 5 to 2 columns
            // the step is 2.5, giving columns 0 to 1 and 2 to 4; from 2 to 4 the step is 0.5, and
            // source pixels are repeated.
            const int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
            const int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
            double r = 0, g = 0, b = 0, a = 0;
            int n = 0;
            for (int yy = y0; yy < std::min(y1, source.height); ++yy)
                for (int xx = x0; xx < std::min(x1, source.width); ++xx, ++n) {
                    const auto& c = source.At(xx, yy);
                    r += c.r, g += c.g, b += c.b, a += c.a;
                }
            n = std::max(n, 1);
            out.pixels[static_cast<size_t>(y) * width + x] =
                Engine::Color32(static_cast<uint8_t>(std::lround(r / n)), static_cast<uint8_t>(std::lround(g / n)),
                                static_cast<uint8_t>(std::lround(b / n)), static_cast<uint8_t>(std::lround(a / n)));
        }
    return out;
}

// Each level is halved from the one before, rounding down but not below 1, until both sides are 1:
// 6 by 3 gives 3 by 1, then 1 by 1.
std::vector<std::vector<uint8_t>> MipChain(const Picture& top) {
    std::vector<std::vector<uint8_t>> levels;
    Picture level = top;
    for (;;) {
        levels.push_back(EncodePng(level));
        if (level.width == 1 && level.height == 1) break;
        level = Resized(level, std::max(1, level.width / 2), std::max(1, level.height / 2));
    }
    std::reverse(levels.begin(), levels.end());
    return levels;
}

std::vector<ArtworkEntry> ReadArtworkIndex(const std::string& text, const std::string& file) {
    std::vector<ArtworkEntry> out;
    for (const TextLine& line : SplitLines(text)) {
        const std::string_view t = Trim(line.text);
        if (t.empty() || t.front() == '#') continue;
        std::istringstream in{std::string(t)};
        ArtworkEntry e;
        std::string image;
        in >> e.abbreviation >> image;
        for (ArtworkAnchor& a : e.anchors) in >> a.x >> a.y >> a.hip;
        // The length test comes first, since size() - 4 is unsigned and would wrap for a shorter
        // name; 5 also asks for a character before ".png".
        if (!in || image.size() < 5 || image.substr(image.size() - 4) != ".png")
            throw InputError(file, line.offset, "not \"Abr file.png x y hip x y hip x y hip\"");
        e.image = image.substr(0, image.size() - 4);
        out.push_back(std::move(e));
    }
    return out;
}

// Finds the linear map that takes pixel (x, y, 1) to a direction and hits the three stars at their
// anchors. The two arrays are paired by index. Empty when the anchors lie on, or almost on, one
// line.
std::optional<PixelToSky> PixelToSky::Solve(const std::array<ArtworkAnchor, 3>& anchors,
                                            const std::array<Vector3D, 3>& stars) {
    // M * P = S with P's columns (x, y, 1) and S's the star directions.
    double p[3][3], inv[3][3];
    for (int c = 0; c < 3; ++c) p[0][c] = anchors[c].x, p[1][c] = anchors[c].y, p[2][c] = 1;
    // The determinant is twice the area of the anchors' triangle, up to sign: (0,0), (100,0),
    // (0,100) gives 10000. Near zero there is no usable inverse.
    const double det = p[0][0] * (p[1][1] * p[2][2] - p[1][2] * p[2][1]) -
                       p[0][1] * (p[1][0] * p[2][2] - p[1][2] * p[2][0]) +
                       p[0][2] * (p[1][0] * p[2][1] - p[1][1] * p[2][0]);
    if (std::abs(det) < 1e-6) return std::nullopt;
    // The inverse by cofactors. The indices run round modulo 3, which already brings in the
    // alternating signs, and r and c are swapped to transpose.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            inv[r][c] = (p[r1][c1] * p[r2][c2] - p[r1][c2] * p[r2][c1]) / det;
        }
    PixelToSky map;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            double sum = 0;
            for (int k = 0; k < 3; ++k) {
                const Vector3D& s = stars[k];
                sum += (r == 0 ? s.x : r == 1 ? s.y : s.z) * inv[k][c];
            }
            map.m_[r][c] = sum;
        }
    return map;
}

// The raw result lies on the flat plane through the three stars, so it is brought back to length
// 1. Pixels outside the anchors' triangle extend that plane.
Vector3D PixelToSky::Direction(double x, double y) const {
    return Vector3D(m_[0][0] * x + m_[0][1] * y + m_[0][2], m_[1][0] * x + m_[1][1] * y + m_[1][2],
                    m_[2][0] * x + m_[2][1] * y + m_[2][2])
        .normalized();
}

ArtworkFrame ArtworkFrame::ForRow(double imageRaHours, double imageDecDegrees, double angleDegrees, double imageScale) {
    ArtworkFrame f;
    f.direction = RaDec(imageRaHours, imageDecDegrees).normalized();
    f.rotation = QuaternionD::AngleAxis(angleDegrees * kDeg, f.direction) * QuaternionD::LookRotation(f.direction);
    f.scale = imageScale * Morvane::Sky::Constellation::MagicScaleMultiplier;
    return f;
}

// The inverse of Drawn, undoing offset, rotation and scale in turn; change the two together.
// `scale` must not be 0.
Vector3D ArtworkFrame::Local(const Vector3D& d) const {
    const double r = Morvane::Sky::Constellation::MagicDistance;
    return QuaternionD::Inverse(rotation) * ((d.normalized() - direction) * r) * (1.0 / scale);
}

Vector3D ArtworkFrame::Drawn(const Vector3D& local) const {
    const double r = Morvane::Sky::Constellation::MagicDistance;
    return (direction * r + rotation * (local * scale)).normalized();
}

// Lays a grid of cells by cells squares over the picture, so the drawing follows the curve of the
// sky between its corners. With 2 cells there are 9 vertices and 8 triangles. Vertices, normals
// and uv are pushed together and share an index.
std::shared_ptr<Engine::Mesh> ArtworkMesh(const std::string& name, const PixelToSky& map, const ArtworkFrame& frame,
                                          int width, int height, int cells) {
    std::vector<Engine::Vector3> vertices, normals;
    std::vector<Engine::Vector2> uv;
    std::vector<int> triangles;
    for (int j = 0; j <= cells; ++j)
        for (int i = 0; i <= cells; ++i) {
            const double u = static_cast<double>(i) / cells, v = static_cast<double>(j) / cells;
            const Vector3D d = map.Direction(u * width, (1 - v) * height);
            vertices.push_back(static_cast<Engine::Vector3>(frame.Local(d)));
            // Facing the observer, for the glint.
            normals.push_back(static_cast<Engine::Vector3>((QuaternionD::Inverse(frame.rotation) * d * -1.0)));
            uv.emplace_back(static_cast<float>(u), static_cast<float>(v));
        }
    const int row = cells + 1;
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const int a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            // Both triangles turn the same way round. With 2 cells, cell i = 1, j = 1 has a = 4, b
            // = 5, c = 7, d = 8, giving 4-7-5 and 7-8-5.
            triangles.insert(triangles.end(), {a, c, b, c, d, b});
        }
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->SetName(name);
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(triangles);
    return mesh;
}

// Averages directions and not angles, so corners at right ascension 359 and 1 degrees have their
// middle at 0 and not at 180. Corners are in degrees, and 15 of them make an hour.
Vector3D NebulaPicture::Centre() const {
    Vector3D sum;
    for (const auto& c : corners) sum = sum + RaDec(c[0] / 15.0, c[1]).normalized();
    return sum.normalized();
}

double NebulaPicture::Radius() const {
    const Vector3D c = Centre();
    double r = 0;
    for (const auto& k : corners)
        r = std::max(r, std::acos(std::clamp(Vector3D::Dot(c, RaDec(k[0] / 15.0, k[1]).normalized()), -1.0, 1.0)));
    return r / kDeg;
}

std::vector<NebulaPicture> ReadNebulaIndex(const std::string& text, const std::string& file) {
    // The index writes some numbers without their leading zero (".97", "-.5").
    std::string fixed;
    fixed.reserve(text.size() + 64);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool digitNext = i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        // JSON does not let a number begin with a point. A zero goes in where the point follows a
        // separator, a minus sign or the start: "[.97,-.5]" becomes "[0.97,-0.5]", while "1.5"
        // stays.
        if (c == '.' && digitNext && (fixed.empty() || std::strchr("[,: \t\n-", fixed.back()))) fixed += '0';
        fixed += c;
    }
    const auto json = nlohmann::json::parse(fixed, nullptr, false);
    if (json.is_discarded() || !json.is_object() || !json.contains("subTiles") || !json["subTiles"].is_array())
        throw InputError(file, 0, "not a textures index with \"subTiles\"");
    std::vector<NebulaPicture> out;
    int n = 0;
    for (const auto& tile : json["subTiles"]) {
        ++n;
        const std::string place = "tile " + std::to_string(n);
        if (!tile.is_object() || !tile.contains("imageUrl") || !tile.contains("worldCoords"))
            throw InputError(file, place, "no imageUrl or worldCoords");
        NebulaPicture p;
        p.image = tile["imageUrl"].get<std::string>();
        if (tile.contains("imageCredits") && tile["imageCredits"].is_object()) {
            const auto& credits = tile["imageCredits"];
            for (const char* key : {"short", "Short"})
                if (credits.contains(key) && credits[key].is_string()) p.credit = credits[key].get<std::string>();
            if (credits.contains("infoUrl") && credits["infoUrl"].is_string())
                p.infoUrl = credits["infoUrl"].get<std::string>();
        }
        const auto& world = tile["worldCoords"];
        // A tile without textureCoords yields null here and fails the comparison below, so the
        // field is required.
        const auto& uv = tile.contains("textureCoords") ? tile["textureCoords"] : nlohmann::json();
        // Only whole pictures, corners in the usual order, are drawn by us.
        if (!world.is_array() || world.size() != 1 || !world[0].is_array() || world[0].size() != 4)
            throw InputError(file, place, "worldCoords is not one quad of four corners");
        if (uv != nlohmann::json::parse("[[[0,0],[1,0],[1,1],[0,1]]]"))
            throw InputError(file, place, "textureCoords is not the whole picture in the usual order");
        // The order must stay that of the checked textureCoords, (0,0), (1,0), (1,1), (0,1), as
        // PictureCoords ties its corner weights to it.
        for (int k = 0; k < 4; ++k) p.corners[k] = {world[0][k][0].get<double>(), world[0][k][1].get<double>()};
        out.push_back(std::move(p));
    }
    return out;
}

// Finds where in the picture the direction d falls, with u and v from 0 to 1 inside it. Values
// outside that range are returned as they are, and the caller must test them. Empty when d is
// about 90 degrees or more from the middle, or when the corner map cannot be inverted at a step.
std::optional<std::array<double, 2>> PictureCoords(const NebulaPicture& picture, const Vector3D& d) {
    const Vector3D c = picture.Centre();
    const auto [e1, e2] = TangentAxes(c);
    auto plane = [&](const Vector3D& v, double& px, double& py) {
        const double w = Vector3D::Dot(v, c);
        if (w <= 1e-6) return false;
        px = Vector3D::Dot(v, e1) / w, py = Vector3D::Dot(v, e2) / w;
        return true;
    };
    std::array<double, 4> cx{}, cy{};
    for (int k = 0; k < 4; ++k)
        plane(RaDec(picture.corners[k][0] / 15.0, picture.corners[k][1]).normalized(), cx[k], cy[k]);
    double px = 0, py = 0;
    if (!plane(d.normalized(), px, py)) return std::nullopt;
    // Newton's method on the bilinear corner map.
    double u = 0.5, v = 0.5;
    // Starts from the middle and corrects (u, v) by the error in the plane. When the four corners
    // form a parallelogram the map is linear, and the first step lands on the answer.
    for (int it = 0; it < 20; ++it) {
        const double fx = (1 - u) * (1 - v) * cx[0] + u * (1 - v) * cx[1] + u * v * cx[2] + (1 - u) * v * cx[3] - px;
        const double fy = (1 - u) * (1 - v) * cy[0] + u * (1 - v) * cy[1] + u * v * cy[2] + (1 - u) * v * cy[3] - py;
        const double dxu = -(1 - v) * cx[0] + (1 - v) * cx[1] + v * cx[2] - v * cx[3];
        const double dxv = -(1 - u) * cx[0] - u * cx[1] + u * cx[2] + (1 - u) * cx[3];
        const double dyu = -(1 - v) * cy[0] + (1 - v) * cy[1] + v * cy[2] - v * cy[3];
        const double dyv = -(1 - u) * cy[0] - u * cy[1] + u * cy[2] + (1 - u) * cy[3];
        const double det = dxu * dyv - dxv * dyu;
        if (std::abs(det) < 1e-18) return std::nullopt;
        const double du = (fx * dyv - fy * dxv) / det, dv = (fy * dxu - fx * dyu) / det;
        u -= du, v -= dv;
        if (std::abs(du) + std::abs(dv) < 1e-12) break;
    }
    return std::array<double, 2>{u, v};
}

// At distance 1 the quad's full side is tan(size), so sizes must stay below 90 degrees: 45 degrees
// gives a side of 1.
QuadFrame QuadFrame::For(double raHours, double decDegrees, double sizeDegrees) {
    QuadFrame f;
    f.direction = RaDec(raHours, decDegrees).normalized();
    f.rotation = QuaternionD::LookRotation(f.direction, Vector3D(0, 1, 0));
    f.span = std::tan(sizeDegrees * kDeg);
    return f;
}

Vector3D QuadFrame::Drawn(double x, double y) const {
    return (direction + rotation * Vector3D(x * span, y * span, 0)).normalized();
}

// Works backwards from each target texel to the source, so shrinking or turning leaves no holes.
// Colour goes to `main` unfaded, and the fade goes to `alpha` as a grey picture.
QuadPictures Reproject(const Picture& source, const NebulaPicture& picture, const QuadFrame& frame, int size) {
    QuadPictures out;
    for (Picture* p : {&out.main, &out.alpha}) {
        p->width = p->height = size;
        p->pixels.assign(static_cast<size_t>(size) * size, Engine::Color32(0, 0, 0, 255));
    }
    // Texels of the quad cover several source pixels when it shrinks: average a few samples.
    constexpr int kSub = 2;
    for (int j = 0; j < size; ++j)
        for (int i = 0; i < size; ++i) {
            double r = 0, g = 0, b = 0, mask = 0;
            for (int sj = 0; sj < kSub; ++sj)
                for (int si = 0; si < kSub; ++si) {
                    const double x = (i + (si + 0.5) / kSub) / size - 0.5, y = (j + (sj + 0.5) / kSub) / size - 0.5;
                    const auto uv = PictureCoords(picture, frame.Drawn(x, y));
                    if (!uv) continue;
                    const double u = (*uv)[0], v = (*uv)[1];
                    // A missed sample adds nothing but still counts among the four, so texels
                    // across the border come out darker and more transparent.
                    if (u < 0 || u > 1 || v < 0 || v > 1) continue;
                    // Sample puts pixel centres at whole numbers, hence the half pixel: u = 0.5 in
                    // a width of 512 gives 255.5, midway between pixels 255 and 256.
                    const Engine::Color32 c = Sample(source, u * source.width - 0.5, v * source.height - 0.5);
                    // Feathered edges, and the photograph's dark sky lets the sky behind show.
                    const double edge = std::clamp(std::min({u, 1 - u, v, 1 - v}) / 0.04, 0.0, 1.0);
                    r += c.r, g += c.g, b += c.b;
                    // A sample at u = 0.01, nearest that border, has an edge of 0.25; with a
                    // brightest channel of 204 it adds 0.25 * 0.8 = 0.2.
                    mask += edge * std::max({c.r, c.g, c.b}) / 255.0;
                }
            constexpr double n = kSub * kSub;
            auto byte = [](double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); };
            out.main.pixels[static_cast<size_t>(j) * size + i] =
                Engine::Color32(byte(r / n), byte(g / n), byte(b / n), 255);
            // The root lifts faint parts: a mean mask of 0.25 gives 0.5, written as 128.
            const uint8_t a = byte(std::sqrt(mask / n) * 255.0);
            out.alpha.pixels[static_cast<size_t>(j) * size + i] = Engine::Color32(a, a, a, 255);
        }
    return out;
}

std::vector<LicenceRule> ReadLicenceRules(const std::filesystem::path& csv) {
    const std::string text = ReadInputFile(csv);
    std::vector<LicenceRule> rules;
    bool header = true;
    for (const TextLine& line : SplitLines(text)) {
        const std::string_view t = Trim(line.text);
        if (t.empty() || t.front() == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        const auto parts = SplitAt(t, '|');
        if (parts.size() != 4 || (parts[1] != "ship" && parts[1] != "withhold"))
            throw InputError(csv.string(), line.offset, "not \"match|ship or withhold|licence|evidence\"");
        rules.push_back({std::string(parts[0]), parts[1] == "ship", std::string(parts[2]), std::string(parts[3])});
    }
    if (rules.empty() || !rules.back().match.empty())
        throw InputError(csv.string(), 0, "the last rule must be the catch-all (an empty match)");
    return rules;
}

// The first rule in file order whose match occurs in the credit wins, so a narrow rule must stand
// above a wider one. An empty match would be found in any text, so it is skipped in the loop. The
// reference points into `rules` and must not outlive it.
const LicenceRule& RuleFor(const std::vector<LicenceRule>& rules, const std::string& credit) {
    for (const LicenceRule& r : rules)
        if (!r.match.empty() && credit.find(r.match) != std::string::npos) return r;
    return rules.back();
}

} // namespace Noctilo::Catalogs::Art
