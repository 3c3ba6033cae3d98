#!/usr/bin/env python3
"""Makes the throw-away update key of the end-to-end tests, once per build
tree: an ECDSA P-256 key pair, update-key.pem (private) and
update-public-key.pem, in OUT_DIR, and the header with its public point for
the test build of k-renew.exe (written by release/site/update_public_key.py,
as the shipped one's is). A key already there is kept, so that a site signed
earlier in the tree still verifies. The shipped updater never trusts it.
Usage: make_test_update_key.py SOURCE_DIR OUT_DIR"""
import pathlib
import subprocess
import sys

import ecdsa  # Debian's python3-ecdsa

source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
out.mkdir(parents=True, exist_ok=True)
private, public = out / "update-key.pem", out / "update-public-key.pem"
if not private.exists():
    key = ecdsa.SigningKey.generate(curve=ecdsa.NIST256p)
    private.write_bytes(key.to_pem())
    public.write_bytes(key.get_verifying_key().to_pem())
subprocess.run([sys.executable, str(source / "release" / "site" / "update_public_key.py"), "--private", str(private),
                "--out", str(out / "generated" / "hoplark_update_key.h")], check=True)
