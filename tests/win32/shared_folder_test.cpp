// The data folder's rights. Wine keeps no rights of a folder's own (a folder
// made with a security descriptor reads back with Wine's default one), so
// the test reads the descriptor that the adapter hands to CreateDirectoryW.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/services/win32_file_system.h"

#include <sddl.h>

namespace hoplark::platform::win32 {
namespace {

namespace fs = std::filesystem;

// One entry of the DACL asked for, its SID as text ("S-1-5-32-545").
struct Entry {
  BYTE type;
  BYTE flags;
  ACCESS_MASK mask;
  std::wstring sid;
  friend bool operator==(const Entry&, const Entry&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Entry& entry) {
    return out << "{type " << int(entry.type) << ", flags 0x" << std::hex << int(entry.flags) << ", mask 0x"
               << entry.mask << std::dec << ", " << Narrow(entry.sid) << "}";
  }
};

// What the adapter asked for, read while the call lasts: the descriptor is
// the adapter's and goes with it.
struct AskedRights {
  std::wstring path;
  bool descriptorGiven = false;
  bool inheritHandle = true;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  bool daclPresent = false;
  bool daclDefaulted = true;
  bool ownerGiven = true;
  std::vector<Entry> entries;
};
std::optional<AskedRights> asked;

std::wstring SidText(PSID sid) {
  LPWSTR text = nullptr;
  if (!ConvertSidToStringSidW(sid, &text)) return L"?";
  std::wstring result = text;
  LocalFree(text);
  return result;
}

BOOL WINAPI RecordingCreateDirectory(LPCWSTR path, LPSECURITY_ATTRIBUTES security) {
  AskedRights seen;
  seen.path = path;
  if (security && security->nLength == sizeof *security && security->lpSecurityDescriptor) {
    const PSECURITY_DESCRIPTOR descriptor = security->lpSecurityDescriptor;
    seen.descriptorGiven = true;
    seen.inheritHandle = security->bInheritHandle != FALSE;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &seen.control, &revision);
    PSID owner = nullptr;
    BOOL ownerDefaulted = FALSE;
    seen.ownerGiven = GetSecurityDescriptorOwner(descriptor, &owner, &ownerDefaulted) && owner;
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    if (GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted)) {
      seen.daclPresent = present && dacl;
      seen.daclDefaulted = defaulted != FALSE;
    }
    for (DWORD i = 0; seen.daclPresent && i < dacl->AceCount; ++i) {
      void* ace = nullptr;
      if (!GetAce(dacl, i, &ace)) break;
      const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
      seen.entries.push_back({allowed->Header.AceType, allowed->Header.AceFlags, allowed->Mask,
                              SidText(const_cast<DWORD*>(&allowed->SidStart))});
    }
  }
  asked = seen;
  return TRUE;
}

// Any account may be the one that makes the folder, and its maker owns it.
TEST(SharedFolderTest, TheDataFolderIsProtectedAndItsOwnerCannotChangeItsRights) {
  asked.reset();
  Win32FileSystem files(&RecordingCreateDirectory);
  ASSERT_TRUE(files.createSharedFolder("C:\\ProgramData\\Hoplark"));

  ASSERT_TRUE(asked.has_value());
  EXPECT_EQ(asked->path, L"C:\\ProgramData\\Hoplark");
  ASSERT_TRUE(asked->descriptorGiven) << "the folder would get only its parent's rights";
  EXPECT_FALSE(asked->inheritHandle);
  EXPECT_FALSE(asked->ownerGiven) << "the owner is the maker's: a standard user may set no other";
  ASSERT_TRUE(asked->daclPresent);
  EXPECT_FALSE(asked->daclDefaulted);
  // Protected: ProgramData's CREATOR OWNER full control is not merged in.
  EXPECT_TRUE(asked->control & SE_DACL_PROTECTED);
  EXPECT_TRUE(asked->control & SE_DACL_AUTO_INHERITED);

  constexpr BYTE kAllow = ACCESS_ALLOWED_ACE_TYPE;
  constexpr BYTE kEverywhere = OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE;
  constexpr BYTE kFilesOnly = OBJECT_INHERIT_ACE | INHERIT_ONLY_ACE;
  constexpr ACCESS_MASK kRead = FILE_GENERIC_READ | FILE_GENERIC_EXECUTE;
  constexpr ACCESS_MASK kModify = FILE_GENERIC_READ | FILE_GENERIC_WRITE | FILE_GENERIC_EXECUTE | DELETE;
  const std::vector<Entry> expected{
      {kAllow, kEverywhere, FILE_ALL_ACCESS, L"S-1-5-18"},        // SYSTEM
      {kAllow, kEverywhere, FILE_ALL_ACCESS, L"S-1-5-32-544"},    // Administrators
      {kAllow, 0, kRead | FILE_ADD_FILE, L"S-1-5-32-545"},        // Users, on the folder: list it, add files
      {kAllow, kFilesOnly, kModify, L"S-1-5-32-545"},             // Users, on its files: change them
      {kAllow, kEverywhere, kRead, L"S-1-3-4"},                   // OWNER RIGHTS: the owner's implicit rights
  };
  EXPECT_EQ(asked->entries, expected);
  for (const auto& entry : asked->entries) {
    if (entry.sid == L"S-1-5-32-545" || entry.sid == L"S-1-3-4") {
      EXPECT_FALSE(entry.mask & (WRITE_DAC | WRITE_OWNER)) << entry;
      // Neither the folder nor a subfolder may be deleted, renamed or made by them.
      if (!(entry.flags & INHERIT_ONLY_ACE)) {
        EXPECT_FALSE(entry.mask & (DELETE | FILE_ADD_SUBDIRECTORY)) << entry;
      }
    }
  }
}

TEST(SharedFolderTest, TheRealCallMakesOneFolderWhoseParentExists) {
  const fs::path parent = fs::temp_directory_path() / L"hoplark-shared-folder-test";
  fs::remove_all(parent);
  fs::create_directories(parent);
  Win32FileSystem files;

  EXPECT_TRUE(files.createSharedFolder(Narrow((parent / L"Hoplark").wstring())));
  EXPECT_TRUE(fs::is_directory(parent / L"Hoplark"));
  EXPECT_FALSE(files.createSharedFolder(Narrow((parent / L"Hoplark").wstring()))) << "it exists already";
  EXPECT_FALSE(files.createSharedFolder(Narrow((parent / L"missing" / L"Hoplark").wstring())));
  fs::remove_all(parent);
}

}  // namespace
}  // namespace hoplark::platform::win32
