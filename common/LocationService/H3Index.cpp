/*
 * Turns a latitude and longitude into a 64-bit H3 cell index. The point is assigned to the nearest
 * of 20 icosahedron faces, projected onto that face's plane and placed in a hexagon at the
 * requested resolution. From there the code climbs parent by parent to resolution 0, recording one
 * digit per level. The face and the final position select a base cell, whose turns bring the
 * digits into that cell's own orientation before everything is packed into bits.
 */
#include "common/LocationService/H3Index.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Morvane::LocationService {
namespace {

// Published constants of the grid.
constexpr double kSqrt7 = 2.6457513110645905905016157536392604257102;
constexpr double kSin60 = 0.8660254037844386467637231707529361834714;
constexpr double kRes0UGnomonic = 0.38196601125010500003; // gnomonic unit length at resolution 0
constexpr double kAp7RotRadians = 0.333473172251832115336090755351601070065900389; // Class III turn
// Angles from the face centre below this count as being at the centre.
constexpr double kEpsilon = 1e-16;
constexpr double kTwoPi = 6.28318530717958647692528676655900576839433;

// Both in radians, since they go straight into the trigonometric functions.
struct LatLng {
    double lat, lng;
};

// Face centres (radians) and the azimuth of each face's i axis from its centre.
constexpr LatLng kFaceCenter[20] = {
    {0.803582649718989942, 1.248397419617396099},   {1.307747883455638156, 2.536945009877921159},
    {1.054751253523952054, -1.347517358900396623},  {0.600191595538186799, -0.450603909469755746},
    {0.491715428198773866, 0.401988202911306943},   {0.172745327415618701, 1.678146885280433686},
    {0.605929321571350690, 2.953923329812411617},   {0.427370518328979641, -1.888876200336285401},
    {-0.079066118549212831, -0.733429513380867741}, {-0.230961644455383637, 0.506495587332349035},
    {0.079066118549212831, 2.408163140208925497},   {0.230961644455383637, -2.635097066257444203},
    {-0.172745327415618701, -1.463445768309359553}, {-0.605929321571350690, -0.187669323777381622},
    {-0.427370518328979641, 1.252716453253507838},  {-0.600191595538186799, 2.690988744120037492},
    {-0.491715428198773866, -2.739604450678486295}, {-0.803582649718989942, -1.893195233972397139},
    {-1.307747883455638156, -0.604647643711872080}, {-1.054751253523952054, 1.794075294689396615},
};
// The same centres as unit vectors, as published (the nearest face is
// decided on these exact values).
struct Vec3 {
    double x, y, z;
};
// The face number indexes this table, the centres, the axis azimuths and the base cells alike, so
// their rows must stay in the same order.
constexpr Vec3 kFaceCenterPoint[20] = {
    {0.2199307791404606, 0.6583691780274996, 0.7198475378926182},
    {-0.2139234834501421, 0.1478171829550703, 0.9656017935214205},
    {0.1092625278784797, -0.4811951572873210, 0.8697775121287253},
    {0.7428567301586791, -0.3593941678278028, 0.5648005936517033},
    {0.8112534709140969, 0.3448953237639384, 0.4721387736413930},
    {-0.1055498149613921, 0.9794457296411413, 0.1718874610009365},
    {-0.8075407579970092, 0.1533552485898818, 0.5695261994882688},
    {-0.2846148069787907, -0.8644080972654206, 0.4144792552473539},
    {0.7405621473854482, -0.6673299564565524, -0.0789837646326737},
    {0.8512303986474293, 0.4722343788582681, -0.2289137388687808},
    {-0.7405621473854481, 0.6673299564565524, 0.0789837646326737},
    {-0.8512303986474292, -0.4722343788582682, 0.2289137388687808},
    {0.1055498149613919, -0.9794457296411413, -0.1718874610009365},
    {0.8075407579970092, -0.1533552485898819, -0.5695261994882688},
    {0.2846148069787908, 0.8644080972654204, -0.4144792552473539},
    {-0.7428567301586791, 0.3593941678278027, -0.5648005936517033},
    {-0.8112534709140971, -0.3448953237639382, -0.4721387736413930},
    {-0.2199307791404607, -0.6583691780274996, -0.7198475378926182},
    {0.2139234834501420, -0.1478171829550704, -0.9656017935214205},
    {-0.1092625278784796, 0.4811951572873210, -0.8697775121287253},
};
constexpr double kFaceIAxisAzimuth[20] = {
    5.619958268523939882, 5.760339081714187279, 0.780213654393430055, 0.430469363979999913, 6.130269123335111400,
    2.692877706530642877, 2.982963003477243874, 3.532912002790141181, 3.494305004259568154, 3.003214169499538391,
    5.930472956509811562, 0.138378484090254847, 0.448714947059150361, 0.158629650112549365, 5.891865957979238535,
    2.711123289609793325, 3.294508837434268316, 3.804819692245439833, 3.664438879055192436, 2.361378999196363184,
};

// For each face and resolution-0 position (i, j, k each 0..2): the base cell
// there and the 60° counter-clockwise turns into that cell's own axes.
struct BaseCellTurn {
    // Cell numbers run from 0 to 121, so a signed byte holds them.
    int8_t cell;
    int8_t turns;
};
// Indexed by i * 9 + j * 3 + k, so a line of nine shares one i and a group of three shares one j.
// On face 0, position (1, 0, 2) is entry 11, base cell 10 with 5 turns.
constexpr BaseCellTurn kFaceBaseCells[20][27] = {
    {
        {16, 0}, {18, 0}, {24, 0}, {33, 0}, {30, 0}, {32, 3}, {49, 1}, {48, 3}, {50, 3},
        {8, 0},  {5, 5},  {10, 5}, {22, 0}, {16, 0}, {18, 0}, {41, 1}, {33, 0}, {30, 0},
        {4, 0},  {0, 5},  {2, 5},  {15, 1}, {8, 0},  {5, 5},  {31, 1}, {22, 0}, {16, 0},
    },
    {
        {2, 0}, {6, 0}, {14, 0}, {10, 0}, {11, 0}, {17, 3}, {24, 1}, {23, 3}, {25, 3},
        {0, 0}, {1, 5}, {9, 5},  {5, 0},  {2, 0},  {6, 0},  {18, 1}, {10, 0}, {11, 0},
        {4, 1}, {3, 5}, {7, 5},  {8, 1},  {0, 0},  {1, 5},  {16, 1}, {5, 0},  {2, 0},
    },
    {
        {7, 0}, {21, 0}, {38, 0}, {9, 0}, {19, 0}, {34, 3}, {14, 1}, {20, 3}, {36, 3},
        {3, 0}, {13, 5}, {29, 5}, {1, 0}, {7, 0},  {21, 0}, {6, 1},  {9, 0},  {19, 0},
        {4, 2}, {12, 5}, {26, 5}, {0, 1}, {3, 0},  {13, 5}, {2, 1},  {1, 0},  {7, 0},
    },
    {
        {26, 0}, {42, 0}, {58, 0}, {29, 0}, {43, 0}, {62, 3}, {38, 1}, {47, 3}, {64, 3},
        {12, 0}, {28, 5}, {44, 5}, {13, 0}, {26, 0}, {42, 0}, {21, 1}, {29, 0}, {43, 0},
        {4, 3},  {15, 5}, {31, 5}, {3, 1},  {12, 0}, {28, 5}, {7, 1},  {13, 0}, {26, 0},
    },
    {
        {31, 0}, {41, 0}, {49, 0}, {44, 0}, {53, 0}, {61, 3}, {58, 1}, {65, 3}, {75, 3},
        {15, 0}, {22, 5}, {33, 5}, {28, 0}, {31, 0}, {41, 0}, {42, 1}, {44, 0}, {53, 0},
        {4, 4},  {8, 5},  {16, 5}, {12, 1}, {15, 0}, {22, 5}, {26, 1}, {28, 0}, {31, 0},
    },
    {
        {50, 0}, {48, 0}, {49, 3}, {32, 0}, {30, 3}, {33, 3}, {24, 3}, {18, 3}, {16, 3},
        {70, 0}, {67, 0}, {66, 3}, {52, 3}, {50, 0}, {48, 0}, {37, 3}, {32, 0}, {30, 3},
        {83, 0}, {87, 3}, {85, 3}, {74, 3}, {70, 0}, {67, 0}, {57, 1}, {52, 3}, {50, 0},
    },
    {
        {25, 0}, {23, 0}, {24, 3}, {17, 0}, {11, 3}, {10, 3}, {14, 3}, {6, 3},  {2, 3},
        {45, 0}, {39, 0}, {37, 3}, {35, 3}, {25, 0}, {23, 0}, {27, 3}, {17, 0}, {11, 3},
        {63, 0}, {59, 3}, {57, 3}, {56, 3}, {45, 0}, {39, 0}, {46, 3}, {35, 3}, {25, 0},
    },
    {
        {36, 0}, {20, 0}, {14, 3}, {34, 0}, {19, 3}, {9, 3},  {38, 3}, {21, 3}, {7, 3},
        {55, 0}, {40, 0}, {27, 3}, {54, 3}, {36, 0}, {20, 0}, {51, 3}, {34, 0}, {19, 3},
        {72, 0}, {60, 3}, {46, 3}, {73, 3}, {55, 0}, {40, 0}, {71, 3}, {54, 3}, {36, 0},
    },
    {
        {64, 0}, {47, 0}, {38, 3}, {62, 0}, {43, 3}, {29, 3}, {58, 3}, {42, 3}, {26, 3},
        {84, 0}, {69, 0}, {51, 3}, {82, 3}, {64, 0}, {47, 0}, {76, 3}, {62, 0}, {43, 3},
        {97, 0}, {89, 3}, {71, 3}, {98, 3}, {84, 0}, {69, 0}, {96, 3}, {82, 3}, {64, 0},
    },
    {
        {75, 0},  {65, 0},  {58, 3}, {61, 0},  {53, 3}, {44, 3}, {49, 3}, {41, 3}, {31, 3},
        {94, 0},  {86, 0},  {76, 3}, {81, 3},  {75, 0}, {65, 0}, {66, 3}, {61, 0}, {53, 3},
        {107, 0}, {104, 3}, {96, 3}, {101, 3}, {94, 0}, {86, 0}, {85, 3}, {81, 3}, {75, 0},
    },
    {
        {57, 0}, {59, 0}, {63, 3}, {74, 0}, {78, 3}, {79, 3}, {83, 3}, {92, 3}, {95, 3},
        {37, 0}, {39, 3}, {45, 3}, {52, 0}, {57, 0}, {59, 0}, {70, 3}, {74, 0}, {78, 3},
        {24, 0}, {23, 3}, {25, 3}, {32, 3}, {37, 0}, {39, 3}, {50, 3}, {52, 0}, {57, 0},
    },
    {
        {46, 0}, {60, 0}, {72, 3}, {56, 0}, {68, 3}, {80, 3}, {63, 3}, {77, 3}, {90, 3},
        {27, 0}, {40, 3}, {55, 3}, {35, 0}, {46, 0}, {60, 0}, {45, 3}, {56, 0}, {68, 3},
        {14, 0}, {20, 3}, {36, 3}, {17, 3}, {27, 0}, {40, 3}, {25, 3}, {35, 0}, {46, 0},
    },
    {
        {71, 0}, {89, 0}, {97, 3}, {73, 0}, {91, 3}, {103, 3}, {72, 3}, {88, 3}, {105, 3},
        {51, 0}, {69, 3}, {84, 3}, {54, 0}, {71, 0}, {89, 0},  {55, 3}, {73, 0}, {91, 3},
        {38, 0}, {47, 3}, {64, 3}, {34, 3}, {51, 0}, {69, 3},  {36, 3}, {54, 0}, {71, 0},
    },
    {
        {96, 0}, {104, 0}, {107, 3}, {98, 0}, {110, 3}, {115, 3}, {97, 3}, {111, 3}, {119, 3},
        {76, 0}, {86, 3},  {94, 3},  {82, 0}, {96, 0},  {104, 0}, {84, 3}, {98, 0},  {110, 3},
        {58, 0}, {65, 3},  {75, 3},  {62, 3}, {76, 0},  {86, 3},  {64, 3}, {82, 0},  {96, 0},
    },
    {
        {85, 0}, {87, 0}, {83, 3}, {101, 0}, {102, 3}, {100, 3}, {107, 3}, {112, 3}, {114, 3},
        {66, 0}, {67, 3}, {70, 3}, {81, 0},  {85, 0},  {87, 0},  {94, 3},  {101, 0}, {102, 3},
        {49, 0}, {48, 3}, {50, 3}, {61, 3},  {66, 0},  {67, 3},  {75, 3},  {81, 0},  {85, 0},
    },
    {
        {95, 0},  {92, 0},  {83, 0},  {79, 0},  {78, 0},  {74, 3},  {63, 1}, {59, 3}, {57, 3},
        {109, 0}, {108, 0}, {100, 5}, {93, 1},  {95, 0},  {92, 0},  {77, 1}, {79, 0}, {78, 0},
        {117, 4}, {118, 5}, {114, 5}, {106, 1}, {109, 0}, {108, 0}, {90, 1}, {93, 1}, {95, 0},
    },
    {
        {90, 0},  {77, 0},  {63, 0}, {80, 0},  {68, 0},  {56, 3}, {72, 1},  {60, 3}, {46, 3},
        {106, 0}, {93, 0},  {79, 5}, {99, 1},  {90, 0},  {77, 0}, {88, 1},  {80, 0}, {68, 0},
        {117, 3}, {109, 5}, {95, 5}, {113, 1}, {106, 0}, {93, 0}, {105, 1}, {99, 1}, {90, 0},
    },
    {
        {105, 0}, {88, 0},  {72, 0}, {103, 0}, {91, 0},  {73, 3}, {97, 1},  {89, 3},  {71, 3},
        {113, 0}, {99, 0},  {80, 5}, {116, 1}, {105, 0}, {88, 0}, {111, 1}, {103, 0}, {91, 0},
        {117, 2}, {106, 5}, {90, 5}, {121, 1}, {113, 0}, {99, 0}, {119, 1}, {116, 1}, {105, 0},
    },
    {
        {119, 0}, {111, 0}, {97, 0},  {115, 0}, {110, 0}, {98, 3},  {107, 1}, {104, 3}, {96, 3},
        {121, 0}, {116, 0}, {103, 5}, {120, 1}, {119, 0}, {111, 0}, {112, 1}, {115, 0}, {110, 0},
        {117, 1}, {113, 5}, {105, 5}, {118, 1}, {121, 0}, {116, 0}, {114, 1}, {120, 1}, {119, 0},
    },
    {
        {114, 0}, {112, 0}, {107, 0}, {100, 0}, {102, 0}, {101, 3}, {83, 1}, {87, 3},  {85, 3},
        {118, 0}, {120, 0}, {115, 5}, {108, 1}, {114, 0}, {112, 0}, {92, 1}, {100, 0}, {102, 0},
        {117, 0}, {121, 5}, {119, 5}, {109, 1}, {118, 0}, {120, 0}, {95, 1}, {108, 1}, {114, 0},
    },
};

// Pentagon base cells, and the faces on which a pentagon's deleted k-axis
// sub-sequence is left by a clockwise turn instead of a counter-clockwise one.
struct Pentagon {
    int cell;
    int cwFaces[2];
};
// A -1 matches no face, so cells 4 and 117 take the counter-clockwise turn on whatever face they
// are reached from.
constexpr Pentagon kPentagons[12] = {
    {4, {-1, -1}},  {14, {2, 6}},   {24, {1, 5}},   {38, {3, 7}},   {49, {0, 9}},    {58, {4, 8}},
    {63, {11, 15}}, {72, {12, 16}}, {83, {10, 19}}, {97, {13, 17}}, {107, {14, 18}}, {117, {-1, -1}},
};

// Null means the base cell is a hexagon, which is the test the caller relies on.
const Pentagon* FindPentagon(int cell) {
    for (const auto& p : kPentagons)
        if (p.cell == cell) return &p;
    return nullptr;
}

// Cube-like hex coordinates along three axes 120° apart.
struct Ijk {
    int i = 0, j = 0, k = 0;

