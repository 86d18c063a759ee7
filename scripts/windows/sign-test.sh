#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/windows/sign.sh with a code-signing certificate made here for the test: copies of the
# given programs and packages stay as they are without a certificate, are refused with a wrong
# password, and are signed so that `osslsigncode verify` accepts them against that certificate
# (and refuses the unsigned originals).
#   sign-test.sh FILE...    (notenstatistik.exe, notenstatistik-cli.exe, the .msi)
set -euo pipefail
source "$(dirname "$0")/common.sh"
ensure_packages osslsigncode openssl
[[ $# -gt 0 ]] || { echo "usage: sign-test.sh FILE..." >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A self-signed certificate for code signing, with its key in a PKCS#12 file.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Notenstatistik Testsignatur" \
    -addext "extendedKeyUsage=codeSigning" -addext "keyUsage=digitalSignature" \
    -keyout "$work/key.pem" -out "$work/certificate.pem" 2>/dev/null
password=$(openssl rand -hex 12)
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/certificate.pem" \
    -passout "pass:$password" -out "$work/certificate.p12"

copies=()
for file in "$@"; do
    copy=$work/$(basename "$file")
    cp "$file" "$copy"
    copies+=("$copy")
    ! osslsigncode verify -CAfile "$work/certificate.pem" -in "$copy" >/dev/null 2>&1 ||
        fail "osslsigncode verify accepts the unsigned $(basename "$file")"
done

# Without a certificate: a message, nothing signed.
message=$(env -u NOTEN_SIGN_PKCS12 "$windows_scripts/sign.sh" "${copies[@]}" 2>&1)
[[ "$message" == *"no certificate"* ]] || fail "sign.sh without a certificate said: $message"
for index in "${!copies[@]}"; do
    cmp -s "${copies[$index]}" "${@:$((index + 1)):1}" || fail "sign.sh without a certificate changed a file"
done
echo "ok: without a certificate sign.sh says so and signs nothing"

# A wrong password: a failure, the files as they were.
NOTEN_SIGN_PKCS12=$work/certificate.p12 NOTEN_SIGN_PASSWORD=falsch \
    "$windows_scripts/sign.sh" "${copies[@]}" 2>/dev/null && fail "sign.sh signed with a wrong password"
for index in "${!copies[@]}"; do
    cmp -s "${copies[$index]}" "${@:$((index + 1)):1}" || fail "a failed signing changed a file"
done
echo "ok: a wrong password fails and leaves the files as they were"

NOTEN_SIGN_PKCS12=$work/certificate.p12 NOTEN_SIGN_PASSWORD=$password \
    "$windows_scripts/sign.sh" "${copies[@]}" 2>/dev/null || fail "sign.sh with the test certificate"
for copy in "${copies[@]}"; do
    verification=$(osslsigncode verify -CAfile "$work/certificate.pem" -in "$copy" 2>&1) ||
        fail "osslsigncode verify refuses the signed $(basename "$copy"): $verification"
    grep -q 'Notenstatistik Testsignatur' <<<"$verification" ||
        fail "$(basename "$copy") is not signed by the test certificate: $verification"
done
echo "ok: sign.sh signs $(basename -a "$@" | tr '\n' ' ')and osslsigncode verify accepts them"
