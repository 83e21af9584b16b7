#!/usr/bin/env bash
# An idle program sleeps: the program's main thread over SECONDS (10) of
# idleness under a virtual X server with a window manager, once with no
# design open (the new design of a start closed) and once with a
# SIDE x SIDE (2000) design file open, after its background work has
# ended. Prints, for each, the main thread's voluntary context switches
# (wake-ups) and its processor time, beside the same figures of a minimal
# Qt Widgets program idle as long, the reference. Another program (xclip)
# owns the clipboard throughout, as one does on a desktop.
#
#     bench/idle_wakeups.sh [path/to/tavel]
#
# The program is the optimised build (build/run/tavel by default); the
# sample design comes from the benchmarks' tavel_sample_design beside it
# in a build with -DTAVEL_BENCH=ON (TAVEL_SAMPLE_DESIGN names another).
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/run/tavel}")
sample=${TAVEL_SAMPLE_DESIGN:-$(dirname "$program")/bench/tavel_sample_design}
seconds=${SECONDS_IDLE:-10}
side=${SIDE:-2000}
work=$(mktemp -d)
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT

[ -x "$sample" ] || { echo "no $sample: build with -DTAVEL_BENCH=ON or set TAVEL_SAMPLE_DESIGN" >&2; exit 1; }

. bench/minimal_qt_program.sh
build_minimal_qt_program "$work"

export TAVEL_HOME="$work/program" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
mkdir -p "$TAVEL_HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
"$sample" "$side" "$work/sample.wxs"

cat > "$work/run.sh" <<EOF
#!/usr/bin/env bash
set -uo pipefail
openbox >/dev/null 2>&1 &
sleep 1
# Another program owns the clipboard, as on a desktop: asking it what it
# holds is a round trip to that program.
echo "held by another program" | xclip -selection clipboard >/dev/null 2>&1
tick=\$(getconf CLK_TCK)

# The main thread's voluntary context switches and processor time (ms).
switches() { awk '/^voluntary_ctxt_switches/ {print \$2}' /proc/\$1/task/\$1/status; }
cpu_ms() { awk -v t=\$tick '{print int((\$14 + \$15) * 1000 / t)}' /proc/\$1/task/\$1/stat; }

# Waits until a window whose name matches \$1 is viewable.
wait_window() {
    for i in \$(seq 600); do
        xdotool search --onlyvisible --name "\$1" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "no window \$1" >&2; return 1
}

# Waits until the main thread's processor time has not grown for 2 s
# (start-up and background work done), at most 120 s.
wait_settled() {
    local last=\$(cpu_ms \$1) now
    for i in \$(seq 60); do
        sleep 2
        now=\$(cpu_ms \$1)
        [ "\$now" -le \$((last + 20)) ] && return 0
        last=\$now
    done
}

# Prints "label switches cpu_ms" over the idle time.
measure() {
    local s0=\$(switches \$2) c0=\$(cpu_ms \$2)
    sleep $seconds
    echo "\$1 \$((\$(switches \$2) - s0)) \$((\$(cpu_ms \$2) - c0))"
}

"$work/minimal" >/dev/null 2>&1 &
pid=\$!
wait_window Minimal && wait_settled \$pid && measure minimal \$pid
kill \$pid; wait \$pid 2>/dev/null

"$program" >"$work/tavel.log" 2>&1 &
pid=\$!
wait_window Tavelle
sleep 2
# Closes the start's new design (Ctrl+F4 closes a design window).
xdotool search --onlyvisible --name Tavelle windowactivate --sync key ctrl+F4 2>/dev/null
wait_settled \$pid && measure no_design \$pid
kill \$pid; wait \$pid 2>/dev/null

"$program" "$work/sample.wxs" >>"$work/tavel.log" 2>&1 &
pid=\$!
wait_window sample
wait_settled \$pid && measure design_${side} \$pid
kill \$pid; wait \$pid 2>/dev/null
exit 0
EOF
chmod +x "$work/run.sh"
xvfb-run -a -s '-screen 0 1280x1024x24' "$work/run.sh" > "$work/figures"

echo "main thread over $seconds s idle: voluntary context switches, processor time"
while read -r label switches cpu; do
    printf '%-16s %6d switches %6d ms\n' "$label" "$switches" "$cpu"
done < "$work/figures"
