/*
 * Builds simple spacecraft and ground models from boxes, beams, dishes and surfaces of revolution,
 * and returns them as JSON trees. A model fills one or more Part lists, which Node wraps as named
 * children with a material and a colour, and Model gathers them under one root. Part grows by
 * appending, and triangles refer to vertices by index, so several shapes can share a Part as long
 * as their indices count what is already there. ForModelTag and GroundColor choose a craft or a
 * ground colour by name.
 */
#include "sky/Objects/Solar/Surface/PlaceholderModels.h"

#include "platform/Core/Geometry/Vector3.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace Morvane::Sky {

namespace {

using Engine::Vector3;
using Json = nlohmann::json;

constexpr float kPi = std::numbers::pi_v<float>;

// One part's lists, grown face by face.
struct Part {
    // Three floats per vertex in both lists and three indices per triangle, so vertex i starts at
    // 3 * i. Vertex appends to both lists together, which keeps them aligned.
    std::vector<float> vertices, normals;
    std::vector<int> triangles;

    int Vertex(const Vector3& p, const Vector3& n) {
        const Vector3 u = n.normalized();
        vertices.insert(vertices.end(), {p.x, p.y, p.z});
        normals.insert(normals.end(), {u.x, u.y, u.z});
        return static_cast<int>(vertices.size() / 3 - 1);
    }
    // A triangle wound counter-clockwise seen from the side its normal faces.
    void Triangle(int a, int b, int c) { triangles.insert(triangles.end(), {a, b, c}); }
    // A flat face: the four corners centre ± u ± v, facing n.
    void Face(const Vector3& centre, const Vector3& u, const Vector3& v, const Vector3& n) {
        int k[4];
        // Bit 0 of i picks the sign of u and bit 1 that of v: k[0] is -u-v, k[1] is +u-v, k[2] is
        // -u+v and k[3] is +u+v.
        for (int i = 0; i < 4; ++i) k[i] = Vertex(centre + u * (i & 1 ? 1.0f : -1.0f) + v * (i & 2 ? 1.0f : -1.0f), n);
        // The order 0, 1, 2 runs counter-clockwise about u x v. Box passes the same u and v for
        // opposite faces, so one of each pair needs the other order.
        const bool turned = Vector3::Dot(Vector3::Cross(u, v), n) < 0;
        if (turned) {
            Triangle(k[0], k[2], k[1]);
            Triangle(k[1], k[2], k[3]);
        } else {
            Triangle(k[0], k[1], k[2]);
            Triangle(k[2], k[1], k[3]);
        }
    }
    // A box about a centre along three half-axes (any orthogonal set).
    void Box(const Vector3& centre, const Vector3& a, const Vector3& b, const Vector3& c) {
        Face(centre + a, b, c, a);
        Face(centre - a, b, c, a * -1.0f);
        Face(centre + b, a, c, b);
        Face(centre - b, a, c, b * -1.0f);
        Face(centre + c, a, b, c);
        Face(centre - c, a, b, c * -1.0f);
    }
    void Box(const Vector3& centre, const Vector3& half) {
        Box(centre, Vector3(half.x, 0, 0), Vector3(0, half.y, 0), Vector3(0, 0, half.z));
    }
    // A beam of square section `width` from p to q.
    void Beam(const Vector3& p, const Vector3& q, float width) {
        const Vector3 axis = (q - p) * 0.5f;
        const Vector3 dir = axis.normalized();
        // The cross product with up shrinks to nothing as a beam nears the vertical, so a steep
        // one uses right instead. p and q must differ, or there is no direction to build on.
        const Vector3 side = std::fabs(dir.y) < 0.9f ? Vector3::Cross(dir, Vector3::up()).normalized()
                                                     : Vector3::Cross(dir, Vector3::right()).normalized();
        const Vector3 other = Vector3::Cross(side, dir);
        Box((p + q) * 0.5f, axis, side * (width / 2), other * (width / 2));
    }
    // A surface of revolution about y through the profile's (radius, height) points, outward normals.
    void Revolve(const std::vector<std::pair<float, float>>& profile, int segments) {
        const int rows = static_cast<int>(profile.size());
        const int base = static_cast<int>(vertices.size() / 3);
        for (int i = 0; i < rows; ++i) {
            // The profile's normal from its neighbours, turned outwards.
            const auto& prev = profile[i > 0 ? i - 1 : i];
            const auto& next = profile[i + 1 < rows ? i + 1 : i];
            // At either end the point itself replaces the neighbour it lacks. The profile must run
            // from bottom to top: then dy is positive and (dy, -dr) points outwards. At the
            // saucer's rim, (0.92, 0) between (0.7, -0.05) and (0.7, 0.06), dr is 0 and dy is
            // 0.11, so the normal is level.
            const float dr = next.first - prev.first, dy = next.second - prev.second;
            // The last column repeats the first, so a + 1 below needs no wrap at the seam.
            for (int s = 0; s <= segments; ++s) {
                const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
                const float c = std::cos(a), sn = std::sin(a);
                const float r = profile[i].first, y = profile[i].second;
                Vertex(Vector3(r * c, y, r * sn), Vector3(dy * c, -dr, dy * sn));
            }
        }
        for (int i = 0; i + 1 < rows; ++i)
            for (int s = 0; s < segments; ++s) {
                const int a = base + i * (segments + 1) + s, b = a + segments + 1;
                Triangle(a, b, a + 1);
                Triangle(a + 1, b, b + 1);
            }
    }
    // A dish: a shallow bowl of radius r and depth d about +z from `centre`, its hollow facing +z.
    void Dish(const Vector3& centre, float r, float d, int rings, int segments) {
        const int base = static_cast<int>(vertices.size() / 3);
        for (int i = 0; i <= rings; ++i) {
            const float rho = r * static_cast<float>(i) / static_cast<float>(rings);
            // Chosen so that the rim, at rho = r, lies exactly d above the bowl's centre.
            const float k = d / (r * r);
            for (int s = 0; s <= segments; ++s) {
                const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
                const float x = rho * std::cos(a), y = rho * std::sin(a);
                // The bowl's inner normal: the gradient of z = k rho^2 turned up +z.
                Vertex(centre + Vector3(x, y, k * rho * rho), Vector3(-2 * k * x, -2 * k * y, 1));
            }
        }
        for (int i = 0; i < rings; ++i)
            for (int s = 0; s < segments; ++s) {
                const int a = base + i * (segments + 1) + s, b = a + segments + 1;
                Triangle(a, a + 1, b);
                Triangle(a + 1, b + 1, b);
            }
        BackSide(base, 0.006f);
    }
    // An open surface's other side from its vertices on: a copy facing the other way, a hair
    // behind, so whichever side is nearer wins the depth test and is lit as that side.
    void BackSide(int first, float offset) {
        // The count is fixed before Vertex grows the list, and the copy of vertex i lands at i +
        // shift. The triangle count below is fixed for the same reason, or the loop would walk its
        // own additions.
        const int count = static_cast<int>(vertices.size() / 3), shift = count - first;
        for (int i = first; i < count; ++i) {
            const Vector3 n(normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]);
            const Vector3 p(vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2]);
            Vertex(p - n.normalized() * offset, n * -1.0f);
        }
        const size_t end = triangles.size();
        for (size_t t = 0; t < end; t += 3) {
            if (triangles[t] < first) continue;
            // Swapping the last two corners reverses the winding relative to the source triangle.
            Triangle(triangles[t] + shift, triangles[t + 2] + shift, triangles[t + 1] + shift);
        }
    }
};

