// Packing sprites into one atlas picture: shelves of sprites sorted by height, in a power-of-two
// wide picture, with padding around every sprite. The same input always gives the same layout.
#pragma once

#include <vector>

namespace artgen {

struct PackedSize {
    int width = 0;
    int height = 0;
};

struct PackedPoint {
    int x = 0;
    int y = 0;
};

struct Packing {
    PackedSize picture;
    std::vector<PackedPoint> positions;  // top-left corner of each sprite, in input order
};

Packing Pack(const std::vector<PackedSize>& sizes, int padding);

}  // namespace artgen
