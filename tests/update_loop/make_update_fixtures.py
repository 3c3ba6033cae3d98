#!/usr/bin/env python3
"""Makes what the update loop's tests serve and install, once per run, in
OUT (a folder of the build tree):

  certs/                  a throw-away test authority, a localhost server
                          certificate and two code-signing certificates
                          (tests/tools/make_test_certs.sh)
  other-update-key.pem    an update key that is not the updater's
  k-renew.exe             the test updater (built with the test key), signed
                          with the test code-signing certificate
  newer/program/          a copy of the ready program folder whose programs
                          carry version NEWER in their version resources
                          (set_version_resource.exe, under Wine)
  newer/hoplark-setup-NEWER.exe       its setup, packed by the build's own
                          makensis command, signed with the test certificate
  newer/other-signed/hoplark-setup-NEWER.exe   the same, signed with the
                          other code-signing certificate
  sites/NAME/             one release site each, written by
                          release/site/make_update_site.py:
    good          NEWER, signed with the test key, serial S
    higher        the same with serial S+10, accepted first in the lower
                  serial's case
    lower         serial S+5: lower than higher's
    up-to-date    the installed version, its own setup
    manifest-flipped, notes-flipped, setup-flipped   good with one byte of
                  that file flipped
    other-key     signed with another update key
    expired       issued and expired long ago, serial S
    other-signer  a setup signed by the other certificate
    slow          good, served with its setup sent one byte at a time
                  (Cancel's case)
  fixtures.ready          written last: the run may use OUT
The test authority is added to the prefix's Root store (trust_test_root.exe),
for the https sites and for the signatures of the updater and the setup;
the ctest update_loop_cleanup takes it out again.

Usage: make_update_fixtures.py --out OUT --dist DIST --installed-version V
         --newer-version NEWER --setup-command JSON --installed-setup FILE
         --changelog FILE --renew-test EXE --renew-key PEM
         --set-version EXE --trust-root EXE --tools DIR
(under the test run's Wine prefix: WINEPREFIX set, wine on PATH)"""
import argparse
import datetime
import json
import pathlib
import shutil
import subprocess
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
SITE_WRITER = HERE.parent.parent / "release" / "site" / "make_update_site.py"
SERIAL = 1_900_000_000


def run(*command, **options):
    result = subprocess.run([str(part) for part in command], capture_output=True, text=True, **options)
    if result.returncode != 0:
        sys.exit(f"failed ({result.returncode}): {' '.join(map(str, command))}\n{result.stdout}{result.stderr}")
    return result.stdout


def windows_path(path):
    return "Z:" + str(path).replace("/", "\\")


def flip_byte(path, at=None):
    data = bytearray(path.read_bytes())
    at = len(data) // 2 if at is None else at
    data[at] ^= 0x01
    path.write_bytes(bytes(data))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("out", "dist", "setup-command", "installed-setup", "changelog", "renew-test", "renew-key",
                 "set-version", "trust-root", "tools"):
        parser.add_argument(f"--{name}", required=True, type=pathlib.Path)
    parser.add_argument("--wine", default="wine")
    parser.add_argument("--installed-version", required=True)
    parser.add_argument("--newer-version", required=True)
    args = parser.parse_args()
    out = args.out
    ready = out / "fixtures.ready"
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)

    certs = out / "certs"
    run(args.tools / "make_test_certs.sh", certs)
    run(args.wine, args.trust_root, windows_path(certs / "ca.pem"))
    other_key = out / "other-update-key.pem"
    run("openssl", "ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", other_key)
    sign = args.tools / "sign_test_program.sh"
    run(sign, certs, "signing", args.renew_test, out / "k-renew.exe")

    # The newer release: the same files, another version.
    newer = out / "newer"
    program = newer / "program"
    shutil.copytree(args.dist, program)
    for name in ("hoplark.exe", "k-renew.exe"):
        if (program / name).exists():
            print(run(args.wine, args.set_version, windows_path(program / name), args.newer_version), end="")
    major, minor, patch = args.newer_version.split(".")
    installed_major = args.installed_version.split(".")[0]  # the manifest the installed updater reads
    fill = {"@MAJOR@": major, "@MINOR@": minor, "@PATCH@": patch, "@PROGRAM@": str(program),
            "@OUTFILE@": str(newer / "unsigned-setup.exe")}
    command = []
    for argument in json.loads(args.setup_command.read_text()):
        for placeholder, value in fill.items():
            argument = argument.replace(placeholder, value)
        command.append(argument)
    run(*command)
    setup = newer / f"hoplark-setup-{args.newer_version}.exe"
    other_signed = newer / "other-signed" / setup.name
    other_signed.parent.mkdir()
    run(sign, certs, "signing", newer / "unsigned-setup.exe", setup)
    run(sign, certs, "other-signing", newer / "unsigned-setup.exe", other_signed)

    # The sites, issued today so that they are valid for the whole run.
    now = int(time.time())
    sites = out / "sites"

    def write_site(name, *, version=args.newer_version, setup_file=setup, key=args.renew_key, serial=SERIAL,
                   epoch=now, expires=None):
        command = [sys.executable, SITE_WRITER, "--out", sites / name, "--version", version, "--changelog",
                   args.changelog, "--setup", setup_file, "--source-date-epoch", epoch, "--key", key,
                   "--serial", serial]
        if expires:
            command += ["--expires", expires.isoformat()]
        run(*command)
        return sites / name

    good = write_site("good")
    write_site("higher", serial=SERIAL + 10)
    write_site("lower", serial=SERIAL + 5)
    write_site("up-to-date", version=args.installed_version, setup_file=args.installed_setup)
    write_site("other-key", key=other_key)
    long_ago = now - 400 * 86400
    write_site("expired", epoch=long_ago,
               expires=datetime.datetime.fromtimestamp(long_ago, datetime.timezone.utc).date() +
               datetime.timedelta(days=180))
    write_site("other-signer", setup_file=other_signed)
    for name, flipped in (("manifest-flipped", "hlk/update/v{major}.txt"), ("notes-flipped", "hlk/update/v{major}.rtf"),
                          ("setup-flipped", f"hlk/download/{setup.name}")):
        shutil.copytree(good, sites / name)
        # The manifest's version line: a flip there is no mere formatting.
        target = sites / name / flipped.format(major=installed_major)
        at = target.read_bytes().index(b"version=") + len("version=") if name == "manifest-flipped" else None
        flip_byte(target, at)

    # Cancel's site: the good one, served with its setup sent slowly
    # (run_update_loop.sh).
    shutil.copytree(good, sites / "slow")

    ready.write_text(f"{args.newer_version}\n")


if __name__ == "__main__":
    main()
