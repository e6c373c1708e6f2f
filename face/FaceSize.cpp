#include "face/FaceSize.h"

#include "face/ClockGeometry.h"

FaceSize FaceSizeOfWidth(int32_t w)
{
    // Width times the reciprocal of each divisor, in extended precision.
    const long double width = w;
    return {TruncToPixel(width * (1.0L / 2.05L)), TruncToPixel(width * (1.0L / 2.15L)),
            TruncToPixel(width * (1.0L / 2.5L))};
}
