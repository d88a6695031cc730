// A point or direction in the scenes' world: +y is up.
#pragma once

#include <cmath>

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
inline Vec3 operator*(const Vec3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline Vec3 operator*(float s, const Vec3& a) { return a * s; }

inline Vec3 difference(const Vec3& a, const Vec3& b) { return a - b; }
inline Vec3 scaled(const Vec3& a, float s) { return a * s; }

// In place; the result is a copy of the changed vector.
inline Vec3 scaleBy(Vec3& v, float s)
{
    v = v * s;
    return v;
}

// In place. A zero divisor leaves v as it is: an infinite or NaN vertex would
// poison every primitive built from it, a wrong but finite one only itself.
inline Vec3 divideBy(Vec3& v, float s)
{
    if (s != 0.0f)
        v = {v.x / s, v.y / s, v.z / s};
    return v;
}

inline float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Right-handed a x b.
inline Vec3 cross(const Vec3& a, const Vec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float length(const Vec3& v) { return std::sqrt(dot(v, v)); }

// To unit length, in place; the zero vector stays zero (see divideBy).
inline void normalize(Vec3& v) { divideBy(v, length(v)); }
