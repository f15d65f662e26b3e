// A printer's correction: its stored bytes and its text.
#include "settings/printercorrection.h"

#include <algorithm>
#include <cstdio>

namespace {

// Converts a printer's correction between tenths of a millimetre, four stored bytes and field
// text. Reading, storing and formatting clamp through WithinRange; parsing caps the magnitude
// itself before it applies the sign. No state is kept.
int32_t WithinRange(int32_t tenths)
{
    return std::clamp(tenths, -MaxCorrectionTenths, MaxCorrectionTenths);
}

// The cast to 16 bits brings the sign back: F1 FF is 65521 as an int and becomes -15.
int32_t StoredNumber(const uint8_t* bytes)
{
    return static_cast<int16_t>(bytes[0] | bytes[1] << 8);
}

}  // namespace

PrinterCorrection CorrectionFromStored(const uint8_t* bytes, size_t length)
{
    if (bytes == nullptr || length != StoredCorrectionSize)
        return NoCorrection;
    return {WithinRange(StoredNumber(bytes)), WithinRange(StoredNumber(bytes + 2))};
}

void CorrectionToStored(const PrinterCorrection& correction,
                        uint8_t (&bytes)[StoredCorrectionSize])
{
    const auto x = static_cast<uint16_t>(WithinRange(correction.xTenthsMm));
    const auto y = static_cast<uint16_t>(WithinRange(correction.yTenthsMm));
    bytes[0] = static_cast<uint8_t>(x);
    bytes[1] = static_cast<uint8_t>(x >> 8);
    bytes[2] = static_cast<uint8_t>(y);
    bytes[3] = static_cast<uint8_t>(y >> 8);
}

bool ParseCorrectionText(const char* text, int32_t* tenthsMm)
{
    const char* c = text;
    const bool negative = *c == '-';
    if (*c == '-' || *c == '+')
        ++c;
    int64_t tenths = 0;
    bool digits = false;
    for (; *c >= '0' && *c <= '9'; ++c, digits = true) {
        // Growth stops above 1000, so a long row of digits cannot overflow, yet the rest is still
        // consumed and checked.
        if (tenths <= 10 * MaxCorrectionTenths)
            tenths = tenths * 10 + 10 * (*c - '0');
    }
    if (*c == '.') {
        ++c;
        if (*c >= '0' && *c <= '9') {
            tenths += *c - '0';
            digits = true;
            ++c;
        }
    }
    // "2." passes, a lone "." has no digit, and "1.25" fails on its second decimal; the output is
    // then left untouched.
    if (!digits || *c != '\0')
        return false;
    const int64_t held = std::min<int64_t>(tenths, MaxCorrectionTenths);
    *tenthsMm = static_cast<int32_t>(negative ? -held : held);
    return true;
}

void FormatCorrectionText(int32_t tenthsMm, char (&text)[CorrectionTextSize])
{
    const int32_t tenths = WithinRange(tenthsMm);
    // The sign is written separately because -8 / 10 is 0, which would lose the minus of "-0.8".
    const int32_t whole = tenths < 0 ? -tenths : tenths;
    snprintf(text, sizeof text, "%s%d.%d", tenths > 0 ? "+" : tenths < 0 ? "-" : "",
             static_cast<int>(whole / 10), static_cast<int>(whole % 10));
}
