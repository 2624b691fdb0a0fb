# Sourced by scripts/setup: apt-get calls that wait for another apt or dpkg
# run instead of failing at once on its lock.

# How long to wait for the locks, in seconds, and how often to look again.
: "${NOCTILO_APT_WAIT:=600}"
: "${NOCTILO_APT_RETRY_INTERVAL:=5}"

# apt-get update ignores DPkg::Lock::Timeout for its lists lock, so retry it
# while the failure is a lock held by someone else, for a bounded time, with
# one line per wait. Any other failure ends it at once.
apt_update_with_retry() {
  local waited=0 output rc
  while :; do
    rc=0
    output=$("$@" apt-get update -qq 2>&1) || rc=$?
    if [ "$rc" -eq 0 ]; then
      [ -z "$output" ] || printf '%s\n' "$output"
      return 0
    fi
    if ! grep -qE 'Could not get lock|Unable to lock' <<<"$output"; then
      printf '%s\n' "$output" >&2
      return "$rc"
    fi
    if [ "$waited" -ge "$NOCTILO_APT_WAIT" ]; then
      printf '%s\n' "$output" >&2
      echo "setup: apt lists still locked after ${waited}s; giving up" >&2
      return "$rc"
    fi
    echo "setup: apt lists are locked by another apt or dpkg run; waiting (${waited}s of ${NOCTILO_APT_WAIT}s)"
    sleep "$NOCTILO_APT_RETRY_INTERVAL"
    waited=$((waited + NOCTILO_APT_RETRY_INTERVAL))
  done
}

# apt-get install waits for the dpkg lock by itself when told to.
apt_install_waiting() {
  local -a runner=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do runner+=("$1"); shift; done
  shift
  "${runner[@]}" apt-get -o "DPkg::Lock::Timeout=${NOCTILO_APT_WAIT}" install -y -qq --no-install-recommends "$@"
}
