#!/usr/bin/env python3
"""Writes a release's files beside the ready program folder and the setup
program: the portable zip of the program folder, SHA256SUMS, winget's
three-file manifest set and a Scoop app manifest. Every file follows from
the build's own files and settings, so two builds of one commit write the
same bytes.

Each release's files are downloaded from RELEASE_URL/VERSION/NAME.
"""
import argparse
import datetime
import hashlib
import json
import pathlib
import zipfile

PACKAGE_IDENTIFIER = "Hoplark.Hoplark"
PRODUCT = "Hoplark"
PUBLISHER = "The Hoplark developers"
LICENSE = "BSD-2-Clause"
SHORT_DESCRIPTION = "Opens the copied web address with a hotkey"
DEFAULT_LOCALE = "en-US"
WINGET_MANIFEST_VERSION = "1.6.0"
PROGRAM_FILE = "hoplark.exe"
# The setup program's own switches for a silent install of each scope.
SCOPE_SWITCHES = {"machine": "/AllUsers", "user": "/CurrentUser"}
# The setup program's exit codes that mean more than a failure (its script
# says why each exists): 1, the user cancelled (among others, declined the
# administrator's rights); 3, refused because Hoplark is installed in the
# other scope, which for the user is Hoplark installed already.
EXPECTED_RETURN_CODES = [
    {"InstallerReturnCode": 1, "ReturnResponse": "cancelledByUser"},
    {"InstallerReturnCode": 3, "ReturnResponse": "alreadyInstalled"},
]
# The earliest time a zip entry can hold.
ZIP_EPOCH = datetime.datetime(1980, 1, 1, tzinfo=datetime.timezone.utc)


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as stream:
        for block in iter(lambda: stream.read(1 << 16), b""):
            digest.update(block)
    return digest.hexdigest()


def write_zip(zip_path, program_folder, commit_time):
    """The program folder under its own name, entries sorted, every entry
    dated the last commit and marked as a plain Windows file, so that the
    bytes depend on the files alone."""
    stamp = max(commit_time, ZIP_EPOCH).timetuple()[:6]
    top = program_folder.name

    def entry(name, attributes, compression):
        info = zipfile.ZipInfo(name, date_time=stamp)
        info.create_system = 0  # MS-DOS attributes, as a Windows program's folder has
        info.external_attr = attributes
        info.compress_type = compression
        return info

    with zipfile.ZipFile(zip_path, "w") as archive:
        archive.writestr(entry(top + "/", 0x10, zipfile.ZIP_STORED), b"")  # FILE_ATTRIBUTE_DIRECTORY
        for path in sorted(program_folder.iterdir(), key=lambda p: p.name):
            if path.is_file():
                archive.writestr(entry(f"{top}/{path.name}", 0x20, zipfile.ZIP_DEFLATED),  # FILE_ATTRIBUTE_ARCHIVE
                                 path.read_bytes(), compresslevel=9)


def yaml_lines(value):
    """YAML block lines for a dict or a list; every string in double quotes
    (JSON's strings are YAML's), so that no value reads as a number or a
    date."""
    lines = []
    items = value.items() if isinstance(value, dict) else ((None, item) for item in value)
    for key, item in items:
        lead = f"{key}:" if key is not None else "-"
        if isinstance(item, (dict, list)):
            inner = yaml_lines(item)
            if key is None:  # a mapping in a list starts on the dash's line
                lines.append(f"- {inner[0]}")
                lines.extend(f"  {line}" for line in inner[1:])
            else:
                lines.append(lead)
                lines.extend(f"  {line}" for line in inner)
        else:
            lines.append(f"{lead} {json.dumps(item)}")
    return lines


def yaml_document(schema, fields):
    """A winget manifest, headed by the schema it follows."""
    header = f"# yaml-language-server: $schema=https://aka.ms/winget-manifest.{schema}.{WINGET_MANIFEST_VERSION}.schema.json"
    return "\n".join([header, ""] + yaml_lines(fields)) + "\n"


