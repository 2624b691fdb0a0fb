#!/usr/bin/env bash
# scripts/setup's apt calls against a scratch apt state whose lists lock a
# helper process holds; the machine's own apt state and locks are never used.
set -uo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(mktemp -d)"
holder=""
cleanup() {
  if [ -n "$holder" ]; then kill "$holder" 2>/dev/null; wait "$holder" 2>/dev/null; fi
  rm -rf "$root"
}
trap cleanup EXIT

mkdir -p "$root"/state/lists/partial "$root"/cache/archives/partial "$root"/etc/{sources.list.d,preferences.d,apt.conf.d} "$root"/log
touch "$root"/etc/sources.list "$root"/state/status
cat >"$root/apt.conf" <<CONF
Dir::State "$root/state";
Dir::State::status "$root/state/status";
Dir::Cache "$root/cache";
Dir::Log "$root/log";
Dir::Etc "$root/etc";
Dir::Etc::sourcelist "$root/etc/sources.list";
Dir::Etc::sourceparts "$root/etc/sources.list.d";
Dir::Etc::parts "$root/etc/apt.conf.d";
Dir::Etc::preferencesparts "$root/etc/preferences.d";
CONF
export APT_CONFIG="$root/apt.conf"
source "$here/../../scripts/lib/apt.sh"
NOCTILO_APT_RETRY_INTERVAL=1

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Holds a scratch lock ($2, the lists lock by default) for $1 seconds;
# returns once it is held.
hold_lock() {
  rm -f "$root/held"
  /usr/bin/python3 - "${2:-$root/state/lists/lock}" "$1" "$root/held" <<'PY' &
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o640)
fcntl.lockf(fd, fcntl.LOCK_EX)
open(sys.argv[3], "w").close()
time.sleep(float(sys.argv[2]))
PY
  holder=$!
  for _ in $(seq 100); do [ -e "$root/held" ] && return 0; sleep 0.05; done
  fail "the helper could not take the lock"
}

# 1. Free lock: one quiet run.
out=$(apt_update_with_retry 2>&1) || fail "update with a free lock failed: $out"
grep -q waiting <<<"$out" && fail "waited although the lock was free: $out"

# 2. Held for 3 s: waits with one line per try, then succeeds.
NOCTILO_APT_WAIT=30
hold_lock 3
start=$SECONDS
out=$(apt_update_with_retry 2>&1) || fail "update did not succeed once the lock was freed: $out"
waits=$(grep -c "setup: apt lists are locked by another apt or dpkg run; waiting" <<<"$out")
[ "$waits" -ge 2 ] || fail "expected a line per wait, got $waits: $out"
[ $((SECONDS - start)) -ge 2 ] || fail "did not wait for the lock"
wait "$holder"; holder=""

# 3. Held longer than the bound: gives up with apt's reason.
NOCTILO_APT_WAIT=2
hold_lock 30
rc=0
out=$(apt_update_with_retry 2>&1) || rc=$?
[ "$rc" -ne 0 ] || fail "update succeeded under a held lock"
grep -q "Could not get lock" <<<"$out" || fail "apt's reason is missing: $out"
grep -q "still locked after 2s; giving up" <<<"$out" || fail "no give-up line: $out"
kill "$holder"; wait "$holder" 2>/dev/null; holder=""

# 4. Install waits for the dpkg front-end lock, then goes on (here to the
#    package it cannot find in the empty scratch lists).
NOCTILO_APT_WAIT=30
hold_lock 3 "$root/state/lock-frontend"
start=$SECONDS
rc=0
out=$(apt_install_waiting -- noctilo-no-such-package 2>&1) || rc=$?
[ $((SECONDS - start)) -ge 2 ] || fail "install did not wait for the dpkg lock: $out"
grep -q "Unable to locate package noctilo-no-such-package" <<<"$out" || fail "install stopped at the lock: $out"
wait "$holder"; holder=""

# 5. A failure that is not a lock ends at once, without waiting.
echo "deb [broken" >"$root/etc/sources.list"
rc=0
out=$(apt_update_with_retry 2>&1) || rc=$?
[ "$rc" -ne 0 ] || fail "a broken source list passed"
grep -q waiting <<<"$out" && fail "waited on a failure that is not a lock: $out"

[ "$failures" -eq 0 ] && echo "apt lock handling: all cases passed"
exit "$failures"
