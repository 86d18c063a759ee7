# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by every script that installs Debian packages:
#   apt_get ARGUMENT...        apt-get, as root (through sudo when needed), without questions
#   ensure_packages PACKAGE... installs those that are missing; does nothing when all are there
# Another apt or dpkg on the machine may hold apt's locks: apt_get waits for them at most
# 10 minutes and then fails with apt's reason. Every other failure fails at once.

sudo=()
[[ $(id -u) -ne 0 ]] && sudo=(sudo)

apt_lock_wait_seconds=600

apt_get() {
    local deadline=$((SECONDS + apt_lock_wait_seconds)) log status
    log=$(mktemp)
    while true; do
        status=0
        # apt waits for the dpkg locks itself; the package lists' lock is waited for below.
        "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get -o DPkg::Lock::Timeout="$apt_lock_wait_seconds" "$@" 2>"$log" || status=$?
        cat "$log" >&2
        if [[ $status == 0 ]]; then
            rm -f "$log"
            return 0
        fi
        if ! grep -qiE 'could not get lock|unable to (acquire|lock)' "$log" ||
            ((SECONDS >= deadline)); then
            break
        fi
        echo "apt-get $1: another apt holds a lock; waiting" >&2
        sleep 10
    done
    echo "apt-get $1 failed (exit $status): $(grep '^E:' "$log" | tr '\n' ' ')" >&2
    rm -f "$log"
    return 1
}

ensure_packages() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$package")
    done
    [[ ${#missing[@]} -eq 0 ]] && return 0
    echo "Installing: ${missing[*]}" >&2
    apt_get update -qq >&2
    apt_get install -y -qq --no-install-recommends "${missing[@]}" >&2
}