    // The three axes cancel out, so adding the same amount to all of them leaves the position
    // unchanged. The result has no negative part and at least one zero, which makes it unique and
    // lets == compare positions. For example (1, -2, 0) becomes (3, 0, 2).
    void Normalize() {
        if (i < 0) {
            j -= i;
            k -= i;
            i = 0;
        }
        if (j < 0) {
            i -= j;
            k -= j;
            j = 0;
        }
        if (k < 0) {
            i -= k;
            j -= k;
            k = 0;
        }
        int least = std::min({i, j, k});
        i -= least;
        j -= least;
        k -= least;
    }
    // The operators do not normalize, so results may be negative or have several forms until the
    // caller does.
    Ijk operator+(const Ijk& o) const { return {i + o.i, j + o.j, k + o.k}; }
    Ijk operator-(const Ijk& o) const { return {i - o.i, j - o.j, k - o.k}; }
    Ijk operator*(int s) const { return {i * s, j * s, k * s}; }
    bool operator==(const Ijk& o) const = default;
};

// Digits 0..6: centre, then the unit steps k, j, jk, i, ik, ij.
constexpr Ijk kUnitSteps[7] = {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0}, {1, 0, 1}, {1, 1, 0}};
constexpr int kKAxisDigit = 1;
// Fills the digits finer than the cell's resolution; the turn tables map it to itself.
constexpr int kUnusedDigit = 7;

