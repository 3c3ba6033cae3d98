#!/usr/bin/env python3
"""Checks a build's release files against the files they describe and
against what the package managers' published schemas require: winget's
manifest schemas 1.6.0 (version, installer, defaultLocale) and Scoop's app
manifest schema. The required fields and patterns below are copied from
those schemas; a failure names the file and what is wrong.

Usage: check_release_files.py PROGRAM_FOLDER SETUP VERSION RELEASE_URL
"""
import hashlib
import json
import pathlib
import re
import sys
import zipfile

import yaml

# winget, schemas/JSON/manifests/v1.6.0 of the winget client's repository.
WINGET_REQUIRED = {
    "version": ["PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType", "ManifestVersion"],
    "installer": ["PackageIdentifier", "PackageVersion", "Installers", "ManifestType", "ManifestVersion"],
    "defaultLocale": ["PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher", "PackageName", "License",
                      "ShortDescription", "ManifestType", "ManifestVersion"],
}
WINGET_INSTALLER_REQUIRED = ["Architecture", "InstallerUrl", "InstallerSha256"]
WINGET_PACKAGE_IDENTIFIER = re.compile(r'^[^.\s\\/:*?"<>|\x01-\x1f]{1,32}(\.[^.\s\\/:*?"<>|\x01-\x1f]{1,32}){1,7}$')
WINGET_PACKAGE_VERSION = re.compile(r'^[^\\/:*?"<>|\x01-\x1f]+$')
WINGET_LOCALE = re.compile(r"^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$")
WINGET_MANIFEST_VERSION = re.compile(r"^\d{1,5}(\.\d{1,5}){2}$")
WINGET_URL = re.compile(r"^([Hh][Tt][Tt][Pp][Ss]?)://.+$")
WINGET_SHA256 = re.compile(r"^[A-Fa-f0-9]{64}$")
WINGET_ARCHITECTURES = {"x86", "x64", "arm", "arm64", "neutral"}
WINGET_INSTALLER_TYPES = {"msix", "msi", "appx", "exe", "zip", "inno", "nullsoft", "wix", "burn", "pwa", "portable"}
WINGET_SCOPES = {"user", "machine"}
WINGET_RETURN_RESPONSES = {
    "packageInUse", "packageInUseByApplication", "installInProgress", "fileInUse", "missingDependency", "diskFull",
    "insufficientMemory", "invalidParameter", "noNetwork", "contactSupport", "rebootRequiredToFinish",
    "rebootRequiredForInstall", "rebootInitiated", "cancelledByUser", "alreadyInstalled", "downgrade",
    "blockedByPolicy", "systemNotSupported", "custom",
}
# minLength of the defaultLocale strings.
WINGET_MIN_LENGTHS = {"Publisher": 2, "PackageName": 2, "License": 3, "ShortDescription": 3}

# Scoop, schema.json of Scoop's repository: "version" is required and no
# other top-level name is allowed (additionalProperties: false).
SCOOP_REQUIRED = ["version"]
SCOOP_PROPERTIES = {
    "_comment", "##", "architecture", "autoupdate", "bin", "persist", "checkver", "cookie", "depends", "description",
    "env_add_path", "env_set", "extract_dir", "extract_to", "hash", "homepage", "innosetup", "installer", "license",
    "msi", "notes", "post_install", "pre_install", "psmodule", "shortcuts", "suggest", "uninstaller", "url", "version",
}
SCOOP_VERSION = re.compile(r"^[\w\-.+_]+$")
SCOOP_HASH = re.compile(r"^([a-fA-F0-9]{64}|(sha1|sha256|sha512|md5):([a-fA-F0-9]{32}|[a-fA-F0-9]{40}|[a-fA-F0-9]{64}|[a-fA-F0-9]{128}))$")

# The programs that every release ships in its program folder: Hoplark and
# its updater.
PROGRAM_FILES = ["hoplark.exe", "k-renew.exe"]

# The setup program's silent switch for each scope.
SCOPE_SWITCHES = {"machine": "/AllUsers", "user": "/CurrentUser"}
# Exit codes of the setup program that winget must know (installer/hoplark.nsi):
# 3, installed in the other scope, is not a failure to report as one.
SETUP_EXIT_CODES = {1: "cancelledByUser", 3: "alreadyInstalled"}

failures = []


def check(condition, where, what):
    if not condition:
        failures.append(f"{where}: {what}")
    return condition


def sha256(path):
    return hashlib.sha256(path.read_bytes()).hexdigest()


