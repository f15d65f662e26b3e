// Characters and what the program's conversion makes of them in code page
// 932, for the native converter (iconvcp932.h) and the platform's own
// (PlatformCharToCp932) alike: every character where glibc's CP932 and the
// platform differ, and characters of each kind that both hold.
#pragma once

struct Cp932Case {
    char16_t character;
    const char* bytes;  // "" where code page 932 has no code for it
};

inline constexpr Cp932Case Cp932Cases[] = {
    {u'a', "a"},
    {u'\\', "\\"},
    {u'~', "~"},
    {u'ｱ', "\xB1"},        // half-width katakana
    {u'表', "\x95\x5C"},   // a trail byte of 0x5C
    {u'ソ', "\x83\x5C"},
    {u'①', "\x87\x40"},    // NEC special characters
    {u'ⅰ', "\xFA\x40"},    // IBM extensions, not NEC's selection of them
    {u'髙', "\xFB\xFC"},
    {u'∵', "\x81\xE6"},    // where NEC row 13 has the same character again
    {u'～', "\x81\x60"},   // the code page 932 forms of the aliases
    {u'－', "\x81\x7C"},
    {u'∥', "\x81\x61"},
    {u'￠', "\x81\x91"},
    {u'￡', "\x81\x92"},
    {u'￢', "\x81\xCA"},
    {u'―', "\x81\x5C"},
    {u'￥', "\x81\x8F"},
    {0x0080, "\x80"},      // single bytes the platform reads as these
    {0xF8F0, "\xA0"},
    {0xF8F1, "\xFD"},
    {0xF8F2, "\xFE"},
    {0xF8F3, "\xFF"},
    {u'¢', ""},            // glibc's CP932 takes these for look-alikes
    {u'£', ""},
    {u'¥', ""},
    {u'¬', ""},
    {u'—', ""},
    {u'‖', ""},
    {u'‾', ""},
    {u'−', ""},
    {u'〜', ""},
    {u'é', ""},            // no code, and no look-alike taken
    {u'€', ""},
    {u'한', ""},
    {u'¦', ""},
    {0xFFFD, ""},
};
