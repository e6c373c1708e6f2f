#include "face/FaceSize.h"

#include "face/ClockGeometry.h"

FaceSize FaceSizeOfWidth(int32_t w)
{
    // Width times the reciprocal of each divisor (2.05, 2.15, 2.5), each
    // reciprocal the extended value nearest to it.
    const long double width = w;
    return {TruncToPixel(width * (20.0L / 41.0L)), TruncToPixel(width * (20.0L / 43.0L)),
            TruncToPixel(width * (2.0L / 5.0L))};
}
