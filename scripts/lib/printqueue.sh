# shellcheck shell=bash
# Real print queues for tests: a private CUPS scheduler per test run, with
# cups-pdf queues whose PDFs the tests read back (pdftotext -bbox).
#
# Each run gets its own cupsd listening only on a Unix socket in its own
# state directory, so concurrent runs (other worktrees, other Wine prefixes)
# never see each other's queues or jobs and never stop each other's daemon.
# The system cupsd, if any, is left alone.
#
#   source scripts/lib/printqueue.sh
#   printqueue_start                 # exports the PRINTQUEUE_* variables,
#                                    # CUPS_SERVER, PRINTER and LPDEST
#   wine app.exe ...                 # prints to "$PRINTQUEUE_A4" by default
#   pdf=$(printqueue_wait_pdf "$PRINTQUEUE_A4")
#   printqueue_without_printers wine app.exe ...   # Wine sees no printer
#   printqueue_stop
#
# Wine (8.0) re-reads the CUPS destinations at every process start
# (registered as port "CUPS:<queue>", vanished ones are deleted) and makes
# the CUPS default destination the Windows default printer; libcups takes
# that from LPDEST, then PRINTER, then lpoptions, then the server default.
#
# Needs root for cupsd, lpadmin and /etc/cups/cups-pdf-<queue>.conf; a
# non-root user gets those steps through sudo.
#
# Settings (optional, before printqueue_start):
#   PRINTQUEUE_RUN_ID   names this run's queues and directories
#                       (default: derived from the shell's pid)
#   PRINTQUEUE_BASE     where the state directory goes (default: $TMPDIR or /tmp)
#   PRINTQUEUE_TIMEOUT  default seconds printqueue_wait_pdf waits (default 60)

_PQ_STOCK_PPD=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
# A4 with printable area inset 12pt left/right and 24pt top/bottom, which is
# 50 and 100 device pixels at 300 dpi (PHYSICALOFFSETX/Y under Wine).
_PQ_OFFSET_AREA='12 24 583 818'
# A 600-dpi queue: Wine asks the PPD for the resolution its default device
# mode names (300 dpi) and takes the PPD's default only where the PPD does not
# offer that one, so this PPD offers 600 dpi alone.
_PQ_FINE_RESOLUTION=600dpi

_pq_root() {
    if [ "$(id -u)" = 0 ]; then "$@"; else sudo -- "$@"; fi
}

# lpadmin with this run's server; drops the "drivers are deprecated" notice.
_pq_lpadmin() {
    local err rc
    err=$(_pq_root env CUPS_SERVER="$PRINTQUEUE_SOCKET" lpadmin "$@" 2>&1 >/dev/null)
    rc=$?
    err=$(printf '%s\n' "$err" | grep -v -i 'deprecated' || true)
    [ -n "$err" ] && printf 'printqueue: lpadmin %s: %s\n' "$*" "$err" >&2
    return $rc
}

_pq_lpstat() {
    LANG=C LC_ALL=C CUPS_SERVER="$PRINTQUEUE_SOCKET" lpstat "$@"
}

_pq_answers() {
    _pq_lpstat -r 2>/dev/null | grep -q '^scheduler is running'
}

_pq_cupsd_pid() {
    local pid
    pid=$(cat "$PRINTQUEUE_DIR/state/cupsd.pid" 2>/dev/null) || return 1
    [ -n "$pid" ] && [ -d "/proc/$pid" ] || return 1
    echo "$pid"
}

_pq_names() {
    local id
    id=${PRINTQUEUE_RUN_ID:-$(printf '%x%04x' $$ $((RANDOM)))}
    # Queue names end up in DEVMODE.dmDeviceName (32 chars): keep them short.
    id=$(printf '%s' "$id" | tr -c 'A-Za-z0-9_' '_' | cut -c1-20)
    export PRINTQUEUE_RUN_ID=$id
    export PRINTQUEUE_DIR=${PRINTQUEUE_BASE:-${TMPDIR:-/tmp}}/korvelt-printqueue-$id
    export PRINTQUEUE_SOCKET=$PRINTQUEUE_DIR/cups.sock
    export PRINTQUEUE_A4=kv_${id}_a4
    export PRINTQUEUE_OFFSET=kv_${id}_ofs
    export PRINTQUEUE_600=kv_${id}_600
    export PRINTQUEUE_A4_OUT=$PRINTQUEUE_DIR/out/a4
    export PRINTQUEUE_OFFSET_OUT=$PRINTQUEUE_DIR/out/ofs
    export PRINTQUEUE_600_OUT=$PRINTQUEUE_DIR/out/600
}

