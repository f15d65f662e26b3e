# The real KORVELT.EXE with sample data, for pictures of its windows: a fresh
# Wine prefix on an Xvfb display of its own, the program installed into
# C:\KORVELT with a few sample tapes, two sheet layouts and a wide window.
# Sourced after common.sh, wine.sh and display.sh.

SHOWCASE_PROGRAM=

showcase_start() {
    "$KORVELT_ROOT/scripts/build"
    wine_make_locale
    wine_environment
    unset DISPLAY
    display_start
    wine_make_template
    SHOWCASE_PREFIX=$(wine_fresh_prefix)
    export WINEPREFIX=$SHOWCASE_PREFIX
    trap showcase_stop EXIT
    SHOWCASE_INSTALL=$WINEPREFIX/drive_c/KORVELT
    mkdir -p "$SHOWCASE_INSTALL"
    cp "$KORVELT_ROOT/dist/KORVELT.EXE" "$KORVELT_ROOT/dist/Tovin.dll" "$SHOWCASE_INSTALL/"
    showcase_sample_catalogue "$SHOWCASE_INSTALL/KORVELT.DAT"
    showcase_sample_settings
}

showcase_stop() {
    wineserver -k 2>/dev/null || true
    display_stop
    [ -n "${SHOWCASE_PREFIX:-}" ] && rm -rf "$SHOWCASE_PREFIX"
    SHOWCASE_PREFIX=
}

# The sample catalogue, stored as the program stores it: 616-byte records,
# every byte XORed with the data file's key.
showcase_sample_catalogue() {
    local key
    key=$(sed -n 's/.*ScrambleKey = \(0x[0-9A-Fa-f]*\).*/\1/p' "$KORVELT_ROOT/catalogue/datafilecodec.h")
    python3 - "$1" "$key" <<'PY'
import struct, sys
path, key = sys.argv[1], int(sys.argv[2], 16)
tapes = [
    ("となりの森の物語", "劇場公開版", 3, 1, ["本編", "特典映像：予告編", "ﾒｲｷﾝｸﾞ"]),
    ("世界の車窓から", "欧州編 第1集", 2, 2, ["ｽｲｽ 氷河特急", "ｵｰｽﾄﾘｱ ｳｨｰﾝ", "ﾁｪｺ ﾌﾟﾗﾊ"]),
    ("全日本ﾏﾗｿﾝ 2025", "決勝", 1, 2, ["男子の部", "女子の部"]),
    ("NHK交響楽団 定期公演", "第2000回", 6, 0, ["ﾍﾞｰﾄｰﾍﾞﾝ 交響曲第9番", "ｱﾝｺｰﾙ"]),
    ("刑事ﾄﾞﾗﾏ 最終回", "", 4, 2, ["前編", "後編", "ｽﾍﾟｼｬﾙ対談"]),
]
def field(text, width):
    data = text.encode("cp932")
    assert len(data) < width
    return data + b"\0" * (width - len(data))
with open(path, "wb") as f:
    for title1, title2, category, source, contents in tapes:
        lines = contents + [""] * (8 - len(contents))
        record = field(title1, 43) + field(title2, 43) + b"".join(field(l, 65) for l in lines)
        record += struct.pack("<BBBBhhH", category, source, 0, 0, 2025, 2, 0)
        assert len(record) == 616
        f.write(bytes(b ^ key for b in record))
PY
}

# A window wide enough for every column, and three sheet layouts (eleven
# bytes of millimetres each), the third for six tapes with its grid of sets
# (two across, three down, 97 and 95 mm apart), each marked as ruler
# millimetres, as the program stores them.
showcase_sample_settings() {
    local reg
    reg=$(mktemp --suffix=.reg)
    cat >"$reg" <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Vantrel\KORVELT\Window]
"Size"=hex:00,00,00,00,00,00,00,00,e8,03,00,00,90,01,00,00
"ListHdrWidth"=hex:96,00,64,00,64,00,50,00,50,00,50,00,50,00,50,00,50,00,50,00,50,00

[HKEY_CURRENT_USER\Software\Vantrel\KORVELT\Sheet]
"A4 ﾗﾍﾞﾙ 12面"=hex:0a,0a,40,0a,40,40,0a,70,40,0a,a0
"ｴｰﾜﾝ 28368"=hex:0c,0f,3c,0c,46,3c,50,0f,5a,50,8c
"ﾋﾞﾃﾞｵﾗﾍﾞﾙ 6本"=hex:0c,12,55,0c,22,55,0c,2e,50,0c,5a

[HKEY_CURRENT_USER\Software\Vantrel\KORVELT\SheetGrid]
"ﾋﾞﾃﾞｵﾗﾍﾞﾙ 6本"=hex:02,03,61,5f

[HKEY_CURRENT_USER\Software\Vantrel\KORVELT\SheetScale]
"A4 ﾗﾍﾞﾙ 12面"=hex:01
"ｴｰﾜﾝ 28368"=hex:01
"ﾋﾞﾃﾞｵﾗﾍﾞﾙ 6本"=hex:01
REG
    wine_import_registry "$reg"
    rm -f "$reg"
}

# Starts the program and waits for its main window; prints the window id.
showcase_launch() {
    wine 'C:\KORVELT\KORVELT.EXE' </dev/null >/dev/null 2>&1 &
    SHOWCASE_PROGRAM=$!
    showcase_wait_window '^Pelvaro   KORVELT$'
}

# Waits for a window whose title matches the pattern; prints its id.
showcase_wait_window() {
    local id=
    for _ in $(seq 100); do
        id=$(xdotool search --name "$1" 2>/dev/null | tail -n 1 || true)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || { note "no window named $1"; return 1; }
    sleep 0.8  # let it paint
    printf '%s\n' "$id"
}

# Writes a picture of one window (or of the screen's top-left corner given
# as WIDTHxHEIGHT) to a file.
showcase_capture() {
    mkdir -p "$(dirname "$2")"
    case "$1" in
        *x*) import -window root -crop "$1+0+0" "$2" ;;
        *) import -window "$1" "$2" ;;
    esac
    note "picture: $2"
}

# Ends the program as a user would, through WM_CLOSE.
showcase_close() {
    wine taskkill /IM KORVELT.EXE >/dev/null 2>&1 || true
    [ -n "$SHOWCASE_PROGRAM" ] && wait "$SHOWCASE_PROGRAM" 2>/dev/null || true
    SHOWCASE_PROGRAM=
}
