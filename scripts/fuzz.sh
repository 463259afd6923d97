#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build-fuzz/ and runs them one after the other.
#
#   scripts/fuzz.sh [SECONDES] [CIBLE...]     each target for SECONDES seconds (60 by default)
#   FUZZ_RUNS=N scripts/fuzz.sh 0 [CIBLE...]  each target for N executions instead
#   FUZZ_JOBS=N      the build's parallel jobs (the count of processors by default)
#   FUZZ_FORK=N      N fuzzing processes for each target (libFuzzer's -fork=N; one process,
#                    in the script's own, by default); a crash then stops only its process:
#                    it is kept in build-fuzz/findings/ and the run goes on
#
# Targets: basem (.mkb reader and writer, fixed point of a load and save), ini (the INI
# engine), plans (the plan sections of a workspace, fixed point), verrou (the lock-file
# reader: an owner written back reads back the same), image (a plan's background picture:
# Qt's readers and libwmf within the byte and pixel limits), csv (the spreadsheet import:
# analysis, import, save, reload, export and import of the export, fixed point). The corpus of each
# target grows in build-fuzz/corpus/<target>/ from the files of tests/data; an input that
# crashes, trips a sanitizer or breaks a fixed point is kept in build-fuzz/findings/ and the
# script fails.
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_EACH=${1:-60}
shift || true
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=(basem ini plans verrou csv image)

BUILD_DIR=${FUZZ_BUILD_DIR:-build-fuzz}
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZOLTA_FUZZ=ON
fi
cmake --build "$BUILD_DIR" -j"${FUZZ_JOBS:-$(nproc)}" --target $(printf 'zolta_%s_fuzz ' "${TARGETS[@]}")

seeds() {
  case "$1" in
    basem) ls tests/data/mkb/*.mkb tests/data/app/*.mkb tests/data/planui/*.mkb ;;
    ini) ls tests/data/ini/* tests/data/zlt/* ;;
    verrou) ls tests/data/verrous/* ;;
    plans) ls tests/data/zlt/* tests/data/ini/* ;;
    image) ls tests/data/pictures/*.bmp tests/data/pictures/*.gif tests/data/pictures/*.wmf \
              tests/data/pictures/*.png tests/data/pictures/*.jpg ;;
    csv) ls tests/data/csv/* ;;
  esac
}

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
for t in "${TARGETS[@]}"; do
  corpus="$BUILD_DIR/corpus/$t"
  findings="$BUILD_DIR/findings/$t"
  mkdir -p "$corpus" "$findings"
  for f in $(seeds "$t"); do cp -n "$f" "$corpus/seed-$(basename "$f")"; done
  limit=(-max_total_time="$SECONDS_EACH")
  [ -n "${FUZZ_RUNS:-}" ] && limit=(-runs="$FUZZ_RUNS")
  [ -n "${FUZZ_FORK:-}" ] && limit+=(-fork="$FUZZ_FORK" -ignore_crashes=1)
  echo "=== Fuzzing de $t (${FUZZ_RUNS:+$FUZZ_RUNS exécutions}${FUZZ_RUNS:-$SECONDS_EACH s}) ==="
  before=$(find "$findings" -type f | wc -l)
  "$BUILD_DIR/bin/zolta_${t}_fuzz" "$corpus" -dict="fuzz/$t.dict" -max_len=8192 \
    -artifact_prefix="$findings/" -print_final_stats=1 "${limit[@]}"
  # In fork mode libFuzzer goes on after a crash: the inputs it kept still fail the run.
  after=$(find "$findings" -type f | wc -l)
  if [ "$after" -gt "$before" ]; then
    echo "Fuzzing de $t : $((after - before)) entrée(s) en échec gardée(s) dans $findings/" >&2
    exit 1
  fi
done
