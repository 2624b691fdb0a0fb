/*
 * Builds, combines and takes apart 4x4 transforms for column vectors, stored column by column, so
 * element (row, col) sits at index row + col * 4. TRS places objects by scaling, rotating and then
 * moving, while lossyScale and rotation recover those parts from the columns. The projection
 * builders map a view looking down -z to x and y in -1..1 and depth in 0..1. Inversion and
 * determinants are worked out in double and narrowed to float at the end. The builders that fill
 * in only some elements rely on a default-constructed matrix being all zeros.
 */
#include "platform/Core/Geometry/Matrix4x4.h"

#include <cmath>
#include <cstring>

namespace Engine {

Matrix4x4::Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3) {
    SetColumn(0, c0);
    SetColumn(1, c1);
    SetColumn(2, c2);
    SetColumn(3, c3);
}

Matrix4x4 Matrix4x4::identity() {
    Matrix4x4 m;
    m.m00 = m.m11 = m.m22 = m.m33 = 1.0f;
    return m;
}

Vector4 Matrix4x4::GetColumn(int i) const {
    const float* d = data() + i * 4;
    return {d[0], d[1], d[2], d[3]};
}

// A row's elements lie four floats apart; i must be 0..3, as nothing checks it.
Vector4 Matrix4x4::GetRow(int i) const {
    const float* d = data();
    return {d[i], d[i + 4], d[i + 8], d[i + 12]};
}

void Matrix4x4::SetColumn(int i, Vector4 v) {
    float* d = data() + i * 4;
    d[0] = v.x;
    d[1] = v.y;
    d[2] = v.z;
    d[3] = v.w;
}

void Matrix4x4::SetRow(int i, Vector4 v) {
    float* d = data();
    d[i] = v.x;
    d[i + 4] = v.y;
    d[i + 8] = v.z;
    d[i + 12] = v.w;
}

// a * b applies b first, then a. The sum goes into a separate r, so m = m * n does not read
// elements already overwritten.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += a(row, k) * b(k, col);
            r(row, col) = s;
        }
    return r;
}

Vector4 operator*(const Matrix4x4& m, Vector4 v) {
    return {
        m.m00 * v.x + m.m01 * v.y + m.m02 * v.z + m.m03 * v.w, m.m10 * v.x + m.m11 * v.y + m.m12 * v.z + m.m13 * v.w,
        m.m20 * v.x + m.m21 * v.y + m.m22 * v.z + m.m23 * v.w, m.m30 * v.x + m.m31 * v.y + m.m32 * v.z + m.m33 * v.w};
}

// Exact comparison, unlike the approximate one on Color: a rounding difference in one element
// makes matrices unequal, and a NaN makes a matrix unequal even to itself.
bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Divides by the resulting w, which projection matrices need. The point must not map to w = 0;
// under Perspective that means z = 0, the plane through the eye.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector4 r = *this * Vector4(p, 1.0f);
    float w = 1.0f / r.w;
    return {r.x * w, r.y * w, r.z * w};
}

// Skips the bottom row and the divide, so it agrees with MultiplyPoint only when that row is (0,
// 0, 0, 1), as in matrices from TRS.
Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23};
}

// Leaves out the translation column, since a direction has no position. Scale still applies, so a
// unit vector may come back with another length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z, m20 * v.x + m21 * v.y + m22 * v.z};
}