int StepDigit(Ijk step) {
    // Works on a copy and is needed for the comparison: (0, -1, 0) becomes (1, 0, 1), digit 5. A
    // difference that is not a unit step gives 7.
    step.Normalize();
    for (int d = 0; d < 7; ++d)
        if (kUnitSteps[d] == step) return d;
    return kUnusedDigit;
}

// The parent at the next coarser resolution. Class III resolutions (odd) sit
// turned one way against their parents, Class II the other way.
Ijk Parent(const Ijk& c, bool childIsClassIII) {
    // Folding k into the other two leaves a plain two-axis position, on which the centre child's
    // transform is inverted. Sevenths of whole numbers never fall halfway, so the rounding has no
    // ties. For a Class III child (3, 0, 1) this gives i = 2, j = -1, then 7 / 7 = 1 and 0 / 7 =
    // 0, so the parent is (1, 0, 0).
    int i = c.i - c.k, j = c.j - c.k;
    Ijk p = childIsClassIII ? Ijk{int(std::lround((3 * i - j) / 7.0)), int(std::lround((i + 2 * j) / 7.0)), 0}
                            : Ijk{int(std::lround((2 * i + j) / 7.0)), int(std::lround((3 * j - i) / 7.0)), 0};
    p.Normalize();
    return p;
}

