#!/usr/bin/env bash
# Start-up to a shown main frame: the program against a minimal Qt Widgets
# program (a maximised main window with a menu bar), each started RUNS
# times under one virtual X server. A start ends when its main window is
# viewable. Prints both medians in milliseconds and their ratio.
#
#     bench/startup_ratio.sh [path/to/tavel]
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/run/tavel}")
runs=${RUNS:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

. bench/minimal_qt_program.sh
build_minimal_qt_program "$work"

cat > "$work/measure.sh" <<'EOF'
#!/usr/bin/env bash
# $1 title, then the command; prints the milliseconds to a viewable window.
# A start that ends before its window shows (a display connection refused
# under load, say) is reported with its output and tried again, up to three
# times, rather than waited on for ever.
title=$1; shift
log=$(mktemp)
for attempt in 1 2 3; do
    start=$(date +%s%N)
    "$@" >"$log" 2>&1 &
    pid=$!
    until xwininfo -name "$title" 2>/dev/null | grep -q IsViewable; do
        if ! kill -0 $pid 2>/dev/null; then
            wait $pid; status=$?
            echo "start $attempt of $title ended with status $status before its window showed:" >&2
            tail -n 5 "$log" >&2
            continue 2
        fi
        sleep 0.002
    done
    end=$(date +%s%N)
    kill $pid; wait $pid 2>/dev/null || true
    rm -f "$log"
    echo $(( (end - start) / 1000000 ))
    exit 0
done
rm -f "$log"
exit 1
EOF
chmod +x "$work/measure.sh"

cat > "$work/all.sh" <<EOF
#!/usr/bin/env bash
export TAVEL_HOME="$work/program" XDG_CONFIG_HOME="$work/config"
median() { sort -n | awk '{a[NR]=\$1} END {print a[int((NR+1)/2)]}'; }
# One start of each first: the program fills its program folder once.
"$work/measure.sh" Tavelle "$program" >/dev/null
"$work/measure.sh" Minimal "$work/minimal" >/dev/null
for i in \$(seq $runs); do "$work/measure.sh" Tavelle "$program"; done | median > "$work/tavel.ms"
for i in \$(seq $runs); do "$work/measure.sh" Minimal "$work/minimal"; done | median > "$work/minimal.ms"
EOF
chmod +x "$work/all.sh"
xvfb-run -a -s '-screen 0 1280x1024x24' "$work/all.sh"
tavel=$(cat "$work/tavel.ms")
minimal=$(cat "$work/minimal.ms")
echo "program start-up (median of $runs): $tavel ms"
echo "minimal Qt Widgets program (median of $runs): $minimal ms"
awk -v a="$tavel" -v b="$minimal" 'BEGIN {printf "ratio: %.2f\n", a / b}'
