#!/usr/bin/env python3
"""Writes the release site, what to publish at the web-site base:

  hlk/history.htm             the release history, from the changelog
  hlk/update/vN.rtf           the update notes of each major N from 1 to the
                              current one: every release of major N or later
  hlk/update/vN.txt           the manifest of each major (format in
                              src/renew/manifest.h)
  hlk/update/vN.sig           its ECDSA P-256 signature over its exact bytes,
                              SHA-256, raw r||s (64 bytes), made
                              deterministically (RFC 6979) so that two builds
                              of one commit give the same bytes; only when a
                              private key is given
  hlk/download/hoplark-setup-VERSION.exe   the setup program

The manifests' serial is the commit time (SOURCE_DATE_EPOCH), which grows
with every release; they are issued on the commit's date and expire
EXPIRY_DAYS later. --serial and --expires set both explicitly, to issue a
release's manifests anew before they expire (a higher serial, a later
expiry) and for the updater's tests. The private key is read from its file
and never printed.
"""
import argparse
import datetime
import hashlib
import html
import pathlib
import re
import shutil
import sys

PRODUCT = "Hoplark"
MANIFEST_FORMAT = 1
EXPIRY_DAYS = 180
RELEASE_LINE = re.compile(r"^== (\d+\.\d+\.\d+(?:\.\d+)?) \((\d{4}-\d{2}-\d{2})\)$")


def version_key(text):
    return tuple(int(part) for part in text.split("."))


def read_changelog(path):
    """[(version, date, [change, ...]), ...] in the file's order."""
    releases = []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        match = RELEASE_LINE.match(line)
        if match:
            releases.append((match.group(1), match.group(2), []))
        elif line.startswith("- ") and releases:
            releases[-1][2].append(line[2:].strip())
        else:
            sys.exit(f"{path}:{number}: neither a release line nor a change: {line!r}")
    return releases


def releases_to_show(changelog, version):
    """The changelog's releases up to this version, newest first, with an
    entry saying so when this version has none of its own."""
    shown = [r for r in changelog if version_key(r[0]) <= version_key(version)]
    if not any(r[0] == version for r in shown):
        print(f"warning: the changelog has no entry for {PRODUCT} {version}; its notes say so", file=sys.stderr)
        shown.append((version, None, [f"No notes were written for {PRODUCT} {version}."]))
    return sorted(shown, key=lambda r: version_key(r[0]), reverse=True)


def rtf_text(text):
    out = []
    for char in text:
        code = ord(char)
        if char in "\\{}":
            out.append("\\" + char)
        elif 32 <= code < 127:
            out.append(char)
        else:
            # RTF's \u takes a signed 16-bit number per UTF-16 unit.
            for unit in char.encode("utf-16-le").hex(" ", 2).split():
                value = int.from_bytes(bytes.fromhex(unit), "little")
                out.append(f"\\u{value - 65536 if value > 32767 else value}?")
    return "".join(out)


def notes_rtf(releases):
    lines = [r"{\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Segoe UI;}}\fs20"]
    for version, date, changes in releases:
        heading = f"{PRODUCT} {version}" + (f" ({date})" if date else "")
        lines.append(r"{\b " + rtf_text(heading) + r"}\par")
        lines.extend(r"\bullet  " + rtf_text(change) + r"\par" for change in changes)
        lines.append(r"\par")
    lines.append("}")
    return ("\r\n".join(lines) + "\r\n").encode("ascii")


def history_htm(releases):
    parts = ["<!DOCTYPE html>", '<html lang="en">', "<head>", '<meta charset="utf-8">',
             f"<title>{PRODUCT} release history</title>", "</head>", "<body>",
             f"<h1>{PRODUCT} release history</h1>"]
    for version, date, changes in releases:
        heading = html.escape(f"{PRODUCT} {version}" + (f" ({date})" if date else ""))
        parts.append(f'<h2 id="v{html.escape(version)}">{heading}</h2>')
        parts.append("<ul>")
        parts.extend(f"<li>{html.escape(change)}</li>" for change in changes)
        parts.append("</ul>")
    parts += ["</body>", "</html>"]
    return ("\n".join(parts) + "\n").encode("utf-8")