def check_sums(dist, setup, zip_path, program_folder):
    where = "SHA256SUMS"
    listed = {}
    for line in (dist / where).read_text(encoding="ascii").splitlines():
        match = re.fullmatch(r"([0-9a-f]{64})  (\S.*)", line)
        if check(match, where, f"not a sha256sum line: {line!r}"):
            listed[match.group(2)] = match.group(1)
    expected = [setup, zip_path] + [p for p in program_folder.iterdir() if p.is_file()]
    for path in expected:
        name = path.relative_to(dist).as_posix()
        if check(name in listed, where, f"{name} is not listed"):
            check(listed[name] == sha256(path), where, f"the hash of {name} is not the file's")
    for name in listed:
        check((dist / name).is_file(), where, f"lists {name}, which is not there")


def check_zip(zip_path, program_folder):
    where = zip_path.name
    with zipfile.ZipFile(zip_path) as archive:
        check(archive.testzip() is None, where, "a damaged entry")
        infos = archive.infolist()
        names = [info.filename for info in infos]
        check(names == sorted(names), where, f"entries not in order: {names}")
        check(len({info.date_time for info in infos}) == 1, where, "entries of different times")
        top = program_folder.name
        files = {p.name: p.read_bytes() for p in program_folder.iterdir() if p.is_file()}
        inside = {name[len(top) + 1:]: archive.read(name) for name in names
                  if name.startswith(top + "/") and not name.endswith("/")}
        check(set(names) - {top + "/"} == {f"{top}/{name}" for name in inside}, where,
              f"entries outside {top}/: {names}")
        check(inside == files, where, f"does not hold exactly the files of {program_folder}")


def load_yaml(path):
    try:
        document = yaml.safe_load(path.read_text(encoding="utf-8"))
    except yaml.YAMLError as error:
        check(False, path.name, f"does not parse: {error}")
        return {}
    check(isinstance(document, dict), path.name, "is not a mapping")
    return document if isinstance(document, dict) else {}


def check_winget(folder, setup, version, release_url):
    manifests = {}
    for path in sorted(folder.glob("*.yaml")):
        document = load_yaml(path)
        manifests.setdefault(document.get("ManifestType"), []).append((path.name, document))
    for kind, required in WINGET_REQUIRED.items():
        if not check(len(manifests.get(kind, [])) == 1, "winget", f"not exactly one {kind} manifest"):
            continue
        name, document = manifests[kind][0]
        for field in required:
            check(document.get(field) not in (None, ""), name, f"no {field}")
        check(WINGET_PACKAGE_IDENTIFIER.match(str(document.get("PackageIdentifier", ""))), name,
              "PackageIdentifier does not match the schema")
        check(WINGET_PACKAGE_VERSION.match(str(document.get("PackageVersion", ""))), name,
              "PackageVersion does not match the schema")
        check(document.get("PackageVersion") == version, name, f"PackageVersion is not {version}")
        check(WINGET_MANIFEST_VERSION.match(str(document.get("ManifestVersion", ""))), name,
              "ManifestVersion does not match the schema")
    if any(len(manifests.get(kind, [])) != 1 for kind in WINGET_REQUIRED):
        return
    (version_name, version_manifest), = manifests["version"]
    (installer_name, installer), = manifests["installer"]
    (locale_name, locale), = manifests["defaultLocale"]
    identifiers = {document["PackageIdentifier"] for document in (version_manifest, installer, locale)}
    check(len(identifiers) == 1, "winget", f"the manifests name different packages: {identifiers}")
    check(WINGET_LOCALE.match(version_manifest["DefaultLocale"]), version_name, "DefaultLocale is not a locale")
    check(locale["PackageLocale"] == version_manifest["DefaultLocale"], locale_name,
          "PackageLocale is not the version manifest's DefaultLocale")
    for field, length in WINGET_MIN_LENGTHS.items():
        check(len(str(locale.get(field, ""))) >= length, locale_name, f"{field} is shorter than {length}")

    installers = installer["Installers"]
    check(isinstance(installers, list) and installers, installer_name, "Installers is not a list of installers")
    scopes = {}
    for index, entry in enumerate(installers if isinstance(installers, list) else []):
        where = f"{installer_name}, installer {index + 1}"
        for field in WINGET_INSTALLER_REQUIRED:
            check(entry.get(field), where, f"no {field}")
        check(entry.get("Architecture") in WINGET_ARCHITECTURES, where, "Architecture is not one of the schema's")
        check((entry.get("InstallerType") or installer.get("InstallerType")) in WINGET_INSTALLER_TYPES, where,
              "no InstallerType of the schema's, here or at the top")
        url = str(entry.get("InstallerUrl", ""))
        check(WINGET_URL.match(url), where, "InstallerUrl is not an http(s) address")
        check(url == f"{release_url}/{version}/{setup.name}", where, f"InstallerUrl is not the setup's: {url}")
        check(WINGET_SHA256.match(str(entry.get("InstallerSha256", ""))), where, "InstallerSha256 is not a SHA-256")
        check(str(entry.get("InstallerSha256", "")).lower() == sha256(setup), where,
              "InstallerSha256 is not the setup program's")
        scope = entry.get("Scope")
        check(scope in WINGET_SCOPES, where, "Scope is not user or machine")
        scopes[scope] = entry.get("InstallerSwitches", {})
    check(set(scopes) == WINGET_SCOPES, installer_name, f"not one installer for each scope: {sorted(map(str, scopes))}")
    codes = installer.get("ExpectedReturnCodes", [])
    listed = {}
    for entry in codes if isinstance(codes, list) else []:
        code, response = entry.get("InstallerReturnCode"), entry.get("ReturnResponse")
        check(isinstance(code, int) and code != 0 and -2147483648 <= code <= 4294967295, installer_name,
              f"InstallerReturnCode {code!r} is not a non-zero 32-bit integer")
        check(response in WINGET_RETURN_RESPONSES, installer_name, f"ReturnResponse {response!r} is not the schema's")
        check(code not in listed, installer_name, f"exit code {code} listed twice")
        listed[code] = response
    for code, response in SETUP_EXIT_CODES.items():
        check(listed.get(code) == response, installer_name, f"exit code {code} is not listed as {response}")
    for scope, switch in SCOPE_SWITCHES.items():
        for mode in ("Silent", "SilentWithProgress"):
            words = str(scopes.get(scope, {}).get(mode, "")).split()
            check("/S" in words and switch in words, installer_name,
                  f"the {scope} installer's {mode} switches are not /S and {switch}")


