#pragma once
// Milky Way faces that show only the galactic equator, for the checks that the box draws it
// where the sky has it.
#include "platform/Rendering/Texture2D.h"
#include "sky/MilkyWay/GalaFaces.h"

#include <cmath>
#include <memory>

namespace TestSupport {

// A face picture that is red within 0.15 degrees of the galactic equator and black elsewhere.
inline std::shared_ptr<Engine::Texture2D> EquatorFace(int face, int side) {
    using Morvane::Sky::GalaFaces;
    auto t = std::make_shared<Engine::Texture2D>(side, side, Engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            double l = 0, b = 0;
            GalaFaces::ToGalactic(GalaFaces::Direction(face, (x + 0.5) / side, (y + 0.5) / side, GalaFaces::kBigInset),
                                  l, b);
            t->SetPixel(x, y, Engine::Color(std::fabs(b) < 0.15 ? 1.0f : 0.0f, 0, 0, 1));
        }
    t->Apply();
    return t;
}

// Where the equator passes from one face to the next, from galactic longitude `from` on.
inline double SeamLongitude(double from) {
    using Morvane::Sky::GalaFaces;
    int face = -1, previous = -1;
    double u = 0, v = 0;
    for (double l = from; l < from + 360; l += 0.05) {
        GalaFaces::FaceOf(GalaFaces::FromGalactic(l, 0), GalaFaces::kBigInset, face, u, v);
        if (previous >= 0 && face != previous) return l;
        previous = face;
    }
    return from;
}

// The face an equator point of longitude l is drawn on.
inline int FaceOfEquator(double l) {
    using Morvane::Sky::GalaFaces;
    int face = -1;
    double u = 0, v = 0;
    GalaFaces::FaceOf(GalaFaces::FromGalactic(l, 0), GalaFaces::kBigInset, face, u, v);
    return face;
}

} // namespace TestSupport
