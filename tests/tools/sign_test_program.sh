#!/usr/bin/env bash
# Signs a Windows program with one of make_test_certs.sh's code-signing
# certificates (NAME: signing or other-signing), its chain up to the test CA
# included, without a time stamp (nothing leaves the machine).
# Usage: sign_test_program.sh CERT_DIR NAME IN.exe OUT.exe
set -euo pipefail
dir=$1 name=$2 in=$3 out=$4
cat "$dir/$name.pem" "$dir/ca.pem" >"$out.chain.pem"
rm -f "$out"
osslsigncode sign -certs "$out.chain.pem" -key "$dir/$name.key" -h sha256 -in "$in" -out "$out" >"$out.log" 2>&1 ||
  { cat "$out.log"; rm -f "$out.chain.pem" "$out.log"; exit 1; }
rm -f "$out.chain.pem" "$out.log"