// The centre child of a cell, at the next finer resolution.
Ijk CentreChild(const Ijk& c, bool childIsClassIII) {
    // Each factor is where a parent's unit step lands on the child grid. It must stay the inverse
    // of Parent, as the digits are measured from this point.
    Ijk r = childIsClassIII ? Ijk{3, 0, 1} * c.i + Ijk{1, 3, 0} * c.j + Ijk{0, 1, 3} * c.k
                            : Ijk{3, 1, 0} * c.i + Ijk{0, 3, 1} * c.j + Ijk{1, 0, 3} * c.k;
    r.Normalize();
    return r;
}

// The hex containing a point of the face plane, in units of the resolution's cell.
Ijk HexAt(double x, double y) {
    double a1 = std::abs(x), a2 = std::abs(y);
    // Converts to slanted axes: x2 counts rows, which lie sin 60° apart, and x1 adds half a cell
    // per row. Absolute values keep both non-negative, so the casts below round down.
    double x2 = a2 / kSin60;
    double x1 = a1 + x2 / 2.0;
    int m1 = static_cast<int>(x1), m2 = static_cast<int>(x2);
    double r1 = x1 - m1, r2 = x2 - m2;
    Ijk h;
    // The whole parts pick a slanted unit tile and the fractions decide which hexagon around it
    // owns the point, with the borders changing at thirds and at one half. For x = 0.6, y = 0 the
    // fractions are 0.6 and 0, which gives i = 1, j = 0.
    if (r1 < 0.5) {
        if (r1 < 1.0 / 3.0) {
            h.i = m1;
            h.j = r2 < (1.0 + r1) / 2.0 ? m2 : m2 + 1;
        } else {
            h.j = r2 < 1.0 - r1 ? m2 : m2 + 1;
            h.i = (1.0 - r1) <= r2 && r2 < 2.0 * r1 ? m1 + 1 : m1;
        }
    } else if (r1 < 2.0 / 3.0) {
        h.j = r2 < 1.0 - r1 ? m2 : m2 + 1;
        h.i = (2.0 * r1 - 1.0) < r2 && r2 < (1.0 - r1) ? m1 : m1 + 1;
    } else {
        h.i = m1 + 1;
        h.j = r2 < r1 / 2.0 ? m2 : m2 + 1;
    }
    // The cases above are worked out in the first sextant; mirror back.
    if (x < 0) {
        // Odd rows are offset by half a cell, so the mirror axis depends on the parity of j. For x
        // = -1.2, y = 0 the hexagon found first is (1, 0); it becomes (-1, 0) and normalizes to
        // (0, 1, 1).
        int axis = (h.j + (h.j % 2 != 0)) / 2;
        int diff = h.i - axis;
        h.i -= 2 * diff + (h.j % 2 != 0);
    }
    if (y < 0) {
        // The integer division yields j itself, so (1, 1) turns into (0, -1) and normalizes to (1,
        // 0, 1).
        h.i -= (2 * h.j + 1) / 2;
        h.j = -h.j;
    }
    h.Normalize();
    return h;
}

