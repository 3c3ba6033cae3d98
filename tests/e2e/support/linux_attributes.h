#pragma once

#include <filesystem>
#include <string>

namespace hoplark::e2e {

// Wine runs the tests as root, and root writes through Windows' read-only
// attribute and folder rights under Wine 8.0. Files and folders are made
// unchangeable on the Linux side instead (chattr +i).

// The Linux path of a Windows path, through Wine's own export; empty where
// there is none (not under Wine).
std::string LinuxPathOf(const std::filesystem::path& path);

// Starts a Linux program (its Windows path, e.g. Z:\bin\ln, and its whole
// command line). Wine gives back no handle of a Linux program to wait on:
// the caller watches for the effect.
void StartLinuxProgram(const wchar_t* program, std::wstring commandLine);

// Starts chattr +i or -i on a Linux path.
void StartSetImmutable(const std::string& linuxPath, bool immutable);

}  // namespace hoplark::e2e
