#pragma once

#include <cstdint>

// Centre and radius of the face in a window of outer width w. All three come
// from the width; the height plays no part.
struct FaceSize
{
    int32_t CenterX;
    int32_t CenterY;
    int32_t Radius;
};

FaceSize FaceSizeOfWidth(int32_t w);

// Where the window manager imposed the window's size (a tile, a maximised
// window), the face for a client area of width by height: centred in it, its
// dots within the smaller side, so that a long side leaves no empty corner.
FaceSize FaceSizeInBox(int32_t width, int32_t height);