def manifest_bytes(version, serial, issued, expires, setup_path, setup, notes):
    fields = [
        ("format", str(MANIFEST_FORMAT)),
        ("product", PRODUCT),
        ("serial", str(serial)),
        ("issued", issued.isoformat()),
        ("expires", expires.isoformat()),
        ("version", version),
        ("setup", setup_path),
        ("setup-size", str(len(setup))),
        ("setup-sha256", hashlib.sha256(setup).hexdigest()),
        ("notes-sha256", hashlib.sha256(notes).hexdigest()),
    ]
    return "".join(f"{key}={value}\n" for key, value in fields).encode("ascii")


def signing_key(path):
    import ecdsa  # Debian's python3-ecdsa

    key = ecdsa.SigningKey.from_pem(pathlib.Path(path).read_bytes())
    if key.curve != ecdsa.NIST256p:
        sys.exit(f"{path}: the update key must be an ECDSA P-256 key, not {key.curve.name}")
    return key


def sign(key, data):
    import ecdsa.util

    return key.sign_deterministic(data, hashfunc=hashlib.sha256, sigencode=ecdsa.util.sigencode_string)


def write(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True, type=pathlib.Path)
    parser.add_argument("--version", required=True)
    parser.add_argument("--changelog", required=True, type=pathlib.Path)
    parser.add_argument("--setup", required=True, type=pathlib.Path)
    parser.add_argument("--source-date-epoch", required=True, type=int)
    parser.add_argument("--key", help="PEM file of the ECDSA P-256 private key; unsigned without it")
    parser.add_argument("--serial", type=int, help="the manifests' serial (by default SOURCE_DATE_EPOCH)")
    parser.add_argument("--expires", type=datetime.date.fromisoformat,
                        help=f"their expiry, YYYY-MM-DD (by default {EXPIRY_DAYS} days after the commit's date)")
    args = parser.parse_args()
    if not re.fullmatch(r"\d+\.\d+\.\d+", args.version):
        sys.exit(f"not a version: {args.version}")
    serial = args.source_date_epoch if args.serial is None else args.serial
    if serial < 1:
        sys.exit(f"not a serial: {serial}")

    key = signing_key(args.key) if args.key else None
    changelog = read_changelog(args.changelog)
    setup = args.setup.read_bytes()
    setup_path = f"/hlk/download/hoplark-setup-{args.version}.exe"
    issued = datetime.datetime.fromtimestamp(args.source_date_epoch, datetime.timezone.utc).date()
    expires = args.expires or issued + datetime.timedelta(days=EXPIRY_DAYS)
    if expires < issued:
        sys.exit(f"the manifests would expire ({expires}) before they are issued ({issued})")

    # Written afresh, so that no file of an earlier build is published.
    if args.out.exists():
        shutil.rmtree(args.out)
    write(args.out / setup_path.lstrip("/"), setup)
    releases = releases_to_show(changelog, args.version)
    write(args.out / "hlk" / "history.htm", history_htm(releases))
    for major in range(1, version_key(args.version)[0] + 1):
        notes = notes_rtf([r for r in releases if version_key(r[0])[0] >= major])
        manifest = manifest_bytes(args.version, serial, issued, expires, setup_path, setup, notes)
        folder = args.out / "hlk" / "update"
        write(folder / f"v{major}.rtf", notes)
        write(folder / f"v{major}.txt", manifest)
        if key:
            write(folder / f"v{major}.sig", sign(key, manifest))
    if not key:
        print("notice: no update key (HOPLARK_UPDATE_KEY): the site's manifests are not signed", file=sys.stderr)


if __name__ == "__main__":
    main()
