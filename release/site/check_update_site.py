#!/usr/bin/env python3
"""Checks the release site's writer with a throw-away ECDSA P-256 key made
by openssl, independently of the library that signs:
  - two runs give the same bytes;
  - every manifest's signature verifies against the public key with openssl,
    and a manifest with one byte flipped does not;
  - each manifest names the setup program the site holds, with its size and
    SHA-256, and the notes beside it by their SHA-256;
  - a version with no changelog entry still builds, with a warning, and its
    notes and history say so;
  - a serial and an expiry given explicitly reach every manifest, and an
    expiry before the issue date is refused;
  - the private key is in no file written and in no output;
  - the updater's public-key header is the same from the private and from
    the public key, holds the key's point, and says when there is none.
Usage: check_update_site.py (python3 with python3-ecdsa; openssl on PATH)"""
import hashlib
import pathlib
import re
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
MAKE_SITE = HERE / "make_update_site.py"
PUBLIC_KEY = HERE / "update_public_key.py"
EPOCH = 1796000000  # 2026-11-30 UTC
CHANGELOG = """# test changelog
== 2.1.0 (2026-11-30)
- Faster {start} with a \\ backslash and Кириллица.
== 2.0.0 (2026-10-01)
- Second major.
== 1.4.0 (2026-06-01)
- Last of the first major.
"""

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print(f"FAILED: {what}")


def run(*command):
    return subprocess.run(command, capture_output=True, text=True)


def der_signature(raw):
    """openssl takes an ECDSA signature as DER: SEQUENCE { INTEGER r, INTEGER s }."""
    def integer(value):
        value = value.lstrip(b"\0") or b"\0"
        if value[0] & 0x80:
            value = b"\0" + value
        return b"\x02" + bytes([len(value)]) + value
    body = integer(raw[:32]) + integer(raw[32:])
    return b"\x30" + bytes([len(body)]) + body


def openssl_verifies(public_pem, data, raw_signature, work):
    (work / "data").write_bytes(data)
    (work / "signature.der").write_bytes(der_signature(raw_signature))
    result = run("openssl", "dgst", "-sha256", "-verify", str(public_pem), "-signature", str(work / "signature.der"),
                 str(work / "data"))
    return result.returncode == 0 and "Verified OK" in result.stdout


def make_site(out, version, key, changelog, setup, *options, succeeds=True):
    command = [sys.executable, str(MAKE_SITE), "--out", str(out), "--version", version, "--changelog",
               str(changelog), "--setup", str(setup), "--source-date-epoch", str(EPOCH), *options]
    if key:
        command += ["--key", str(key)]
    result = run(*command)
    if succeeds:
        check(result.returncode == 0, f"the site for {version} was written: {result.stderr}")
    else:
        check(result.returncode != 0, f"the site for {version} {options} was refused")
    return result.stdout + result.stderr


def tree(folder):
    return {str(p.relative_to(folder)): p.read_bytes() for p in sorted(folder.rglob("*")) if p.is_file()}