_pq_write_root_file() {  # path, content on stdin
    local tmp
    tmp=$(mktemp) || return 1
    cat >"$tmp"
    if ! cmp -s "$tmp" "$1" 2>/dev/null; then
        _pq_root install -m 0644 "$tmp" "$1" || { rm -f "$tmp"; return 1; }
    fi
    rm -f "$tmp"
}

_pq_write_config() {
    local d=$PRINTQUEUE_DIR
    _pq_root install -d -m 0755 "$d" "$d/etc" "$d/cache" "$d/state" || return 1
    # Filters run as group lp and need the spool and temporary directories.
    _pq_root install -d -m 0710 -g lp "$d/spool" || return 1
    _pq_root install -d -m 1770 -g lp "$d/tmp" || return 1
    # The PDFs are written as the job's owner, i.e. the user running Wine;
    # logs and bookkeeping stay readable and writable for that user too.
    _pq_root install -d -m 0755 -o "$(id -u)" -g "$(id -g)" "$d/log" "$d/out" \
        "$PRINTQUEUE_A4_OUT" "$PRINTQUEUE_OFFSET_OUT" "$PRINTQUEUE_600_OUT" || return 1
    _pq_write_root_file "$d/etc/cups-files.conf" <<EOF || return 1
ServerRoot $d/etc
RequestRoot $d/spool
CacheDir $d/cache
StateDir $d/state
TempDir $d/tmp
ServerBin /usr/lib/cups
DataDir /usr/share/cups
ErrorLog $d/log/error_log
AccessLog $d/log/access_log
PageLog $d/log/page_log
Printcap $d/state/printcap
SystemGroup root
FatalErrors config
EOF
    # Unix socket only (no TCP port to collide on); a failing job is aborted
    # rather than stopping the queue, so a wait reports it instead of hanging.
    _pq_write_root_file "$d/etc/cupsd.conf" <<EOF || return 1
Listen $PRINTQUEUE_SOCKET
LogLevel warn
MaxLogSize 0
Browsing Off
WebInterface No
ErrorPolicy abort-job
PreserveJobHistory Yes
<Location />
  Order allow,deny
  Allow localhost
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess default
  SubscriptionPrivateValues default
  <Limit CUPS-Add-Modify-Printer CUPS-Delete-Printer CUPS-Add-Modify-Class CUPS-Delete-Class CUPS-Set-Default CUPS-Get-Devices>
    Require user @SYSTEM
    Order deny,allow
  </Limit>
  <Limit Create-Job Print-Job Print-URI Validate-Job Send-Document Send-URI Cancel-Job Cancel-Jobs Cancel-My-Jobs Close-Job CUPS-Get-Document Hold-Job Release-Job Restart-Job Purge-Jobs Set-Job-Attributes>
    Order deny,allow
  </Limit>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
    if [ ! -s "$d/offset.ppd" ]; then
        sed "s|^\*ImageableArea A4/A4:.*|*ImageableArea A4/A4: \"$_PQ_OFFSET_AREA\"|" \
            "$_PQ_STOCK_PPD" | _pq_write_root_file "$d/offset.ppd" || return 1
        grep -q "^\*ImageableArea A4/A4: \"$_PQ_OFFSET_AREA\"" "$d/offset.ppd" || {
            echo "printqueue: could not derive the offset PPD from $_PQ_STOCK_PPD" >&2
            return 1
        }
    fi
    if [ ! -s "$d/600dpi.ppd" ]; then
        sed -e "s|^\*DefaultResolution:.*|*DefaultResolution: $_PQ_FINE_RESOLUTION|" \
            -e "/^\*Resolution /{/^\*Resolution $_PQ_FINE_RESOLUTION\//!d}" \
            "$_PQ_STOCK_PPD" | _pq_write_root_file "$d/600dpi.ppd" || return 1
        grep -q "^\*DefaultResolution: $_PQ_FINE_RESOLUTION" "$d/600dpi.ppd" || {
            echo "printqueue: could not derive the 600-dpi PPD from $_PQ_STOCK_PPD" >&2
            return 1
        }
    fi
}

# cups-pdf reads /etc/cups/cups-pdf-<queue>.conf for a device URI
# cups-pdf:/<queue>. Files are named job_<id>-<document name>.pdf.
_pq_queue_conf() {  # queue, output dir
    _pq_write_root_file "/etc/cups/cups-pdf-$1.conf" <<EOF
Out $2
AnonDirName $2
Log $PRINTQUEUE_DIR/log
Label 1
TitlePref 1
UserUMask 0022
AnonUMask 0022
EOF
}

_pq_queue() {  # queue, ppd, output dir
    _pq_queue_conf "$1" "$3" || return 1
    if ! _pq_lpstat -v "$1" >/dev/null 2>&1; then
        _pq_lpadmin -p "$1" -E -v "cups-pdf:/$1" -P "$2" -o printer-error-policy=abort-job || return 1
    fi
}