// Corrects by one turn at most, which is enough for atan2 results and for differences of two
// angles already within one turn.
double PositiveAngle(double a) {
    double r = a < 0 ? a + kTwoPi : a;
    return r >= kTwoPi ? r - kTwoPi : r;
}

// Bearing from one point to the other, clockwise from north, in the range of atan2 from -π to π.
double Azimuth(const LatLng& from, const LatLng& to) {
    return std::atan2(std::cos(to.lat) * std::sin(to.lng - from.lng),
                      std::cos(from.lat) * std::sin(to.lat) -
                          std::sin(from.lat) * std::cos(to.lat) * std::cos(to.lng - from.lng));
}

// Bits of a cell index: mode 1 at bit 59, resolution at 52, base cell at 45,
// then 15 three-bit digits, the first resolution's highest.
struct CellBits {
    int resolution;
    int baseCell = 0;
    // Indexed by resolution from 1 to 15; entry 0 is not packed.
    int digits[16];

    explicit CellBits(int res) : resolution(res) { std::fill(std::begin(digits), std::end(digits), kUnusedDigit); }

    // The first digit is shifted by 42 bits and the fifteenth by 0. Base cell 0 at resolution 0
    // has all digits at 7 and packs to 0x08001fffffffffff.
    uint64_t Pack() const {
        uint64_t h = uint64_t{1} << 59 | uint64_t(resolution) << 52 | uint64_t(baseCell) << 45;
        for (int r = 1; r <= H3Index::kMaxResolution; ++r) h |= uint64_t(digits[r]) << ((15 - r) * 3);
        return h;
    }
    // Gives the direction in which the cell first leaves the base cell's centre, or 0 if it lies
    // at the centre on every level.
    int LeadingNonZero() const {
        for (int r = 1; r <= resolution; ++r)
            if (digits[r] != 0) return digits[r];
        return 0;
    }
    static int TurnCcw(int d) {
        // Follows the cycle 1, 5, 4, 6, 2, 3 and back to 1, in steps of 60°. The clockwise table
        // is its inverse; 0 and 7 stay put in both.
        constexpr int next[8] = {0, 5, 3, 1, 6, 4, 2, 7};
        return next[d];
    }
    static int TurnCw(int d) {
        constexpr int next[8] = {0, 3, 6, 2, 5, 1, 4, 7};
        return next[d];
    }
    void RotateCcw() {
        for (int r = 1; r <= resolution; ++r) digits[r] = TurnCcw(digits[r]);
    }
    void RotateCw() {
        for (int r = 1; r <= resolution; ++r) digits[r] = TurnCw(digits[r]);
    }
    // A pentagon has no k-axis child: a turn that lands the first non-zero
    // digit there turns once more.
    void RotatePentagonCcw() {
        bool seenNonZero = false;
        for (int r = 1; r <= resolution; ++r) {
            digits[r] = TurnCcw(digits[r]);
            if (!seenNonZero && digits[r] != 0) {
                seenNonZero = true;
                // Digit 3 is the one that turns into 1. A leading 3 therefore becomes 1 and then
                // 5, while the finer digits get this extra turn here and their ordinary one as the
                // loop reaches them.
                if (LeadingNonZero() == kKAxisDigit) RotateCcw();
            }
        }
    }
};

} // namespace

