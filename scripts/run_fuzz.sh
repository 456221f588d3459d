#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for FUZZ_SECONDS each (default 60),
# starting from its seed corpus and dictionary, FUZZ_PARALLEL targets at a time
# (default 1). New inputs collect in <build>/fuzz-corpus/<name>/, crashes in
# <build>/fuzz-artifacts/<name>/, each target's output in <build>/fuzz-<name>.log.
# Exits non-zero when any target found a crash, leak, timeout or undefined behaviour
# (naming the target and the file of the input that showed it), or when libFuzzer did
# not load a target's dictionary.
#   scripts/run_fuzz.sh <build-fuzz> [target names...]
# FUZZ_ARGS adds libFuzzer options (e.g. FUZZ_ARGS="-jobs=4 -workers=4").
# FUZZ_MERGE=1 afterwards adds to each seed corpus in tests/fuzz/corpus/ the inputs of
# the run that reach code its files do not (libFuzzer's -merge=1: a minimal set).
set -uo pipefail
build=${1:?fuzz build folder}
shift
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds=${FUZZ_SECONDS:-60}
parallel=${FUZZ_PARALLEL:-1}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for exe in "$build"/bin/*_fuzz; do
    [ -x "$exe" ] && targets+=("$(basename "$exe" _fuzz)")
  done
fi
[ ${#targets[@]} -gt 0 ] || { echo "no fuzz targets in $build/bin" >&2; exit 1; }

# Runs one target and writes its verdict to <build>/fuzz-<name>.verdict: "ok", or
# what went wrong and the input that showed it.
fuzz_one() {
  local name=$1
  local exe="$build/bin/${name}_fuzz"
  local work="$build/fuzz-corpus/$name"
  local artifacts="$build/fuzz-artifacts/$name"
  local log="$build/fuzz-$name.log"
  local dict="$root/tests/fuzz/$name.dict"
  local verdict="$build/fuzz-$name.verdict"
  mkdir -p "$work" "$artifacts"
  if [ ! -x "$exe" ]; then
    echo "no executable $exe" > "$verdict"
    return
  fi
  local args=(-max_total_time="$seconds" -artifact_prefix="$artifacts/" -print_final_stats=1)
  [ -f "$dict" ] && args+=(-dict="$dict")
  local corpora=("$work")
  [ -d "$root/tests/fuzz/corpus/$name" ] && corpora+=("$root/tests/fuzz/corpus/$name")
  # shellcheck disable=SC2086
  "$exe" "${args[@]}" ${FUZZ_ARGS:-} "${corpora[@]}" > "$log" 2>&1
  local status=$?
  if [ -f "$dict" ] && ! grep -q '^Dictionary: ' "$log"; then
    echo "dictionary $dict not loaded: $(grep -m1 -i 'dictionary' "$log")" > "$verdict"
  elif [ $status -ne 0 ]; then
    local input
    input=$(grep -o -m1 'Test unit written to .*' "$log" | sed 's/^Test unit written to //')
    local what
    what=$(grep -m1 -E '^==[0-9]+==ERROR|^SUMMARY|fuzz check failed|runtime error|ALARM|out-of-memory|deadly signal' "$log")
    echo "exit status $status: ${what:-see $log}; input: ${input:-none written}" > "$verdict"
  else
    echo ok > "$verdict"
  fi
}

echo "fuzzing ${#targets[@]} targets for ${seconds}s each, $parallel at a time"
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n; done
  rm -f "$build/fuzz-$name.verdict"
  fuzz_one "$name" &
done
wait

failed=()
for name in "${targets[@]}"; do
  verdict=$(cat "$build/fuzz-$name.verdict" 2>/dev/null || echo "no verdict")
  if [ "$verdict" = ok ]; then
    echo "== $name: $(grep -E '^stat::number_of_executed_units' "$build/fuzz-$name.log" | tail -n 1)"
  else
    failed+=("$name")
    echo "== $name FAILED: $verdict"
    tail -n 40 "$build/fuzz-$name.log"
  fi
done

if [ "${FUZZ_MERGE:-0}" = 1 ]; then
  for name in "${targets[@]}"; do
    seeds="$root/tests/fuzz/corpus/$name"
    found="$build/fuzz-corpus/$name"
    [ -d "$found" ] || continue
    mkdir -p "$seeds"
    before=$(find "$seeds" -type f | wc -l)
    "$build/bin/${name}_fuzz" -merge=1 "$seeds" "$found" > "$build/fuzz-$name.merge.log" 2>&1 \
      || { echo "merging $name failed: see $build/fuzz-$name.merge.log" >&2; failed+=("$name"); continue; }
    echo "== $name: $(( $(find "$seeds" -type f | wc -l) - before )) inputs added to $seeds"
  done
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]} (inputs in $build/fuzz-artifacts/)" >&2
  exit 1
fi
echo "fuzzing: no faults in ${#targets[@]} targets"
