#!/usr/bin/env bash
# Checks that a clone at another path reuses the compiler cache: builds the key kit library and
# one object of the program library in two fresh clones of HEAD with an empty private cache, with
# g++ and with clang (the sanitizer and fuzz builds), and fails unless the second clone takes
# every compilation from the cache. CI builds a clean checkout in a new folder every
# time, so without this every run would compile everything again.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
command -v ccache >/dev/null || { echo "check_cache_reuse: ccache is not installed"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export CCACHE_DIR="$work/cache"
# An object of the program library: the library's own compile options (a precompiled header
# among them once) are where a clone's paths may slip into what the cache hashes.
object=src_lib/CMakeFiles/veltrix_app.dir/__/core/json/reader_error.cpp.o
status=0
# g++ as the plain build configures, clang as the sanitizer build does.
for build in "gcc g++" "clang clang++ -DCMAKE_BUILD_TYPE=Debug -DVELTRIX_SANITIZE=ON"; do
  read -r cc cxx flags <<<"$build"
  for clone in first second; do
    dir="$work/$cc-$clone"
    git clone -q "$top" "$dir"
    # shellcheck disable=SC2086
    CC=$cc CXX=$cxx cmake -S "$dir" -B "$dir/build" -G Ninja $flags >/dev/null
    ccache -z >/dev/null
    cmake --build "$dir/build" --target veltrix_keykit "$object" -j "${JOBS:-$(nproc)}" >/dev/null
  done
  # The statistics of the second build alone: "<hits> <misses>" over direct and preprocessed hits.
  read -r hits misses < <(ccache --print-stats | awk -F'\t' '
    $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { h += $2 }
    $1 == "cache_miss" { m += $2 }
    END { print h + 0, m + 0 }')
  total=$((hits + misses))
  echo "check_cache_reuse: with $cxx the second clone took $hits of $total compilations from the cache"
  [ "$total" -gt 0 ] && [ "$misses" -eq 0 ] || status=1
done
exit $status
