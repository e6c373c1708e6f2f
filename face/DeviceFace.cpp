/*
 * Converts between logical and device pixels for screens with a scale factor. DeviceFace makes a
 * scaled copy of the state for drawing, while DeviceRect and LogicalRegion carry areas one way and
 * the other, sharing one outward rounding.
 */
#include "face/DeviceFace.h"

#include "face/FaceSize.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

int16_t Scaled(int16_t value, double ratio)
{
    // Halves round away from zero and the result is clamped to 16 bits. At ratio 1.5 a width of 3
    // becomes 5, and -1 becomes -2, still negative and so still inherited in HandsAt.
    constexpr long Min = std::numeric_limits<int16_t>::min();
    constexpr long Max = std::numeric_limits<int16_t>::max();
    return int16_t(std::clamp(std::lround(value * ratio), Min, Max));
}

// The whole pixels that cover a box given in fractions of pixels.
QRect Covering(double left, double top, double right, double bottom)
{
    const QPoint topLeft(int(std::floor(left)), int(std::floor(top)));
    // QRect's right and bottom are inclusive, hence the -1: edges 1.5 to 3.0 cover pixels 1 and 2.
    return QRect(topLeft, QPoint(int(std::ceil(right)) - 1, int(std::ceil(bottom)) - 1));
}

} // namespace

TClockState DeviceFace(const TClockState &state, int32_t outerWidth, double ratio, std::optional<QSize> imposedClient)
{
    if (ratio == 1.0)
        return state;
    TClockState device = state;
    const FaceSize face = imposedClient ? FaceSizeInBox(int32_t(std::lround(imposedClient->width() * ratio)),
                                                        int32_t(std::lround(imposedClient->height() * ratio)))
                                        : FaceSizeOfWidth(int32_t(std::lround(outerWidth * ratio)));
    // The hand lengths are factors of Radius, so they need no scaling of their own.
    device.CenterX = face.CenterX;
    device.CenterY = face.CenterY;
    device.Radius = face.Radius;
    device.TloustkaHod = Scaled(state.TloustkaHod, ratio);
    device.TloustkaMin = Scaled(state.TloustkaMin, ratio);
    device.TloustkaSec = Scaled(state.TloustkaSec, ratio);
    device.FontSize = Scaled(state.FontSize, ratio);
    device.VelikostKol = Scaled(state.VelikostKol, ratio);
    device.PozicePisma = Scaled(state.PozicePisma, ratio);
    device.PixelRatio = ratio;
    return device;
}

QRect DeviceRect(const QRect &logical, double ratio)
{
    return Covering(logical.left() * ratio, logical.top() * ratio, (logical.right() + 1) * ratio,
                    (logical.bottom() + 1) * ratio);
}

QRegion LogicalRegion(const QRegion &device, double ratio)
{
    if (ratio == 1.0)
        return device;
    QRegion logical;
    for (const QRect &rect : device)
        logical += Covering(rect.left() / ratio, rect.top() / ratio, (rect.right() + 1) / ratio,
                            (rect.bottom() + 1) / ratio);
    return logical;
}