def winget_manifests(version, setup_url, setup_hash, release_date, website):
    common = {"PackageIdentifier": PACKAGE_IDENTIFIER, "PackageVersion": version}
    installers = []
    for scope, switch in SCOPE_SWITCHES.items():
        installers.append({
            "Architecture": "x64",
            "Scope": scope,
            "InstallerUrl": setup_url,
            "InstallerSha256": setup_hash.upper(),
            "InstallerSwitches": {"Silent": f"/S {switch}", "SilentWithProgress": f"/S {switch}"},
        })
    return {
        f"{PACKAGE_IDENTIFIER}.yaml": yaml_document("version", {
            **common,
            "DefaultLocale": DEFAULT_LOCALE,
            "ManifestType": "version",
            "ManifestVersion": WINGET_MANIFEST_VERSION,
        }),
        f"{PACKAGE_IDENTIFIER}.installer.yaml": yaml_document("installer", {
            **common,
            "InstallerType": "nullsoft",
            "InstallModes": ["interactive", "silent", "silentWithProgress"],
            "UpgradeBehavior": "install",
            "ExpectedReturnCodes": EXPECTED_RETURN_CODES,
            "ReleaseDate": release_date,
            "Installers": installers,
            "ManifestType": "installer",
            "ManifestVersion": WINGET_MANIFEST_VERSION,
        }),
        f"{PACKAGE_IDENTIFIER}.locale.{DEFAULT_LOCALE}.yaml": yaml_document("defaultLocale", {
            **common,
            "PackageLocale": DEFAULT_LOCALE,
            "Publisher": PUBLISHER,
            "PublisherUrl": website,
            "PackageName": PRODUCT,
            "PackageUrl": website,
            "License": LICENSE,
            "ShortDescription": SHORT_DESCRIPTION,
            "ManifestType": "defaultLocale",
            "ManifestVersion": WINGET_MANIFEST_VERSION,
        }),
    }


def scoop_manifest(version, zip_url, zip_hash, program_folder_name, website):
    manifest = {
        "version": version,
        "description": SHORT_DESCRIPTION,
        "homepage": website,
        "license": LICENSE,
        "url": zip_url,
        "hash": zip_hash,
        "extract_dir": program_folder_name,
        "shortcuts": [[PROGRAM_FILE, PRODUCT]],
    }
    return json.dumps(manifest, indent=4) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program-folder", required=True, type=pathlib.Path)
    parser.add_argument("--setup", required=True, type=pathlib.Path)
    parser.add_argument("--version", required=True)
    parser.add_argument("--release-url", required=True)
    parser.add_argument("--website", required=True)
    parser.add_argument("--source-date-epoch", required=True, type=int)
    args = parser.parse_args()

    dist = args.program_folder.parent
    commit_time = datetime.datetime.fromtimestamp(args.source_date_epoch, datetime.timezone.utc)
    release_base = f"{args.release_url.rstrip('/')}/{args.version}"

    zip_path = dist / f"hoplark-{args.version}-portable.zip"
    write_zip(zip_path, args.program_folder, commit_time)

    # The files a user downloads, then the files of the program folder as
    # they are unpacked; paths relative to the folder SHA256SUMS is in.
    listed = [args.setup, zip_path] + sorted(p for p in args.program_folder.iterdir() if p.is_file())
    sums = "".join(f"{sha256(p)}  {p.relative_to(dist).as_posix()}\n" for p in listed)
    (dist / "SHA256SUMS").write_text(sums, encoding="ascii", newline="\n")

    winget = dist / "winget"
    winget.mkdir(exist_ok=True)
    for name, text in winget_manifests(args.version, f"{release_base}/{args.setup.name}", sha256(args.setup),
                                       commit_time.date().isoformat(), args.website).items():
        (winget / name).write_text(text, encoding="utf-8", newline="\n")

    scoop = dist / "scoop"
    scoop.mkdir(exist_ok=True)
    (scoop / "hoplark.json").write_text(
        scoop_manifest(args.version, f"{release_base}/{zip_path.name}", sha256(zip_path), args.program_folder.name,
                       args.website),
        encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
