#!/usr/bin/env python3
"""Makes the fixture of the CNG signature test: a throw-away ECDSA P-256 key
(from a fixed number, so that the build is reproducible), a release site
signed with it by release/site/make_update_site.py, and a header holding
that site's manifest of major 1, its signature and the key's public point
(written by release/site/update_public_key.py, as the updater's own is).
Usage: make_signature_fixture.py SOURCE_DIR OUT_DIR"""
import pathlib
import subprocess
import sys

import ecdsa  # Debian's python3-ecdsa

source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
out.mkdir(parents=True, exist_ok=True)
key = ecdsa.SigningKey.from_secret_exponent(0x5EED0F7E57C0DE, curve=ecdsa.NIST256p)
(out / "test_update_key.pem").write_bytes(key.to_pem())
(out / "setup.exe").write_bytes(b"MZ stand-in setup program")
site = source / "release" / "site"
subprocess.run([sys.executable, str(site / "make_update_site.py"), "--out", str(out / "site"), "--version", "1.0.0",
                "--changelog", str(site / "changelog.txt"), "--setup", str(out / "setup.exe"),
                "--source-date-epoch", "1796000000", "--key", str(out / "test_update_key.pem")], check=True)
subprocess.run([sys.executable, str(site / "update_public_key.py"), "--private", str(out / "test_update_key.pem"),
                "--out", str(out / "signature_fixture_key.h")], check=True)


def literal(data):
    return '"' + "".join(f"\\x{byte:02x}" for byte in data) + f'", {len(data)}'


manifest = (out / "site" / "hlk" / "update" / "v1.txt").read_bytes()
signature = (out / "site" / "hlk" / "update" / "v1.sig").read_bytes()
(out / "signature_fixture.h").write_text(
    "#pragma once\n// Made by tests/win32/make_signature_fixture.py.\n#include <string_view>\n\n"
    '#include "signature_fixture_key.h"\n\n'
    f"inline constexpr std::string_view kFixtureManifest{{{literal(manifest)}}};\n"
    f"inline constexpr std::string_view kFixtureSignature{{{literal(signature)}}};\n")
