#!/usr/bin/env python3
"""Writes the C++ header that holds the public key of the release site's
manifests, for the updater: from the private key's PEM file (--private), or
from the public key's (--public), or with no key at all (neither). The key is
an ECDSA P-256 key; the header holds its point as X then Y, 32 bytes each,
big-endian, which is how CNG's BCRYPT_ECCPUBLIC_BLOB takes it. Nothing of the
private key is printed or written. The header is rewritten only when it
changes, so that an unchanged key rebuilds nothing."""
import argparse
import pathlib
import sys


def public_point(private_path, public_path):
    import ecdsa  # Debian's python3-ecdsa

    if private_path:
        key = ecdsa.SigningKey.from_pem(pathlib.Path(private_path).read_bytes()).get_verifying_key()
    else:
        key = ecdsa.VerifyingKey.from_pem(pathlib.Path(public_path).read_bytes())
    if key.curve != ecdsa.NIST256p:
        sys.exit(f"the update key must be an ECDSA P-256 key, not {key.curve.name}")
    return key.to_string()  # X || Y


def header(point):
    body = ", ".join(f"0x{byte:02x}" for byte in point) if point else ""
    return (
        "#pragma once\n"
        "// Made by the build (release/site/update_public_key.py) from HOPLARK_UPDATE_KEY or\n"
        "// HOPLARK_UPDATE_PUBLIC_KEY: the public key of the release site's manifests,\n"
        "// ECDSA P-256, its point as X then Y (32 bytes each, big-endian).\n"
        "#include <array>\n"
        "#include <cstdint>\n\n"
        "namespace hoplark::renew {\n\n"
        f"inline constexpr bool kHasUpdatePublicKey = {'true' if point else 'false'};\n"
        f"inline constexpr std::array<std::uint8_t, 64> kUpdatePublicKey{{{body}}};\n\n"
        "}  // namespace hoplark::renew\n"
    )


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--private")
    parser.add_argument("--public")
    parser.add_argument("--out", required=True, type=pathlib.Path)
    args = parser.parse_args()
    point = public_point(args.private, args.public) if (args.private or args.public) else b""
    text = header(point)
    if not args.out.exists() or args.out.read_text() != text:
        args.out.parent.mkdir(parents=True, exist_ok=True)
        args.out.write_text(text)


if __name__ == "__main__":
    main()
