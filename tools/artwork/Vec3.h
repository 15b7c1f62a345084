#pragma once

#include <cmath>

namespace artwork
{
/** A direction in the picture's space: x right, y down, z towards the viewer. */
struct Vec3
{
    float x = 0.0f, y = 0.0f, z = 0.0f;

    Vec3 normalised() const
    {
        const auto length = std::sqrt (x * x + y * y + z * z);
        return { x / length, y / length, z / length };
    }

    float dot (Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 plus (Vec3 o) const { return { x + o.x, y + o.y, z + o.z }; }
};

/** The normal of a surface tilted by the given slopes: tiltX towards +x, tiltY towards +y. */
inline Vec3 tiltedNormal (float tiltX, float tiltY)
{
    return Vec3 { tiltX, tiltY, 1.0f }.normalised();
}
} // namespace artwork
