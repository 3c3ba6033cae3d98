#!/usr/bin/env python3
"""Sets the time stamp in a PE file's header (the COFF header's
TimeDateStamp) to SOURCE_DATE_EPOCH, so that the setup program and its
uninstaller carry the last commit's time rather than the time NSIS's
prebuilt stub was made. A header checksum that was set is made anew; NSIS
leaves it 0. Run by makensis before signing: a signature covers the header.

Usage: SOURCE_DATE_EPOCH=SECONDS set_pe_time_stamp.py FILE
"""
import os
import struct
import sys


def pe_checksum(data, checksum_offset):
    total = 0
    padded = data + b"\0" * (len(data) % 2)
    for (word,) in struct.iter_unpack("<H", padded):
        total += word
    # The checksum field itself counts as zero.
    total -= sum(struct.unpack_from("<HH", data, checksum_offset))
    while total >> 16:
        total = (total & 0xFFFF) + (total >> 16)
    return (total + len(data)) & 0xFFFFFFFF


def main():
    if len(sys.argv) != 2 or not os.environ.get("SOURCE_DATE_EPOCH", "").isdigit():
        sys.exit(__doc__)
    path, epoch = sys.argv[1], int(os.environ["SOURCE_DATE_EPOCH"])
    with open(path, "rb") as stream:
        data = bytearray(stream.read())
    (header,) = struct.unpack_from("<I", data, 0x3C)
    if data[:2] != b"MZ" or data[header:header + 4] != b"PE\0\0":
        sys.exit(f"set_pe_time_stamp: {path} is not a PE file")
    struct.pack_into("<I", data, header + 8, epoch & 0xFFFFFFFF)  # after the signature, machine and section count
    checksum_offset = header + 24 + 64  # the optional header's CheckSum
    if struct.unpack_from("<I", data, checksum_offset)[0] != 0:
        struct.pack_into("<I", data, checksum_offset, pe_checksum(bytes(data), checksum_offset))
    with open(path, "wb") as stream:
        stream.write(data)


if __name__ == "__main__":
    main()