namespace {

// Cofactor expansion in double; returns false when singular.
bool Invert(const float* m, float* out) {
    double inv[16];
    double a[16];
    for (int i = 0; i < 16; ++i) a[i] = m[i];
    // inv receives the cofactors already transposed, so only the division by the determinant
    // remains. The signs and index triples depend on one another and must be changed together.
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Reuses four finished cofactors with the first column of m. For Scale(2, 2, 2), inv[0] is 4
    // and det is 2 * 4 = 8, so out[0] becomes 0.5.
    double det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // Only an exact zero counts as singular; a nearly singular matrix passes and gives very large
    // elements. The finite check also turns away input holding NaN or infinity. out is untouched
    // on failure.
    if (det == 0.0 || !std::isfinite(det)) return false;
    double s = 1.0 / det;
    for (int i = 0; i < 16; ++i) out[i] = float(inv[i] * s);
    return true;
}

// Takes the 3x3 elements row by row and expands along the first row.
double Det3(double a, double b, double c, double d, double e, double f, double g, double h, double i) {
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

} // namespace

float Matrix4x4::determinant() const {
    const Matrix4x4& m = *this;
    double d = 0.0;
    for (int c = 0; c < 4; ++c) {
        // c0, c1 and c2 are the columns left when c is struck out, in rising order: c = 1 gives 0,
        // 2, 3. That order must hold for the alternating sign below to be right.
        int c0 = c == 0 ? 1 : 0;
        int c1 = c <= 1 ? 2 : 1;
        int c2 = c <= 2 ? 3 : 2;
        double minor = Det3(m(1, c0), m(1, c1), m(1, c2), m(2, c0), m(2, c1), m(2, c2), m(3, c0), m(3, c1), m(3, c2));
        d += (c % 2 == 0 ? 1.0 : -1.0) * m(0, c) * minor;
    }
    return float(d);
}

// A matrix that cannot be inverted gives the zero matrix rather than an error, so multiplying by
// the result collapses everything to zero.
Matrix4x4 Matrix4x4::inverse() const {
    Matrix4x4 r;
    if (!Invert(data(), r.data())) return zero();
    return r;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r(row, col) = (*this)(col, row);
    return r;
}

// Exact, so a product that should cancel out but carries rounding error is not reported as
// identity.
bool Matrix4x4::isIdentity() const { return *this == identity(); }

Vector3 Matrix4x4::lossyScale() const {
    Vector3 s{Vector3(m00, m10, m20).magnitude(), Vector3(m01, m11, m21).magnitude(),
              Vector3(m02, m12, m22).magnitude()};
    double det3 = Det3(m00, m01, m02, m10, m11, m12, m20, m21, m22);
    // Column lengths are never negative, so a mirrored axis shows only in the determinant's sign.
    // The minus goes on x whichever axis was mirrored: Scale((1, -2, 3)) yields (-1, 2, 3).
    if (det3 < 0.0) s.x = -s.x;
    return s;
}

Quaternion Matrix4x4::rotation() const {
    Vector3 s = lossyScale();
    // Only the z and y columns are used, so the sign that lossyScale may put on x does not matter
    // here. A column of zero length falls back to the default axis instead of dividing by zero.
    Vector3 f = s.z != 0.0f ? Vector3(m02, m12, m22) / s.z : Vector3::forward();
    Vector3 u = s.y != 0.0f ? Vector3(m01, m11, m21) / s.y : Vector3::up();
    return Quaternion::LookRotation(f, u);
}

// Scaling the columns of the rotation equals Rotate(q) * Scale(s), so scale acts along the
// object's own axes. With no rotation, s = (2, 2, 2) and p = (5, 0, 0), the point (1, 0, 0) lands
// at 2 + 5 = 7 on x.
Matrix4x4 Matrix4x4::TRS(Vector3 p, const Quaternion& q, Vector3 s) {
    Matrix4x4 r = Rotate(q);
    r.m00 *= s.x;
    r.m10 *= s.x;
    r.m20 *= s.x;
    r.m01 *= s.y;
    r.m11 *= s.y;
    r.m21 *= s.y;
    r.m02 *= s.z;
    r.m12 *= s.z;
    r.m22 *= s.z;
    r.m03 = p.x;
    r.m13 = p.y;
    r.m23 = p.z;
    return r;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 m = identity();
    m.m03 = v.x;
    m.m13 = v.y;
    m.m23 = v.z;
    return m;
}

// Expects a unit quaternion; other lengths distort the result. A quarter turn about z has z = w =
// 0.7071, so zz = wz = 1, m00 = 0 and m10 = 1, which sends the x axis to y.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
    float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
    float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
    float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
    Matrix4x4 m;
    m.m00 = 1.0f - (yy + zz);
    m.m01 = xy - wz;
    m.m02 = xz + wy;
    m.m10 = xy + wz;
    m.m11 = 1.0f - (xx + zz);
    m.m12 = yz - wx;
    m.m20 = xz - wy;
    m.m21 = yz + wx;
    m.m22 = 1.0f - (xx + yy);
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 v) {
    Matrix4x4 m;
    m.m00 = v.x;
    m.m11 = v.y;
    m.m22 = v.z;
    m.m33 = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float n, float f) {
    // M_PI / 360 halves the angle and turns it into radians in one step. The angle is the vertical
    // one: 90 degrees gives cot = 1, and aspect narrows only x.
    double cot = 1.0 / std::tan(fovDegrees * (M_PI / 360.0));
    Matrix4x4 m;
    m.m00 = float(cot / aspect);
    m.m11 = float(cot);
    // With n = 1 and f = 3 both depth terms are -1.5: z = -1 gives 0, and z = -3 gives 3 / 3 = 1
    // after the divide by w. n and f must differ.
    m.m22 = float(-double(f) / (double(f) - n));
    m.m23 = float(-double(f) * n / (double(f) - n));
    // Copies -z into w, so the later divide shrinks distant points.
    m.m32 = -1.0f;
    return m;
}

// The edges l, r, b and t are measured on the near plane and need not be centred; m02 and m12
// carry the offset and are 0 for a symmetric window. Depth works as in Perspective.
Matrix4x4 Matrix4x4::Frustum(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 m;
    m.m00 = 2.0f * n / (r - l);
    m.m02 = (r + l) / (r - l);
    m.m11 = 2.0f * n / (t - b);
    m.m12 = (t + b) / (t - b);
    m.m22 = float(-double(f) / (double(f) - n));
    m.m23 = float(-double(f) * n / (double(f) - n));
    m.m32 = -1.0f;
    return m;
}

// w stays 1, so size does not change with distance. With l = 0 and r = 10, m00 = 0.2 and m03 = -1,
// taking x = 0 to -1 and x = 10 to 1.
Matrix4x4 Matrix4x4::Ortho(float l, float r, float b, float t, float n, float f) {
    Matrix4x4 m;
    m.m00 = 2.0f / (r - l);
    m.m03 = -(r + l) / (r - l);
    m.m11 = 2.0f / (t - b);
    m.m13 = -(t + b) / (t - b);
    m.m22 = float(-1.0 / (double(f) - n));
    m.m23 = float(-double(n) / (double(f) - n));
    m.m33 = 1.0f;
    return m;
}

// Gives the placement of an object at from that faces to, mapping local to world space. Going from
// world into that local space takes its inverse().
Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

} // namespace Engine
