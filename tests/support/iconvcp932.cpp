// IconvUtf8ToCp932.
#include "support/iconvcp932.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace {

// Converts all of text; false with errno set by iconv where it stops.
bool Convert(const char* to, const char* from, const char* text, size_t length,
             std::vector<char>* out)
{
    iconv_t conversion = iconv_open(to, from);
    if (conversion == reinterpret_cast<iconv_t>(-1))
        return false;
    out->assign(4 * length + 4, '\0');
    char* in = const_cast<char*>(text);
    size_t inLeft = length;
    char* at = out->data();
    size_t outLeft = out->size();
    const size_t done = iconv(conversion, &in, &inLeft, &at, &outLeft);
    const int error = errno;
    iconv_close(conversion);
    out->resize(out->size() - outLeft);
    errno = error;
    return done != static_cast<size_t>(-1);
}

}  // namespace

TextConversion IconvUtf8ToCp932(const char* text, size_t length, char* out, size_t outSize,
                                size_t* converted)
{
    std::vector<char> wide;
    // Checked as UTF-8 first, so that only a real character can be one that
    // code page 932 does not hold.
    if (!Convert("UTF-32LE", "UTF-8", text, length, &wide))
        return TextConversion::Broken;
    std::vector<char> cp932;
    if (!Convert("CP932", "UTF-32LE", wide.data(), wide.size(), &cp932))
        return TextConversion::Unconvertible;
    if (cp932.size() > outSize)
        return TextConversion::TooLong;
    for (size_t i = 0; i < cp932.size(); ++i)
        out[i] = cp932[i];
    *converted = cp932.size();
    return TextConversion::Converted;
}
