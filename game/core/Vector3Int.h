#pragma once
// Three integers: a size or a place on the voxel grid (x width, y height, z depth).

struct Vector3Int {
    int x = 0, y = 0, z = 0;

    constexpr Vector3Int() = default;
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}

    bool operator==(const Vector3Int&) const = default;
};