Json Node(const std::string& name, const std::string& material, const Engine::Color& color, const Part& part) {
    Json fields = {{"vertices", part.vertices},
                   {"normals", part.normals},
                   {"triangles", part.triangles},
                   {"materialName", material},
                   {"color", {color.r, color.g, color.b, color.a}}};
    return Json{{"name", name},
                {"components", Json::array({{{"type", "Morvane.Sky.TemplateModelPart"}, {"fields", fields}}})}};
}

Json Model(const std::string& name, Json children) { return Json{{"name", name}, {"children", std::move(children)}}; }

const Engine::Color kFoil(0.86f, 0.68f, 0.3f, 1), kWhite(0.9f, 0.9f, 0.88f, 1), kCells(0.16f, 0.22f, 0.5f, 1),
    kMetal(0.62f, 0.63f, 0.66f, 1);

// A craft of a bus, a dish and two panels of the given proportions.
Json Craft(const std::string& name, float bus, float dishRadius, float panelFrom, float panelTo, float panelWidth) {
    Part body, dish, panels;
    body.Box(Vector3(0, 0, 0), Vector3(bus, bus, bus * 1.2f));
    body.Beam(Vector3(0, 0, bus * 1.2f), Vector3(0, 0, bus * 1.2f + 0.06f), 0.03f); // the dish's mast
    dish.Dish(Vector3(0, 0, bus * 1.2f + 0.05f), dishRadius, dishRadius * 0.3f, 4, 20);
    for (float side : {1.0f, -1.0f}) {
        // bus is half the body's width, while panelWidth is a full width. For Orbiter the panel
        // runs from x = 0.24 to 0.86, so its box is centred at 0.55 with half-length 0.31, and the
        // arm spans 0.16 to 0.24. panelFrom must exceed bus to leave room for the arm.
        panels.Box(Vector3(side * (panelFrom + panelTo) / 2, 0, 0),
                   Vector3((panelTo - panelFrom) / 2, 0.008f, panelWidth / 2));
        body.Beam(Vector3(side * bus, 0, 0), Vector3(side * panelFrom, 0, 0), 0.025f); // the panel's arm
    }
    return Model(name, Json::array({Node("Bus", "Bus", kFoil, body), Node("Dish", "Dish", kWhite, dish),
                                    Node("Panels", "Panel", kCells, panels)}));
}

} // namespace

