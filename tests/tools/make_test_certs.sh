#!/usr/bin/env bash
# Throw-away certificates for the updater's loopback tests, in OUT_DIR:
#   ca.pem ca.key                    a test certificate authority, to be trusted
#                                    in the Wine prefix (trust_test_root.exe)
#   server.pem server.key            https for localhost (subjectAltName
#                                    DNS:localhost, which Wine matches; never
#                                    an IP address), issued by the test CA
#   untrusted-server.pem/.key        the same for localhost, but self-signed
#                                    and never trusted
#   signing.pem signing.key          code signing, issued by the test CA
#   other-signing.pem other-signing.key
#                                    another code-signing certificate of the
#                                    same CA: trusted, but another thumbprint
#   untrusted-signing.pem/.key       code signing, self-signed and never
#                                    trusted (WinVerifyTrust refuses it)
# Sign a program with: sign_test_program.sh OUT_DIR signing IN.exe OUT.exe
# Usage: make_test_certs.sh OUT_DIR
set -euo pipefail
out=$1
mkdir -p "$out"
cd "$out"
log=openssl.log
: >"$log"
quiet() { "$@" >>"$log" 2>&1 || { cat "$log"; exit 1; }; }

quiet openssl req -x509 -newkey rsa:2048 -nodes -days 7 -subj "/CN=Hoplark test authority" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
  -keyout ca.key -out ca.pem

issue() {  # name, subject, extensions (one per line)
  local name=$1 subject=$2 extensions=$3
  quiet openssl req -new -newkey rsa:2048 -nodes -subj "$subject" -keyout "$name.key" -out "$name.csr"
  printf '%s\n' "$extensions" >"$name.ext"
  quiet openssl x509 -req -in "$name.csr" -CA ca.pem -CAkey ca.key -set_serial "0x$(openssl rand -hex 8)" \
    -days 7 -extfile "$name.ext" -out "$name.pem"
  rm -f "$name.csr" "$name.ext"
}
issue server "/CN=localhost" "basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=DNS:localhost"
issue signing "/CN=Hoplark test signing" "basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature
extendedKeyUsage=codeSigning"
issue other-signing "/CN=Hoplark other test signing" "basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature
extendedKeyUsage=codeSigning"

quiet openssl req -x509 -newkey rsa:2048 -nodes -days 7 -subj "/CN=localhost" \
  -addext "subjectAltName=DNS:localhost" -addext "extendedKeyUsage=serverAuth" \
  -keyout untrusted-server.key -out untrusted-server.pem
quiet openssl req -x509 -newkey rsa:2048 -nodes -days 7 -subj "/CN=Hoplark untrusted test signing" \
  -addext "keyUsage=critical,digitalSignature" -addext "extendedKeyUsage=codeSigning" \
  -keyout untrusted-signing.key -out untrusted-signing.pem
rm -f "$log"
