# The Wine environment of the project: a Japanese locale (ANSI code page 932),
# a 32-bit prefix template with fonts and font substitutes, and helpers to
# run a program in a prefix. Sourced after common.sh.

KORVELT_LOCALE_DIR=$KORVELT_BUILD/locale
KORVELT_WINE_TEMPLATE=$KORVELT_BUILD/wine/template
# Bump when the template's set-up changes, so existing templates are remade.
KORVELT_TEMPLATE_VERSION=4

# Wine picks its ANSI code page from the locale: without a real ja_JP.UTF-8
# it falls back to 1252 and every Japanese text becomes "?".
wine_make_locale() {
    [ -d "$KORVELT_LOCALE_DIR/ja_JP.UTF-8" ] && return 0
    mkdir -p "$KORVELT_LOCALE_DIR"
    localedef -i ja_JP -f UTF-8 "$KORVELT_LOCALE_DIR/ja_JP.UTF-8" 2>/dev/null ||
        [ -d "$KORVELT_LOCALE_DIR/ja_JP.UTF-8" ]
}

wine_environment() {
    export LOCPATH=$KORVELT_LOCALE_DIR
    export LANG=ja_JP.UTF-8
    unset LC_ALL
    export WINEARCH=win32
    export WINEDEBUG=${WINEDEBUG:--all}
    # No Mono or Gecko installer prompts in a headless prefix.
    export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
}

# Imports a registry file written in UTF-8 into the prefix in WINEPREFIX.
wine_import_registry() {
    local reg=$1 utf16
    utf16=$(mktemp --suffix=.reg)
    { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$reg"; } >"$utf16"
    wine regedit /S "$(winepath -w "$utf16")" >/dev/null 2>&1
    rm -f "$utf16"
}

# A fresh 32-bit prefix with our fonts and settings, made once per build tree.
wine_make_template() {
    local stamp=$KORVELT_WINE_TEMPLATE/.korvelt-template
    if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$KORVELT_TEMPLATE_VERSION" ]; then
        return 0
    fi
    note "making the Wine prefix template (once)"
    rm -rf "$KORVELT_WINE_TEMPLATE"
    mkdir -p "$(dirname "$KORVELT_WINE_TEMPLATE")"
    (
        export WINEPREFIX=$KORVELT_WINE_TEMPLATE
        wineserver -p0 </dev/null >/dev/null 2>&1 || true
        wineboot -i </dev/null >/dev/null 2>&1
        # Debian's Wine does not look in its own font folder; the raster
        # jvgasys.fon has no kanji and would be taken for "System".
        local fonts=$WINEPREFIX/drive_c/windows/Fonts
        mkdir -p "$fonts"
        local font
        for font in /usr/share/wine/fonts/*; do
            [ "$(basename "$font")" = jvgasys.fon ] || cp -L "$font" "$fonts/"
        done
        wine_import_registry "$KORVELT_ROOT/scripts/lib/wine-prefix.reg"
        wineserver -w
    )
    echo "$KORVELT_TEMPLATE_VERSION" >"$stamp"
}

# Copies the template into a new prefix folder and prints its path.
wine_fresh_prefix() {
    local prefix
    mkdir -p "$KORVELT_BUILD/prefixes"
    prefix=$(mktemp -d "$KORVELT_BUILD/prefixes/p.XXXXXX")
    cp -a "$KORVELT_WINE_TEMPLATE/." "$prefix/"
    printf '%s\n' "$prefix"
}
