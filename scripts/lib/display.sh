# A headless X display for Wine: Xvfb on a free display number, started and
# stopped by the scripts that need it, of 1280 x 1024 unless KORVELT_SCREEN
# gives another size (WIDTHxHEIGHTxDEPTH).
KORVELT_XVFB_PID=

display_start() {
    if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
        return 0  # a display is there already: use it
    fi
    local fdfile
    fdfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${KORVELT_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$fdfile" </dev/null >/dev/null 2>&1 &
    KORVELT_XVFB_PID=$!
    local i
    for i in $(seq 100); do
        [ -s "$fdfile" ] && break
        sleep 0.05
    done
    export DISPLAY=:$(tr -d '\n' <"$fdfile")
    rm -f "$fdfile"
}

display_stop() {
    if [ -n "$KORVELT_XVFB_PID" ]; then
        kill "$KORVELT_XVFB_PID" 2>/dev/null || true
        wait "$KORVELT_XVFB_PID" 2>/dev/null || true
        KORVELT_XVFB_PID=
    fi
}