printqueue_start() {
    if ! command -v cupsd >/dev/null || ! command -v lpadmin >/dev/null \
        || [ ! -e /usr/lib/cups/backend/cups-pdf ] || [ ! -r "$_PQ_STOCK_PPD" ]; then
        echo "printqueue: needs cups, cups-client and printer-driver-cups-pdf" >&2
        return 1
    fi
    _pq_names
    export CUPS_SERVER=$PRINTQUEUE_SOCKET
    if ! _pq_cupsd_pid >/dev/null || ! _pq_answers; then
        _pq_write_config || return 1
        _pq_root cupsd -c "$PRINTQUEUE_DIR/etc/cupsd.conf" \
            -s "$PRINTQUEUE_DIR/etc/cups-files.conf" \
            >>"$PRINTQUEUE_DIR/log/cupsd.out" 2>&1 </dev/null || {
            echo "printqueue: cupsd failed to start, see $PRINTQUEUE_DIR/log" >&2
            return 1
        }
        for _ in $(seq 200); do
            _pq_answers && break
            sleep 0.05
        done
        _pq_answers || { echo "printqueue: cupsd does not answer on $PRINTQUEUE_SOCKET" >&2; return 1; }
    fi
    _pq_queue "$PRINTQUEUE_A4" "$_PQ_STOCK_PPD" "$PRINTQUEUE_A4_OUT" || return 1
    _pq_queue "$PRINTQUEUE_OFFSET" "$PRINTQUEUE_DIR/offset.ppd" "$PRINTQUEUE_OFFSET_OUT" || return 1
    _pq_queue "$PRINTQUEUE_600" "$PRINTQUEUE_DIR/600dpi.ppd" "$PRINTQUEUE_600_OUT" || return 1
    if ! _pq_lpstat -d 2>/dev/null | grep -q ": $PRINTQUEUE_A4\$"; then
        _pq_lpadmin -d "$PRINTQUEUE_A4" || return 1
    fi
    printqueue_use "$PRINTQUEUE_A4"
}

# Makes QUEUE the default printer of the Wine processes started afterwards
# (LPDEST beats PRINTER, lpoptions and the server default in libcups).
printqueue_use() {
    export LPDEST=$1 PRINTER=$1
}

# Runs a command (e.g. wine app.exe) for which no printer exists at all; the
# scheduler keeps running for the other processes.
# Wine deletes the prefix's printers for the duration; the next normal Wine
# process registers them again, so do not overlap it with printing processes
# in the same prefix.
printqueue_without_printers() {
    env -u LPDEST -u PRINTER CUPS_SERVER="$PRINTQUEUE_DIR/no-such-scheduler" "$@"
}

# A slow print server in front of this run's scheduler
# (scripts/lib/slow-print-server): every connection is held SECONDS, and then
# until the file RELEASE exists when one is given, before it reaches the
# scheduler. Programs whose CUPS_SERVER is PRINTQUEUE_SLOW_SOCKET find their
# printers that late.
#   printqueue_slow_start SECONDS [RELEASE]
#   CUPS_SERVER=$PRINTQUEUE_SLOW_SOCKET wine app.exe ...
#   printqueue_slow_stop
printqueue_slow_start() {
    local seconds=$1 release=${2:-} log
    PRINTQUEUE_SLOW_DIR=$(mktemp -d) || return 1
    export PRINTQUEUE_SLOW_SOCKET=$PRINTQUEUE_SLOW_DIR/slow.sock
    log=$PRINTQUEUE_SLOW_DIR/server.log
    python3 "$(dirname "${BASH_SOURCE[0]}")/slow-print-server" "$PRINTQUEUE_SLOW_SOCKET" \
        "$PRINTQUEUE_SOCKET" "$seconds" ${release:+"$release"} >"$log" 2>&1 </dev/null &
    PRINTQUEUE_SLOW_PID=$!
    for _ in $(seq 200); do
        grep -q '^ready' "$log" 2>/dev/null && return 0
        kill -0 "$PRINTQUEUE_SLOW_PID" 2>/dev/null || break
        sleep 0.05
    done
    echo "printqueue: the slow print server did not start:" >&2
    cat "$log" >&2
    printqueue_slow_stop
    return 1
}

printqueue_slow_stop() {
    if [ -n "${PRINTQUEUE_SLOW_PID:-}" ]; then
        kill "$PRINTQUEUE_SLOW_PID" 2>/dev/null || true
        wait "$PRINTQUEUE_SLOW_PID" 2>/dev/null || true
        PRINTQUEUE_SLOW_PID=
    fi
    [ -z "${PRINTQUEUE_SLOW_DIR:-}" ] || rm -rf -- "$PRINTQUEUE_SLOW_DIR"
    PRINTQUEUE_SLOW_DIR=
    unset PRINTQUEUE_SLOW_SOCKET
    return 0
}

