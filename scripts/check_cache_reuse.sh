#!/usr/bin/env bash
# Checks that a clone at another path reuses the compiler cache: builds the key kit library in two
# fresh clones of HEAD with an empty private cache and fails unless the second takes at least 90%
# of its compilations from the cache. CI builds a clean checkout in a new folder every time, so
# without this every run would compile everything again.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
command -v ccache >/dev/null || { echo "check_cache_reuse: ccache is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CCACHE_DIR="$work/cache"
for clone in first second; do
  git clone -q "$top" "$work/$clone"
  cmake -S "$work/$clone" -B "$work/$clone/build" -G Ninja >/dev/null
  ccache -z >/dev/null
  cmake --build "$work/$clone/build" --target veltrix_keykit -j "${JOBS:-$(nproc)}" >/dev/null
done
# The statistics of the second build alone: "<hits> <misses>" over direct and preprocessed hits.
read -r hits misses < <(ccache --print-stats | awk -F'\t' '
  $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { h += $2 }
  $1 == "cache_miss" { m += $2 }
  END { print h + 0, m + 0 }')
total=$((hits + misses))
echo "check_cache_reuse: the second clone took $hits of $total compilations from the cache"
[ "$total" -gt 0 ] && [ $((hits * 100)) -ge $((total * 90)) ]
