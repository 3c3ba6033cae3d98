// The data folder's rights. Wine keeps no rights of a folder's own (a folder
// made with a security descriptor reads back with Wine's default one), so
// the test reads the descriptor that the adapter hands to CreateDirectoryW.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/win32/toolkit/wide_text.h"
#include "platform/win32/services/win32_file_system.h"

namespace hoplark::platform::win32 {
namespace {

namespace fs = std::filesystem;

// What the adapter asked for, read while the call lasts: the descriptor is
// the adapter's and goes with it.
struct AskedRights {
  std::wstring path;
  bool descriptorGiven = false;
  bool inheritHandle = true;
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  bool daclPresent = false;
  bool daclDefaulted = true;
  DWORD aceCount = 0;
  BYTE aceType = 0xFF;
  BYTE aceFlags = 0;
  ACCESS_MASK mask = 0;
  bool forBuiltinUsers = false;
};
std::optional<AskedRights> asked;

BOOL WINAPI RecordingCreateDirectory(LPCWSTR path, LPSECURITY_ATTRIBUTES security) {
  AskedRights seen;
  seen.path = path;
  if (security && security->nLength == sizeof *security && security->lpSecurityDescriptor) {
    const PSECURITY_DESCRIPTOR descriptor = security->lpSecurityDescriptor;
    seen.descriptorGiven = true;
    seen.inheritHandle = security->bInheritHandle != FALSE;
    DWORD revision = 0;
    GetSecurityDescriptorControl(descriptor, &seen.control, &revision);
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    if (GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted)) {
      seen.daclPresent = present && dacl;
      seen.daclDefaulted = defaulted != FALSE;
    }
    if (seen.daclPresent) {
      seen.aceCount = dacl->AceCount;
      void* ace = nullptr;
      if (GetAce(dacl, 0, &ace)) {
        const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(ace);
        seen.aceType = allowed->Header.AceType;
        seen.aceFlags = allowed->Header.AceFlags;
        seen.mask = allowed->Mask;
        BYTE users[SECURITY_MAX_SID_SIZE] = {};
        DWORD size = sizeof users;
        seen.forBuiltinUsers = CreateWellKnownSid(WinBuiltinUsersSid, nullptr, users, &size) &&
                               EqualSid(const_cast<DWORD*>(&allowed->SidStart), users);
      }
    }
  }
  asked = seen;
  return TRUE;
}

TEST(SharedFolderTest, TheDataFolderLetsEveryUserChangeItsFilesAndKeepsWhatItsParentHandsDown) {
  asked.reset();
  Win32FileSystem files(&RecordingCreateDirectory);
  ASSERT_TRUE(files.createSharedFolder("C:\\ProgramData\\Hoplark"));

  ASSERT_TRUE(asked.has_value());
  EXPECT_EQ(asked->path, L"C:\\ProgramData\\Hoplark");
  ASSERT_TRUE(asked->descriptorGiven) << "the folder would get only its parent's rights";
  EXPECT_FALSE(asked->inheritHandle);
  ASSERT_TRUE(asked->daclPresent);
  EXPECT_FALSE(asked->daclDefaulted);
  // Not protected: Administrators, SYSTEM and CREATOR OWNER come from the parent.
  EXPECT_FALSE(asked->control & SE_DACL_PROTECTED);
  EXPECT_TRUE(asked->control & SE_DACL_AUTO_INHERITED);

  ASSERT_EQ(asked->aceCount, DWORD{1}) << "one right of our own; the rest is inherited";
  EXPECT_EQ(asked->aceType, ACCESS_ALLOWED_ACE_TYPE);
  EXPECT_TRUE(asked->forBuiltinUsers);
  // Modify: read, write, execute and delete; never the rights to change rights or take ownership.
  EXPECT_EQ(asked->mask, ACCESS_MASK{FILE_GENERIC_READ | FILE_GENERIC_WRITE | FILE_GENERIC_EXECUTE | DELETE});
  EXPECT_FALSE(asked->mask & (WRITE_DAC | WRITE_OWNER));
  // Handed to the files and folders made in it, and applying to the folder itself.
  EXPECT_EQ(asked->aceFlags, BYTE{OBJECT_INHERIT_ACE | INHERIT_ONLY_ACE}) << "the files, not the folder itself";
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
