// The seal font heights of the font dialog, the screen and the paper.
#include "printing/sealfontheight.h"

#include <cmath>
#include <cstdint>

namespace {

// Converts a seal font height between hundredths of an inch and screen pixels. Opening the dialog
// clamps the stored height, rounds it to whole points and then to pixels; closing it turns tenths
// of a point back into hundredths. Both directions round through Scaled, which keeps a nonzero
// height nonzero, while the preview truncates and can reach 0.
constexpr int32_t ReferenceDpi = 96;

// value x numerator / denominator rounded half away from zero, at least 1
// in size where value is not 0, held within int32_t.
int32_t Scaled(int32_t value, int32_t numerator, int32_t denominator)
{
    if (value == 0 || denominator <= 0)
        return value;
    const double exact = static_cast<double>(value) * numerator / denominator;
    double rounded = std::round(exact);
    if (rounded == 0)
        rounded = value < 0 ? -1 : 1;
    if (rounded > INT32_MAX)
        return INT32_MAX;
    if (rounded < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(rounded);
}

int32_t TruncatedToInt32(double value)
{
    if (value >= 2147483647.0)
        return INT32_MAX;
    if (value <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

}  // namespace

int32_t DialogRangeHeight(int32_t stored)
{
    if (stored > LargestDialogHeight)
        return LargestDialogHeight;
    if (stored < -LargestDialogHeight)
        return -LargestDialogHeight;
    return stored;
}

int32_t DialogFontHeight(int32_t stored, int32_t screenDpi)
{
    if (stored == 0)
        return 0;
    // Whole points come first: stored 35 becomes 25 points, then 33 pixels at 96 dpi, where a
    // direct conversion would give 34.
    const int32_t points = Scaled(DialogRangeHeight(stored), 72, 100);
    return Scaled(points, screenDpi, 72);
}

int32_t StoredFontHeight(int32_t pointTenths, int32_t dialogPixels, int32_t screenDpi)
{
    if (pointTenths <= 0 || dialogPixels == 0)
        return Scaled(dialogPixels, 100, screenDpi);
    // The pixels lend only their sign. A 12-point choice, 120 tenths, is stored as 17, which
    // DialogFontHeight turns back into 12 points.
    const int32_t stored = Scaled(pointTenths, 10, 72);
    return dialogPixels < 0 ? -stored : stored;
}

int32_t PreviewFontHeight(int32_t stored, int32_t screenDpi)
{
    const double preview = static_cast<double>(stored) * 0.7;
    if (screenDpi == ReferenceDpi || screenDpi <= 0)
        return TruncatedToInt32(preview);
    return TruncatedToInt32(preview * screenDpi / ReferenceDpi);
}