uint64_t H3Index::LatLngToCell(double lat, double lng, int res) {
    // Zero marks bad input and cannot be mistaken for a cell, since Pack sets bit 59.
    if (!std::isfinite(lat) || !std::isfinite(lng) || res < 0 || res > kMaxResolution) return 0;

    // The face whose centre is nearest.
    const double x = std::cos(lat) * std::cos(lng), y = std::cos(lat) * std::sin(lng), z = std::sin(lat);
    int face = 0;
    // Squared distances between points on the unit sphere do not exceed 4, so the first face is
    // taken as a start. The strict comparison gives a tie to the lower face number.
    double best = 5;
    for (int f = 0; f < 20; ++f) {
        const Vec3& c = kFaceCenterPoint[f];
        double dx = c.x - x, dy = c.y - y, dz = c.z - z;
        double d = dx * dx + dy * dy + dz * dz;
        if (d < best) {
            best = d;
            face = f;
        }
    }

    // Gnomonic projection onto that face, in cells of this resolution.
    Ijk coord;
    // The squared chord is 2 - 2 cos r, which this solves for the angle r between the point and
    // the face centre.
    double r = std::acos(1 - best / 2);
    // At the centre itself the direction is undefined, so the coordinate keeps its zero value.
    if (r >= kEpsilon) {
        // Azimuths grow clockwise, so subtracting from the axis azimuth gives the
        // counter-clockwise angle from the i axis that the cosine and sine below expect.
        double theta = PositiveAngle(kFaceIAxisAzimuth[face] - PositiveAngle(Azimuth(kFaceCenter[face], {lat, lng})));
        if (res % 2 == 1) theta = PositiveAngle(theta - kAp7RotRadians);
        r = std::tan(r) / kRes0UGnomonic;
        // Each finer resolution shrinks the cell width by the square root of 7, so resolution 2
        // multiplies the distance by 7.
        for (int i = 0; i < res; ++i) r *= kSqrt7;
        coord = HexAt(r * std::cos(theta), r * std::sin(theta));
    }

    // Climb to resolution 0, noting at each level which child the cell is.
    CellBits cell(res);
    for (int level = res; level >= 1; --level) {
        bool classIII = level % 2 == 1;
        // The finer position must be kept before its parent overwrites it, because the digit is
        // the step from the parent's centre child to it.
        Ijk child = coord;
        coord = Parent(coord, classIII);
        cell.digits[level] = StepDigit(child - CentreChild(coord, classIII));
    }
    // The base cell table covers 0 to 2 on each axis, so a position beyond it would read outside
    // the row.
    if (coord.i > 2 || coord.j > 2 || coord.k > 2) return 0;

    const BaseCellTurn& base = kFaceBaseCells[face][coord.i * 9 + coord.j * 3 + coord.k];
    cell.baseCell = base.cell;
    if (const Pentagon* pentagon = FindPentagon(base.cell)) {
        // The missing k-axis branch has to be left before the base turns, because its direction
        // depends on the face while the digits are still in the face's orientation.
        if (cell.LeadingNonZero() == kKAxisDigit) {
            bool cw = pentagon->cwFaces[0] == face || pentagon->cwFaces[1] == face;
            if (cw) cell.RotateCw();
            else cell.RotateCcw();
        }
        // Repeated single turns are needed here, as each may land on the missing branch and
        // require the extra step.
        for (int t = 0; t < base.turns; ++t) cell.RotatePentagonCcw();
    } else {
        for (int t = 0; t < base.turns; ++t) cell.RotateCcw();
    }
    return cell.Pack();
}

std::string H3Index::ToHex(uint64_t cell, int width) {
    char buf[32];
    // The width is a minimum filled with zeros; longer values are not shortened to it. A 64-bit
    // value needs at most 16 digits, and the buffer has room for 31 characters.
    std::snprintf(buf, sizeof buf, "%0*llx", width, static_cast<unsigned long long>(cell));
    return buf;
}

} // namespace Morvane::LocationService
