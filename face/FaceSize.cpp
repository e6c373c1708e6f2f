#include "face/FaceSize.h"

#include "face/ClockGeometry.h"

#include <algorithm>

FaceSize FaceSizeOfWidth(int32_t w)
{
    // Width times the reciprocal of each divisor (2.05, 2.15, 2.5), each
    // reciprocal the extended value nearest to it.
    const long double width = w;
    return {TruncToPixel(width * (20.0L / 41.0L)), TruncToPixel(width * (20.0L / 43.0L)),
            TruncToPixel(width * (2.0L / 5.0L))};
}

FaceSize FaceSizeInBox(int32_t width, int32_t height)
{
    // A radius of 0.42 of the side leaves the dots, a fortieth of it larger than
    // the dot size, a margin of about 6 % of the side on each edge.
    const int64_t side = std::min(width, height);
    return {width / 2, height / 2, int32_t(side * 21 / 50)};
}
