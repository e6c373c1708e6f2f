# Sourced by the whole-process benchmarks with their arguments: installs what they need,
# builds the clock, and starts one Xvfb with openbox and buses of the run's own (lib.sh's,
# so that nothing reaches a desktop's bus and nothing outlives the run). Leaves TIKOTRON naming the clock and the helpers of tests/e2e/lib.sh.
build=${BUILD_DIR:-build}
if [ -z "${BENCH_BUILT:-}" ]; then
  source scripts/packages.sh
  scripts/install-deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"
  cmake -S . -B "$build" >/dev/null
  cmake --build "$build" --target tikotron --parallel "$(nproc)" >/dev/null
fi

TIKOTRON=$(readlink -f "$build/tikotron")
source tests/e2e/lib.sh
e2e_begin

# The client size of our clock's window from this program folder, as "WIDTH HEIGHT":
# the peers are given the same.
our_client_size() {
  start_clock "$1"
  xwininfo -id "$(clock_windows | head -n1)" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}'
  kill "$CLOCK_PID"
  wait "$CLOCK_PID" 2>/dev/null || true
}

# CPU time of a process in nanoseconds: the run time of each of its threads, exact to the
# scheduler's clock (the 10 ms ticks of /proc/PID/stat are too coarse for a minute of idling).
cpu_ns() {
  local sum=0 ns _
  for task in /proc/"$1"/task/*/schedstat; do
    read -r ns _ <"$task" 2>/dev/null && sum=$((sum + ns))
  done
  echo "$sum"
}

# Voluntary context switches of all the threads of a process: its wakeups.
wakeups() {
  local sum=0 n
  for task in /proc/"$1"/task/*/status; do
    n=$(awk '$1 == "voluntary_ctxt_switches:" {print $2}' "$task" 2>/dev/null) && sum=$((sum + ${n:-0}))
  done
  echo "$sum"
}
