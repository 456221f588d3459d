#!/usr/bin/env bash
# Runs every benchmark executable of the build folder given as the first argument, then
# prints the table of every target and its verdict: each benchmark prints one line
# "verdict | met | <target> | <measured>" (or "NOT met") per target. A target that is not met
# is reported, not a failure; a benchmark that crashes or prints no verdict is one. A line
# "figure | <what> | <measured>" is a comparison kept to be read: the table lists it
# without a verdict. A benchmark that runs past BENCH_TIMEOUT seconds (default 900) is
# stopped and counts as failed, so that one that waits for what never comes does not hold
# the rest back.
set -uo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
status=0
table=$(mktemp)
log=$(mktemp)
trap 'rm -f "$table" "$log"' EXIT
for b in "$build"/bin/*_bench; do
  [ -x "$b" ] || continue
  name=$(basename "$b")
  echo "== $name"
  timeout --signal=TERM --kill-after=30 "${BENCH_TIMEOUT:-900}" "$b" 2>&1 | tee "$log"
  code=${PIPESTATUS[0]}
  verdicts=$(grep '^verdict | ' "$log" || true)
  if [ "$code" -ne 0 ] || [ -z "$verdicts" ]; then
    printf '%s | FAILED | exit code %s, %s verdict lines | \n' "$name" "$code" "$(grep -c . <<<"$verdicts")" >>"$table"
    status=1
  fi
  while IFS= read -r line; do
    [ -n "$line" ] && printf '%s | %s\n' "$name" "${line#verdict | }" >>"$table"
  done <<<"$verdicts"
  while IFS= read -r line; do
    [ -n "$line" ] && printf '%s | %s\n' "$name" "$line" >>"$table"
  done <<<"$(grep '^figure | ' "$log" || true)"
done

echo
echo "== verdicts"
awk -F' \\| ' '{ printf "%-28s %-8s %s\n      %s\n", $1, $2, $3, $4 }' "$table"
met=$(awk -F' \\| ' '$2 == "met"' "$table" | wc -l)
notMet=$(awk -F' \\| ' '$2 == "NOT met"' "$table" | wc -l)
echo "== $met met, $notMet not met"
exit $status
