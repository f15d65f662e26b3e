// Dialog 101 as KORVELT.EXE carries it: the template's header and every
// control in tab order, with its class, ID, rectangle, exact style and text.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "resources/resource.h"
#include "support/scratch.h"

namespace {

// Reads a DLGTEMPLATE (not DLGTEMPLATEEX) word by word.
class TemplateReader {
public:
    explicit TemplateReader(const void* data) : at_(static_cast<const WORD*>(data)) {}
    WORD Word() { return *at_++; }
    DWORD Dword()
    {
        const DWORD low = Word();
        return low | (static_cast<DWORD>(Word()) << 16);
    }
    short Short() { return static_cast<short>(Word()); }
    // A string, or an ordinal written as "#n".
    std::string NameOrOrdinal()
    {
        if (*at_ == 0xFFFF) {
            ++at_;
            return "#" + std::to_string(Word());
        }
        const wchar_t* text = reinterpret_cast<const wchar_t*>(at_);
        at_ += wcslen(text) + 1;
        char bytes[256] = {};
        WideCharToMultiByte(932, 0, text, -1, bytes, sizeof bytes, nullptr, nullptr);
        return bytes;
    }
    void AlignToDword()
    {
        if (reinterpret_cast<UINT_PTR>(at_) % 4 != 0)
            ++at_;
    }

private:
    const WORD* at_;
};

struct Item {
    std::string className;
    int id;
    short x, y, cx, cy;
    DWORD style;
    std::string text;
};

bool operator==(const Item& a, const Item& b)
{
    return lstrcmpiA(a.className.c_str(), b.className.c_str()) == 0 && a.id == b.id && a.x == b.x && a.y == b.y &&
           a.cx == b.cx && a.cy == b.cy && a.style == b.style && a.text == b.text;
}

std::ostream& operator<<(std::ostream& out, const Item& item)
{
    return out << item.className << " " << item.id << " " << item.x << "," << item.y << " "
               << item.cx << "x" << item.cy << " style 0x" << std::hex << item.style << std::dec
               << " \"" << item.text << "\"";
}

// The predefined classes by the ordinal that a template may give them.
std::string ClassName(const std::string& name)
{
    const struct {
        const char* ordinal;
        const char* name;
    } atoms[] = {{"#128", "Button"}, {"#129", "Edit"},      {"#130", "Static"},
                 {"#131", "ListBox"}, {"#132", "ScrollBar"}, {"#133", "ComboBox"}};
    for (const auto& atom : atoms) {
        if (name == atom.ordinal || lstrcmpiA(name.c_str(), atom.name) == 0)
            return atom.name;
    }
    return name;
}

constexpr DWORD Child = WS_CHILD | WS_VISIBLE;
constexpr DWORD Label = Child | SS_LEFT | WS_GROUP;
constexpr DWORD TextEdit = Child | ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP;
constexpr DWORD NumberEdit = Child | ES_LEFT | ES_NUMBER | WS_BORDER | WS_TABSTOP;
constexpr DWORD Spin = Child | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY |
                       UDS_ARROWKEYS | UDS_NOTHOUSANDS;
constexpr DWORD DropDown = Child | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD Push = Child | BS_PUSHBUTTON | WS_TABSTOP;

}  // namespace

