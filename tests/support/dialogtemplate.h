// Dialog templates (DLGTEMPLATE, not the EX form) read back out of a module,
// header and items in template order, so tests can compare every style,
// rectangle, ID, class and text with what the dialog should be.
#pragma once

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

struct DialogItem {
    DWORD style;
    short x, y, cx, cy;
    int id;                   // -1 for IDC_STATIC
    std::string windowClass;  // predefined classes by name ("Button", "Edit", ...)
    std::string text;         // code page 932; an ordinal (an icon) as "#n"
};

// Classes compare without regard to letter case, as the window manager does.
bool operator==(const DialogItem& a, const DialogItem& b);
std::ostream& operator<<(std::ostream& out, const DialogItem& item);

struct DialogTemplate {
    bool found;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy;
    std::string menu;         // "" for none
    std::string windowClass;  // "" for the standard dialog class
    std::string caption;
    WORD pointSize;           // with DS_SETFONT
    std::string face;
    std::vector<DialogItem> items;
    std::vector<DWORD> itemExStyles;
    std::vector<WORD> itemCreationData;  // bytes of creation data per item
};

// Template `id` of the module (null: the test program itself).
DialogTemplate ReadDialogTemplate(HMODULE module, int id);

// The access key letters of the template's items, upper case, in template
// order ("&&" is a plain ampersand).
std::string AccessKeys(const DialogTemplate& dialog);

// KORVELT.EXE beside the test program, loaded as data for its resources.
HMODULE LoadProgramResources();