Json PlaceholderModels::Orbiter(const std::string& name) { return Craft(name, 0.16f, 0.2f, 0.24f, 0.86f, 0.3f); }

Json PlaceholderModels::Impactor(const std::string& name) { return Craft(name, 0.12f, 0.26f, 0.18f, 0.55f, 0.22f); }

Json PlaceholderModels::Lander(const std::string& name) {
    Part descent, ascent, legs, dish;
    descent.Box(Vector3(0, 0.36f, 0), Vector3(0.28f, 0.12f, 0.28f));
    ascent.Box(Vector3(0, 0.6f, 0), Vector3(0.18f, 0.12f, 0.16f));
    for (float sx : {1.0f, -1.0f})
        for (float sz : {1.0f, -1.0f}) {
            const Vector3 hip(sx * 0.26f, 0.34f, sz * 0.26f), foot(sx * 0.48f, 0.03f, sz * 0.48f);
            legs.Beam(hip, foot, 0.035f);
            // The pad's underside comes to 0.03 - 0.015 - 0.015 = 0, so the lander stands on y =
            // 0.
            legs.Box(foot - Vector3(0, 0.015f, 0), Vector3(0.06f, 0.015f, 0.06f));
        }
    ascent.Beam(Vector3(0, 0.72f, 0), Vector3(0, 0.8f, 0), 0.03f);
    dish.Dish(Vector3(0, 0.8f, 0), 0.12f, 0.04f, 3, 16);
    // The dish faces +z as a craft's; on a lander it looks up and a little south.
    for (size_t i = 0; i < dish.vertices.size(); i += 3) {
        // A quarter turn about the x axis through height 0.8 takes +z to +y, so the rim, 0.04
        // along z, ends at y = 0.84. Both old values are read first because each feeds the other's
        // new one. Normals get the same turn without the pivot.
        const float y = dish.vertices[i + 1] - 0.8f, z = dish.vertices[i + 2];
        dish.vertices[i + 1] = 0.8f + z, dish.vertices[i + 2] = -y;
        const float ny = dish.normals[i + 1], nz = dish.normals[i + 2];
        dish.normals[i + 1] = nz, dish.normals[i + 2] = -ny;
    }
    return Model(name, Json::array({Node("Descent", "Bus", kFoil, descent), Node("Ascent", "Hull", kMetal, ascent),
                                    Node("Legs", "Leg", kMetal, legs), Node("Dish", "Dish", kWhite, dish)}));
}

Json PlaceholderModels::Saucer(const std::string& name) {
    Part hull, dome;
    hull.Revolve({{0, -0.14f}, {0.35f, -0.11f}, {0.7f, -0.05f}, {0.92f, 0}, {0.7f, 0.06f}, {0.35f, 0.09f}, {0, 0.1f}},
                 32);
    std::vector<std::pair<float, float>> cap;
    for (int i = 0; i <= 8; ++i) {
        const float a = 0.5f * kPi * static_cast<float>(i) / 8;
        // A quarter ellipse from radius 0.3 at height 0.08 up to the axis at 0.32. Its open foot
        // lies just under the hull, which is about 0.091 high at that radius, so no gap shows.
        cap.emplace_back(0.3f * std::cos(a), 0.08f + 0.24f * std::sin(a));
    }
    dome.Revolve(cap, 24);
    return Model(name, Json::array({Node("Hull", "Hull", kMetal, hull),
                                    Node("Dome", "Dome", Engine::Color(0.55f, 0.85f, 0.75f, 1), dome)}));
}