def check_scoop(path, zip_path, program_folder, version, release_url):
    where = path.name
    try:
        manifest = json.loads(path.read_text(encoding="utf-8"))
    except json.JSONDecodeError as error:
        check(False, where, f"does not parse: {error}")
        return
    for field in SCOOP_REQUIRED:
        check(field in manifest, where, f"no {field}")
    check(set(manifest) <= SCOOP_PROPERTIES, where, f"names the schema does not allow: {set(manifest) - SCOOP_PROPERTIES}")
    check(SCOOP_VERSION.match(str(manifest.get("version", ""))), where, "version does not match the schema")
    check(manifest.get("version") == version, where, f"version is not {version}")
    url = str(manifest.get("url", ""))
    check("$" not in url and url == f"{release_url}/{version}/{zip_path.name}", where, f"url is not the zip's: {url}")
    check(SCOOP_HASH.match(str(manifest.get("hash", ""))), where, "hash does not match the schema")
    check(str(manifest.get("hash", "")).lower().removeprefix("sha256:") == sha256(zip_path), where,
          "hash is not the zip's")
    check(manifest.get("extract_dir") == program_folder.name, where, "extract_dir is not the zip's folder")
    for shortcut in manifest.get("shortcuts", []):
        check(2 <= len(shortcut) <= 4, where, f"a shortcut of {len(shortcut)} strings")
        check((program_folder / shortcut[0]).is_file(), where, f"the shortcut's {shortcut[0]} is not in the zip")


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    program_folder, setup = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    version, release_url = sys.argv[3], sys.argv[4].rstrip("/")
    dist = program_folder.parent
    zip_path = dist / f"hoplark-{version}-portable.zip"
    for needed in (setup, zip_path, dist / "SHA256SUMS", dist / "scoop" / "hoplark.json"):
        if not needed.is_file():
            sys.exit(f"missing: {needed}")
    for name in PROGRAM_FILES:
        check((program_folder / name).is_file(), program_folder.name, f"{name} is missing")
    check_sums(dist, setup, zip_path, program_folder)
    check_zip(zip_path, program_folder)
    check_winget(dist / "winget", setup, version, release_url)
    check_scoop(dist / "scoop" / "hoplark.json", zip_path, program_folder, version, release_url)
    for failure in failures:
        print(failure)
    print(f"release files: {'fail' if failures else 'ok'}, {len(failures)} faults")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