TEST(RecordEditorTemplate, HeaderAndControlsInTabOrder)
{
    HMODULE module = LoadLibraryExA((TestProgramFolder() + "KORVELT.EXE").c_str(), nullptr,
                                    LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(IDD_RECORD_EDITOR), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    TemplateReader read(LockResource(LoadResource(module, found)));

    const DWORD style = read.Dword();
    EXPECT_EQ(style, DWORD{DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU});
    EXPECT_EQ(read.Dword(), 0u);  // extended style
    const int count = read.Word();
    const short x = read.Short(), y = read.Short(), cx = read.Short(), cy = read.Short();
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(cx, 312);
    EXPECT_EQ(cy, 208);
    EXPECT_EQ(read.NameOrOrdinal(), "");  // no menu
    EXPECT_EQ(read.NameOrOrdinal(), "");  // the dialog class
    EXPECT_EQ(read.NameOrOrdinal(), "データ編集");
    EXPECT_EQ(read.Word(), 11);
    EXPECT_EQ(read.NameOrOrdinal(), "ＭＳ ゴシック");

    std::vector<Item> items;
    for (int i = 0; i < count; ++i) {
        read.AlignToDword();
        Item item;
        item.style = read.Dword();
        EXPECT_EQ(read.Dword(), 0u) << i;  // extended style
        item.x = read.Short();
        item.y = read.Short();
        item.cx = read.Short();
        item.cy = read.Short();
        item.id = static_cast<short>(read.Word());
        item.className = ClassName(read.NameOrOrdinal());
        item.text = read.NameOrOrdinal();
        const WORD extra = read.Word();
        EXPECT_EQ(extra, 0) << i;
        items.push_back(item);
    }

    const Item expected[] = {
        {"Static", IDC_STATIC, 5, 4, 18, 8, Label, "ﾀｲﾄﾙ"},
        {"Edit", IDC_EDIT_TITLE1, 25, 4, 182, 12, TextEdit, ""},
        {"Edit", IDC_EDIT_TITLE2, 25, 16, 182, 12, TextEdit, ""},
        {"Static", IDC_STATIC, 5, 33, 18, 8, Label, "内容"},
        {"Edit", IDC_EDIT_CONTENTS1, 25, 33, 182, 12, TextEdit, ""},
        {"Edit", IDC_EDIT_CONTENTS2, 25, 45, 182, 12, TextEdit, ""},
        {"Edit", IDC_EDIT_CONTENTS3, 25, 57, 182, 12, TextEdit, ""},
        {"Edit", IDC_EDIT_CONTENTS4, 25, 69, 182, 12, TextEdit, ""},
        {"Edit", IDC_EDIT_CONTENTS5, 25, 81, 182, 12, TextEdit, ""},
        {"Edit", IDC_EDIT_CONTENTS6, 25, 93, 182, 12, TextEdit, ""},
        {"Edit", IDC_EDIT_CONTENTS7, 25, 105, 182, 12, TextEdit, ""},
        {"Edit", IDC_EDIT_CONTENTS8, 25, 117, 182, 12, TextEdit, ""},
        {"Static", IDC_STATIC, 212, 4, 18, 8, Label, "分類"},
        {"ListBox", IDC_EDIT_CATEGORY, 231, 4, 78, 82,
         Child | LBS_SORT | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL |
             WS_TABSTOP,
         ""},
        {"Static", IDC_STATIC, 5, 137, 26, 8, Label, "時間数"},
        {"Edit", IDC_EDIT_HOURS, 32, 135, 27, 12, NumberEdit, ""},
        {"msctls_updown32", IDC_SPIN_HOURS, 58, 135, 6, 12, Spin, ""},
        {"Static", IDC_STATIC, 5, 149, 26, 8, Label, "制作年"},
        {"Edit", IDC_EDIT_YEAR, 32, 147, 27, 12, NumberEdit, ""},
        {"msctls_updown32", IDC_SPIN_YEAR, 59, 147, 6, 12, Spin, ""},
        {"Static", IDC_STATIC, 85, 137, 42, 8, Label, "記録ﾌｫｰﾏｯﾄ"},
        {"ComboBox", IDC_EDIT_FORMAT, 128, 135, 78, 68, DropDown, ""},
        {"Static", IDC_STATIC, 85, 149, 42, 8, Label, "ソース"},
        {"ComboBox", IDC_EDIT_SOURCE, 128, 147, 78, 68, DropDown, ""},
        {"Button", IDC_EDIT_PREVIOUS, 183, 191, 41, 14, Push, "≪前へ(&P)"},
        {"Button", IDC_EDIT_NEXT, 224, 191, 41, 14, Push, "次へ(&N)≫"},
        {"Button", IDCANCEL, 268, 191, 41, 14, Push, "閉じる(&C)"},
    };
    ASSERT_EQ(items.size(), std::size(expected));
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(items[i], expected[i]) << "control " << i;
    FreeLibrary(module);
}
