/*
 * Holds the longer rotation and matrix routines: conversion between quaternions, Euler angles and
 * axes, spherical interpolation, and the building and inverting of 4x4 matrices. The routines keep
 * no state and return new values. Degenerate input such as a zero direction or a singular matrix
 * falls back to a usable result.
 */
#include "engine/core/Math.h"

namespace engine {

Vector3 Quaternion::eulerAngles() const
{
    // Inverse of Euler(): q = Ry * Rx * Rz.
    Quaternion q = normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can push the sine just past 1, where asin would return NaN.
    sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // With pitch at 90 degrees up or down, yaw and roll turn about the same axis, so only their
    // combination is known. It all goes to yaw, and roll becomes 0.
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::copysign(Mathf::PI / 2.0f, sinX);
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
        ez = 0.0f;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    }
    // Maps degrees into [0, 360): -90 becomes 270. The last check is needed because a tiny
    // negative plus 360 can round to exactly 360.
    auto wrap = [](float deg) {
        float r = std::fmod(deg, 360.0f);
        if (r < 0) r += 360.0f;
        if (r >= 360.0f) r -= 360.0f;
        return r;
    };
    return {wrap(ex * Mathf::Rad2Deg), wrap(ey * Mathf::Rad2Deg), wrap(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one sign makes the blend take the shorter arc.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches 0 and the weights below would divide by it,
    // so a normalised linear blend is used instead.
    if (d > 0.9995f) return LerpUnclamped(a, b, t);
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .normalized();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up)
{
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    // Up parallel to forward gives a zero cross product, for instance when looking straight up
    // with the default up; the x axis then serves as right.
    if (r.sqrMagnitude() == 0) r = Vector3::right();
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch takes the root for a component that is large enough, keeping the divisor s well
    // away from 0. A half turn about y has diagonal -1, 1, -1, so the m11 branch runs with s = 4
    // and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s)
{
    Matrix4x4 m;
    // Each column is a scaled axis after rotation, so a point is scaled first, then rotated, then
    // moved by t.
    Vector3 cx = r * Vector3{s.x, 0, 0};
    Vector3 cy = r * Vector3{0, s.y, 0};
    Vector3 cz = r * Vector3{0, 0, s.z};
    m.m[0][0] = cx.x; m.m[0][1] = cx.y; m.m[0][2] = cx.z; m.m[0][3] = 0;
    m.m[1][0] = cy.x; m.m[1][1] = cy.y; m.m[1][2] = cy.z; m.m[1][3] = 0;
    m.m[2][0] = cz.x; m.m[2][1] = cz.y; m.m[2][2] = cz.z; m.m[2][3] = 0;
    m.m[3][0] = t.x;  m.m[3][1] = t.y;  m.m[3][2] = t.z;  m.m[3][3] = 1;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar)
{
    // Left-handed view space (camera looks along +z); clip z in [-1, 1].
    float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 m;
    // A new matrix is the identity; left in place, its bottom-right 1 would be added to clip w.
    for (auto& c : m.m)
        for (float& v : c) v = 0;
    m.at(0, 0) = f / aspect;
    m.at(1, 1) = f;
    m.at(2, 2) = (zFar + zNear) / (zFar - zNear);
    m.at(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    // Copies view z into clip w for the later divide. With near 1 and far 3, z = 1 gives -1/1 and
    // z = 3 gives 3/3, the two ends of the clip range.
    m.at(3, 2) = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4 m;
    // Maps each range onto [-1, 1]: for left 0 and right 800, x = 800 gives 800 * 0.0025 - 1 = 1.
    // The untouched identity cells keep w at 1.
    m.at(0, 0) = 2.0f / (right - left);
    m.at(1, 1) = 2.0f / (top - bottom);
    m.at(2, 2) = 2.0f / (zFar - zNear);
    m.at(0, 3) = -(right + left) / (right - left);
    m.at(1, 3) = -(top + bottom) / (top - bottom);
    m.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::inverse() const
{
    // Gauss-Jordan on a copy; a singular matrix gives the identity.
    float a[4][8];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            a[r][c] = at(r, c);
            a[r][c + 4] = r == c ? 1.0f : 0.0f;
        }
    for (int c = 0; c < 4; ++c) {
        // Picking the largest entry left in the column limits rounding error and copes with a zero
        // on the diagonal.
        int pivot = c;
        for (int r = c + 1; r < 4; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
        if (std::fabs(a[pivot][c]) < 1e-12f) return identity();
        if (pivot != c)
            for (int k = 0; k < 8; ++k) std::swap(a[c][k], a[pivot][k]);
        float inv = 1.0f / a[c][c];
        for (int k = 0; k < 8; ++k) a[c][k] *= inv;
        for (int r = 0; r < 4; ++r) {
            if (r == c) continue;
            // Saved first, because the loop below overwrites a[r][c] while the factor is still
            // needed.
            float f = a[r][c];
            if (f == 0) continue;
            for (int k = 0; k < 8; ++k) a[r][k] -= f * a[c][k];
        }
    }
    Matrix4x4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) out.at(r, c) = a[r][c + 4];
    return out;
}

} // namespace engine