# Ids of the queue's finished jobs above $2, ascending.
_pq_done_after() {
    _pq_lpstat -W completed -o "$1" 2>/dev/null | awk -v q="$1" -v s="$2" '
        index($1, q "-") == 1 { n = substr($1, length(q) + 2) + 0; if (n > s) print n }' | sort -n
}

# printqueue_wait_pdf QUEUE [COUNT [TIMEOUT]]
# Waits until COUNT more jobs of QUEUE have finished since the previous call
# (or since the start) and nothing is pending on it, then prints their PDF
# paths, oldest first. A PDF that exists is not necessarily finished:
# Ghostscript writes it in place, so only a finished job's file is used.
# Job ids are shared by both queues of the run.
printqueue_wait_pdf() {
    local q=$1 count=${2:-1} timeout=${3:-${PRINTQUEUE_TIMEOUT:-60}}
    local seen_file=$PRINTQUEUE_DIR/out/.seen-$q seen ids out id f rc=0
    if [ -z "$q" ] || [ -z "$PRINTQUEUE_DIR" ]; then
        echo "printqueue_wait_pdf: no queue (printqueue_start first)" >&2
        return 2
    fi
    case $q in
        "$PRINTQUEUE_A4") out=$PRINTQUEUE_A4_OUT ;;
        "$PRINTQUEUE_OFFSET") out=$PRINTQUEUE_OFFSET_OUT ;;
        "$PRINTQUEUE_600") out=$PRINTQUEUE_600_OUT ;;
        *) echo "printqueue_wait_pdf: unknown queue $q" >&2; return 2 ;;
    esac
    seen=$(cat "$seen_file" 2>/dev/null || echo 0)
    local deadline=$((SECONDS + timeout))
    while :; do
        ids=$(_pq_done_after "$q" "$seen")
        if [ "$(printf '%s' "$ids" | grep -c .)" -ge "$count" ] \
            && [ -z "$(_pq_lpstat -o "$q" 2>/dev/null)" ]; then
            break
        fi
        if [ "$SECONDS" -ge "$deadline" ]; then
            {
                echo "printqueue_wait_pdf: $q: $count job(s) after #$seen not finished in ${timeout}s"
                _pq_lpstat -W all -o "$q"
                tail -n 5 "$PRINTQUEUE_DIR/log/cups-pdf-${q}_log" 2>/dev/null
            } >&2
            return 1
        fi
        sleep 0.05
    done
    for id in $ids; do
        echo "$id" >"$seen_file"
        f=$(find "$out" -maxdepth 1 -name "job_${id}-*.pdf" | head -n 1)
        if [ -n "$f" ]; then
            echo "$f"
        else
            echo "printqueue_wait_pdf: $q job $id finished without a PDF (aborted?)" >&2
            tail -n 5 "$PRINTQUEUE_DIR/log/cups-pdf-${q}_log" 2>/dev/null >&2
            rc=1
        fi
    done
    return $rc
}

# Whether process PID has ended. The daemon's parent is init, which may take
# a second or two to reap it: a zombie has ended too.
_pq_ended() {
    local state
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null) || return 0
    [ "${state%% *}" = Z ]
}

# Stops this run's scheduler and removes its queues, configuration and PDFs.
printqueue_stop() {
    if [ -z "${PRINTQUEUE_DIR:-}" ]; then
        [ -n "${PRINTQUEUE_RUN_ID:-}" ] || return 0
        _pq_names
    fi
    local pid
    if pid=$(_pq_cupsd_pid); then
        _pq_root kill "$pid" 2>/dev/null
        for _ in $(seq 100); do
            _pq_ended "$pid" && break
            sleep 0.05
        done
    fi
    _pq_root rm -f "/etc/cups/cups-pdf-$PRINTQUEUE_A4.conf" "/etc/cups/cups-pdf-$PRINTQUEUE_OFFSET.conf" \
        "/etc/cups/cups-pdf-$PRINTQUEUE_600.conf"
    case $PRINTQUEUE_DIR in
        */korvelt-printqueue-?*) _pq_root rm -rf -- "$PRINTQUEUE_DIR" ;;
    esac
    [ "$CUPS_SERVER" = "$PRINTQUEUE_SOCKET" ] && unset CUPS_SERVER
    case ${LPDEST:-} in
        "$PRINTQUEUE_A4" | "$PRINTQUEUE_OFFSET" | "$PRINTQUEUE_600") unset LPDEST PRINTER ;;
    esac
    return 0
}
