#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Signs Windows programs and installer packages (Authenticode, SHA-256) with osslsigncode, in
# place, when a certificate is given:
#   NOTEN_SIGN_PKCS12=certificate.p12 NOTEN_SIGN_PASSWORD=... \
#   [NOTEN_SIGN_TIMESTAMP_URL=http://timestamp.example/] scripts/windows/sign.sh FILE...
# The certificate is a PKCS#12 file with its private key; the password is read from the
# environment, never from the command line. With a timestamp server (RFC 3161) the signature
# stays valid after the certificate expires. Without NOTEN_SIGN_PKCS12 it says so and signs
# nothing. scripts/windows/package.sh signs both programs, scripts/windows/msi.sh the .msi.
set -euo pipefail
source "$(dirname "$0")/common.sh"

[[ $# -gt 0 ]] || { echo "usage: sign.sh FILE..." >&2; exit 2; }
if [[ -z "${NOTEN_SIGN_PKCS12:-}" ]]; then
    echo "sign.sh: no certificate (NOTEN_SIGN_PKCS12): $(basename -a "$@" | tr '\n' ' ')stay unsigned" >&2
    exit 0
fi
[[ -f "$NOTEN_SIGN_PKCS12" ]] || { echo "sign.sh: no certificate file $NOTEN_SIGN_PKCS12" >&2; exit 1; }
ensure_packages osslsigncode

timestamp=()
[[ -z "${NOTEN_SIGN_TIMESTAMP_URL:-}" ]] || timestamp=(-ts "$NOTEN_SIGN_TIMESTAMP_URL")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for file in "$@"; do
    # osslsigncode writes a new file; it replaces the original only once it is complete.
    signed=$work/$(basename "$file")
    if ! osslsigncode sign -pkcs12 "$NOTEN_SIGN_PKCS12" -readpass <(printf '%s' "${NOTEN_SIGN_PASSWORD:-}") \
        -h sha256 -n Notenstatistik "${timestamp[@]}" -in "$file" -out "$signed" >/dev/null; then
        echo "sign.sh: signing $file failed" >&2
        exit 1
    fi
    chmod --reference="$file" "$signed"
    cp "$signed" "$file"
    rm "$signed"
    echo "sign.sh: signed $file" >&2
done
