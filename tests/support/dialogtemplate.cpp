// ReadDialogTemplate.
#include "support/dialogtemplate.h"

#include <cctype>
#include <cstring>

#include "support/scratch.h"

namespace {

// Reads a dialog resource from front to back into plain structs that tests can compare, print and
// search for access keys. ReadDialogTemplate drives a TemplateReader, whose reads each move one
// shared cursor, so fields must be read in their stored order: one wrong size shifts everything
// after it. Texts become code page 932 on the way.
class TemplateReader {
public:
    explicit TemplateReader(const BYTE* data) : at_(data), start_(data) {}
    WORD Word()
    {
        WORD value;
        memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    DWORD Dword()
    {
        DWORD value;
        memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    // The cast brings the sign back: a stored 0xFFFF becomes -1, as for the ID of a static item.
    short Short() { return static_cast<short>(Word()); }
    std::string Text()
    {
        std::wstring wide;
        for (WORD w = Word(); w != 0; w = Word())
            wide.push_back(static_cast<wchar_t>(w));
        char narrow[512] = {};
        WideCharToMultiByte(932, 0, wide.c_str(), -1, narrow, sizeof narrow, nullptr, nullptr);
        return narrow;
    }
    // A string, or 0xFFFF and an ordinal, given as "#n".
    std::string NameOrOrdinal()
    {
        // Looks at the first word without moving the cursor, because for a string it is already
        // the first character, which Text must still read.
        WORD first;
        memcpy(&first, at_, sizeof first);
        if (first != 0xFFFF)
            return Text();
        // Steps over the 0xFFFF marker; the next word is the ordinal.
        Word();
        return "#" + std::to_string(Word());
    }
    void Skip(size_t bytes) { at_ += bytes; }
    // Rounds the offset from the template's start, not the address, up to a multiple of 4: 26
    // becomes 28, and 28 stays.
    void AlignDword() { at_ = start_ + ((at_ - start_ + 3) & ~3); }

private:
    const BYTE* at_;
    const BYTE* start_;
};

// The predefined classes a template may give by ordinal.
std::string ClassName(const std::string& stored)
{
    // NameOrOrdinal gives a stored 0xFFFF, 0x0080 as "#128", which becomes "Button" here. Names
    // and other ordinals pass unchanged.
    const struct {
        const char* ordinal;
        const char* name;
    } atoms[] = {{"#128", "Button"}, {"#129", "Edit"},      {"#130", "Static"},
                 {"#131", "ListBox"}, {"#132", "ScrollBar"}, {"#133", "ComboBox"}};
    for (const auto& atom : atoms) {
        if (stored == atom.ordinal)
            return atom.name;
    }
    return stored;
}

}  // namespace

bool operator==(const DialogItem& a, const DialogItem& b)
{
    return a.style == b.style && a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy &&
           a.id == b.id && lstrcmpiA(a.windowClass.c_str(), b.windowClass.c_str()) == 0 &&
           a.text == b.text;
}

std::ostream& operator<<(std::ostream& out, const DialogItem& item)
{
    return out << item.windowClass << " " << item.id << " " << item.x << "," << item.y << " "
               << item.cx << "x" << item.cy << " style 0x" << std::hex << item.style << std::dec
               << " \"" << item.text << "\"";
}

DialogTemplate ReadDialogTemplate(HMODULE module, int id)
{
    DialogTemplate dialog = {};
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), RT_DIALOG);
    if (resource == nullptr)
        return dialog;
    dialog.found = true;
    // The resource memory belongs to the module and is not freed here. The result holds copies, so
    // it outlives the module.
    TemplateReader read(static_cast<const BYTE*>(LockResource(LoadResource(module, resource))));
    dialog.style = read.Dword();
    dialog.exStyle = read.Dword();
    const WORD count = read.Word();
    dialog.x = read.Short();
    dialog.y = read.Short();
    dialog.cx = read.Short();
    dialog.cy = read.Short();
    dialog.menu = read.NameOrOrdinal();
    dialog.windowClass = read.NameOrOrdinal();
    dialog.caption = read.Text();
    // The font fields are stored only with this style; reading them without it would eat into the
    // first item.
    if (dialog.style & DS_SETFONT) {
        dialog.pointSize = read.Word();
        dialog.face = read.Text();
    }
    for (WORD i = 0; i < count; ++i) {
        // The texts before an item may end on any word, but the item itself starts on a DWORD
        // boundary.
        read.AlignDword();
        DialogItem item;
        item.style = read.Dword();
        // This list and itemCreationData run parallel to items: the same index means the same
        // item.
        dialog.itemExStyles.push_back(read.Dword());
        item.x = read.Short();
        item.y = read.Short();
        item.cx = read.Short();
        item.cy = read.Short();
        item.id = read.Short();
        item.windowClass = ClassName(read.NameOrOrdinal());
        item.text = read.NameOrOrdinal();
        const WORD extra = read.Word();
        read.Skip(extra);
        dialog.itemCreationData.push_back(extra);
        dialog.items.push_back(item);
    }
    return dialog;
}

std::string AccessKeys(const DialogTemplate& dialog)
{
    // '&' is never the trail byte of a kanji.
    std::string letters;
    for (const DialogItem& item : dialog.items) {
        const std::string& text = item.text;
        for (size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != '&')
                continue;
            if (text[i + 1] != '&')
                letters += static_cast<char>(toupper(static_cast<unsigned char>(text[i + 1])));
            // Skips the character after the '&' too, so the second half of "&&" does not start a
            // new key: "&A&&B" gives only "A".
            ++i;
        }
    }
    return letters;
}

HMODULE LoadProgramResources()
{
    // Null if the file cannot be loaded. Check for that first, since ReadDialogTemplate takes null
    // as the test program itself.
    return LoadLibraryExA((TestProgramFolder() + "KORVELT.EXE").c_str(), nullptr,
                          LOAD_LIBRARY_AS_DATAFILE);
}
