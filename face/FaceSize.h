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