def main():
    with tempfile.TemporaryDirectory() as temp:
        work = pathlib.Path(temp)
        key, public = work / "key.pem", work / "public.pem"
        made = run("openssl", "ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", str(key))
        made_public = run("openssl", "ec", "-in", str(key), "-pubout", "-out", str(public))
        if made.returncode or made_public.returncode:
            sys.exit(f"openssl could not make a test key: {made.stderr}{made_public.stderr}")
        private_lines = [line for line in key.read_text().splitlines() if not line.startswith("-----")]
        changelog = work / "changelog.txt"
        changelog.write_text(CHANGELOG, encoding="utf-8")
        setup = work / "setup.exe"
        setup.write_bytes(b"MZ stand-in setup program " * 1000)

        # Same bytes twice; signatures verify; a flipped byte does not.
        output = make_site(work / "a", "2.1.0", key, changelog, setup)
        output += make_site(work / "b", "2.1.0", key, changelog, setup)
        site = tree(work / "a")
        check(site == tree(work / "b"), "two runs give the same bytes")
        check(sorted(site) == sorted([
            "hlk/history.htm", "hlk/download/hoplark-setup-2.1.0.exe",
            "hlk/update/v1.rtf", "hlk/update/v1.txt", "hlk/update/v1.sig",
            "hlk/update/v2.rtf", "hlk/update/v2.txt", "hlk/update/v2.sig"]), f"the site's files: {sorted(site)}")
        for major in (1, 2):
            manifest = site[f"hlk/update/v{major}.txt"]
            signature = site[f"hlk/update/v{major}.sig"]
            check(len(signature) == 64, f"v{major}.sig is raw r||s, 64 bytes")
            check(openssl_verifies(public, manifest, signature, work), f"v{major}.sig verifies with openssl")
            flipped = bytearray(manifest)
            flipped[len(flipped) // 2] ^= 0x01
            check(not openssl_verifies(public, bytes(flipped), signature, work),
                  f"v{major}.sig does not verify a flipped byte")
            fields = dict(line.split("=", 1) for line in manifest.decode("ascii").splitlines())
            check(list(fields) == ["format", "product", "serial", "issued", "expires", "version", "setup",
                                   "setup-size", "setup-sha256", "notes-sha256"], f"v{major}.txt's keys in order")
            check(fields["version"] == "2.1.0" and fields["serial"] == str(EPOCH), f"v{major}.txt names 2.1.0")
            check(fields["issued"] == "2026-11-30" and fields["expires"] == "2027-05-29", f"v{major}.txt's dates")
            setup_bytes = site.get(fields["setup"].lstrip("/"), b"")
            check(setup_bytes == setup.read_bytes(), f"v{major}.txt names the setup program the site holds")
            check(fields["setup-size"] == str(len(setup_bytes)), f"v{major}.txt's setup size")
            check(fields["setup-sha256"] == hashlib.sha256(setup_bytes).hexdigest(), f"v{major}.txt's setup hash")
            check(fields["notes-sha256"] == hashlib.sha256(site[f"hlk/update/v{major}.rtf"]).hexdigest(),
                  f"v{major}.txt's notes hash")
        v1, v2 = site["hlk/update/v1.rtf"].decode("ascii"), site["hlk/update/v2.rtf"].decode("ascii")
        check("Hoplark 1.4.0" in v1 and "Hoplark 2.1.0" in v1, "v1's notes hold every release from 1.0.0 on")
        check("Hoplark 1.4.0" not in v2 and "Hoplark 2.1.0" in v2, "v2's notes hold only releases of major 2 on")
        check(r"Faster \{start\} with a \\ backslash and \u1050?" in v2, "the notes escape RTF's own characters")
        history = site["hlk/history.htm"].decode("utf-8")
        check("Кириллица" in history and "Hoplark 1.4.0" in history, "the history page holds every release")
        everything = b"".join(site.values()).decode("latin-1") + output
        check(not any(line in everything for line in private_lines), "the private key is in no file and no output")

        # A version the changelog does not know.
        output = make_site(work / "c", "3.0.0", key, changelog, setup)
        check("warning: the changelog has no entry for Hoplark 3.0.0" in output, "a missing entry is warned of")
        notes = (work / "c" / "hlk/update/v3.rtf").read_text(encoding="ascii")
        check("No notes were written for Hoplark 3.0.0." in notes, "its notes say so")
        check((work / "c" / "hlk/update/v1.sig").exists(), "every major from 1 on is signed")

        # A serial and an expiry given explicitly, as for manifests issued
        # anew; the issue date stays the commit's.
        make_site(work / "e", "2.1.0", key, changelog, setup, "--serial", "1796000123", "--expires", "2027-12-31")
        for major in (1, 2):
            manifest = (work / "e" / f"hlk/update/v{major}.txt").read_bytes()
            fields = dict(line.split("=", 1) for line in manifest.decode("ascii").splitlines())
            check(fields["serial"] == "1796000123" and fields["expires"] == "2027-12-31" and
                  fields["issued"] == "2026-11-30", f"v{major}.txt takes the serial and expiry given: {fields}")
            check(openssl_verifies(public, manifest, (work / "e" / f"hlk/update/v{major}.sig").read_bytes(), work),
                  f"v{major}.sig verifies the manifest issued anew")
        make_site(work / "f", "2.1.0", key, changelog, setup, "--expires", "2026-11-29", succeeds=False)

        # Without a key: the same site, unsigned.
        output = make_site(work / "d", "2.1.0", None, changelog, setup)
        unsigned = tree(work / "d")
        check(not any(name.endswith(".sig") for name in unsigned), "no signature without a key")
        check(unsigned["hlk/update/v2.txt"] == site["hlk/update/v2.txt"], "the manifest is the same without a key")

        # The updater's header.
        headers = {}
        for name, arguments in {"private": ["--private", str(key)], "public": ["--public", str(public)],
                                "none": []}.items():
            out = work / f"{name}.h"
            result = run(sys.executable, str(PUBLIC_KEY), *arguments, "--out", str(out))
            check(result.returncode == 0, f"the header from the {name} key: {result.stderr}")
            check(not any(line in result.stdout + result.stderr for line in private_lines),
                  f"the header's tool prints no private key ({name})")
            headers[name] = out.read_text()
        check(headers["private"] == headers["public"], "the header is the same from either key")
        der = subprocess.run(["openssl", "ec", "-pubin", "-in", str(public), "-outform", "DER"],
                             capture_output=True).stdout
        xy = der[-64:]  # the uncompressed point 04 || X || Y ends the DER
        check(len(der) > 65 and der[-65] == 4, "openssl gives the uncompressed public point")
        listed = bytes(int(b, 16) for b in re.findall(r"0x([0-9a-f]{2})", headers["public"]))
        check(listed == xy, "the header holds the key's X and Y")
        check("kHasUpdatePublicKey = true" in headers["public"], "the header says it has a key")
        check("kHasUpdatePublicKey = false" in headers["none"] and "0x" not in headers["none"],
              "the header without a key says so")

    print(f"update site: {'FAILED' if failures else 'ok'} ({len(failures)} failed checks)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