Json PlaceholderModels::GroundPatch(const std::string& name, const Engine::Color& ground) {
    // Heights on a polar grid: flat near the lander, rolling further out, three craters.
    constexpr int kRings = 24, kSegments = 48;
    constexpr float kRadius = 6.0f;
    struct Crater {
        float x, z, r, depth;
    };
    constexpr Crater kCraters[] = {{2.2f, 1.1f, 0.9f, 0.18f}, {-1.6f, 2.8f, 0.6f, 0.12f}, {-2.9f, -2.0f, 1.3f, 0.22f}};
    auto height = [&](float x, float z) {
        const float rho = std::sqrt(x * x + z * z);
        // 0 up to 0.8 from the centre and 1 from 2.3 on. The lander's pads reach about 0.76 out at
        // their corners, so they rest on level ground at height 0.
        const float flat = std::clamp((rho - 0.8f) / 1.5f, 0.0f, 1.0f);
        float h = 0.12f * std::sin(0.9f * x + 0.4f) * std::cos(0.7f * z - 0.3f) + 0.05f * std::sin(2.3f * x + 1.7f * z);
        for (const Crater& c : kCraters) {
            // Distance in crater radii. The bowl is deepest at d = 0 and fades to nothing at d =
            // 1; the rim term is zero at 1 and 1.6 and peaks at 1.3 with 0.35 of the depth, so the
            // height has no step at either border.
            const float d = std::sqrt((x - c.x) * (x - c.x) + (z - c.z) * (z - c.z)) / c.r;
            // A bowl inside the rim and a raised rim just outside it.
            if (d < 1) h -= c.depth * (1 - d * d);
            else if (d < 1.6f) h += 0.35f * c.depth * (1 - (d - 1) / 0.6f) * (d - 1) / 0.6f * 4;
        }
        return h * flat;
    };
    Part part;
    const float e = 0.02f;
    for (int i = 0; i <= kRings; ++i) {
        const float rho = kRadius * static_cast<float>(i) / kRings;
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / kSegments;
            const float x = rho * std::cos(a), z = rho * std::sin(a);
            // Central differences: this is (-dh/dx, 1, -dh/dz) times 2e, and Vertex takes out the
            // length.
            const Vector3 n(height(x - e, z) - height(x + e, z), 2 * e, height(x, z - e) - height(x, z + e));
            part.Vertex(Vector3(x, height(x, z), z), n);
        }
    }
    for (int i = 0; i < kRings; ++i)
        for (int s = 0; s < kSegments; ++s) {
            // The part starts empty, so indices count from 0. The winding is counter-clockwise
            // seen from above. Ring 0 has all its vertices at the centre, so the first triangle of
            // each innermost pair has no area.
            const int a = i * (kSegments + 1) + s, b = a + kSegments + 1;
            part.Triangle(a, a + 1, b);
            part.Triangle(a + 1, b + 1, b);
        }
    return Model(name, Json::array({Node("Ground", "Ground", ground, part)}));
}

Json PlaceholderModels::ForModelTag(const std::string& tag) {
    if (tag == "MissionLander") return Lander(tag);
    if (tag == "MissionImpactor") return Impactor(tag);
    // Any other tag, an empty one included, gets an orbiter, so a caller always receives a model.
    return Orbiter(tag);
}

Engine::Color PlaceholderModels::GroundColor(const std::string& bodyName) {
    if (bodyName == "Mars") return Engine::Color(0.66f, 0.4f, 0.26f, 1);
    if (bodyName == "Venus") return Engine::Color(0.6f, 0.5f, 0.32f, 1);
    if (bodyName == "Titan") return Engine::Color(0.62f, 0.45f, 0.25f, 1);
    // Names must match exactly, case included; any other body gets a near-neutral grey.
    return Engine::Color(0.56f, 0.55f, 0.53f, 1);
}

} // namespace Morvane::Sky
