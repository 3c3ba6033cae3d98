/*
 * UnsafeParent decides here whether an account without administrator rights could swap, rename or
 * open up a folder above the install folder. The tests hand it parents built by hand, nearest
 * first, each with its owner and access entries, and expect either no refusal or the path and
 * reason of one. A folder that does not exist yet is judged by what it would inherit from those
 * above it. ParentRefusalText then turns path and reason into the sentence shown to the user.
 */
#include "setup/parent_rights.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hoplark::setup {
namespace {

const std::string kTrustedInstaller = "S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464";
const std::string kSystem = "S-1-5-18", kAdministrators = "S-1-5-32-544", kUsers = "S-1-5-32-545",
                  kAuthenticatedUsers = "S-1-5-11", kEveryone = "S-1-1-0", kCreatorOwner = "S-1-3-0",
                  kAppPackages = "S-1-15-2-1";
// kAdmin is passed to UnsafeParent as the account whose folders are accepted; a folder owned by
// kStandardUser is refused.
const std::string kAdmin = "S-1-5-21-1-2-3-500", kStandardUser = "S-1-5-21-1-2-3-1001";
// kModify contains the right to delete (0x10000) but neither 0x40, deleting what is inside, nor
// 0x40000, changing the rights. That is why rows with kModify expect "rename or delete it". The
// generic masks share no bit with the specific ones, so they have to be recognised on their own.
constexpr std::uint32_t kFull = 0x1f01ff, kModify = 0x1301bf, kReadExecute = 0x1200a9, kAddSubfolder = 0x4,
                        kGenericAll = 0x10000000, kGenericReadExecute = 0xa0000000, kOICI = 0x3, kIO = 0x8;

// C:\ as Windows 10 and 11 make it: Authenticated Users may make folders in
// it, and modify what they make (inherit only).
ParentFolder VolumeRoot() {
  return {R"(C:\)", true, true, false, kSystem,
          {{true, kOICI, kFull, kAdministrators},
           {true, kOICI, kFull, kSystem},
           {true, kOICI, kReadExecute, kUsers},
           {true, kOICI | kIO, kModify, kAuthenticatedUsers},
           {true, 0, kAddSubfolder, kAuthenticatedUsers}},
          true};
}

// C:\Program Files.
ParentFolder ProgramFiles() {
  // Most accounts have one entry for the folder itself and an inherit only one for what is made in
  // it. Windows replaces the creator owner by the account that makes the folder, so its full
  // control must not count as a stranger's right.
  return {R"(C:\Program Files)", true, true, false, kTrustedInstaller,
          {{true, 0, kFull, kTrustedInstaller},
           {true, 0x2 | kIO, kGenericAll, kTrustedInstaller},
           {true, 0, kModify, kSystem},
           {true, kOICI | kIO, kGenericAll, kSystem},
           {true, 0, kModify, kAdministrators},
           {true, kOICI | kIO, kGenericAll, kAdministrators},
           {true, 0, kReadExecute, kUsers},
           {true, kOICI | kIO, kGenericReadExecute, kUsers},
           {true, kOICI | kIO, kGenericAll, kCreatorOwner},
           {true, 0, kReadExecute, kAppPackages}},
          true};
}

ParentFolder Folder(const std::string& path, const std::string& owner, std::vector<AccessEntry> entries) {
  return {path, true, true, false, owner, std::move(entries), false};
}

// Owner and entries are empty because there is nothing to read yet; the rights have to come from
// the parent that follows in the list.
ParentFolder NotYetMade(const std::string& path) { return {path, false, true, false, "", {}, false}; }

TEST(ParentRightsTest, AParentAStandardAccountOwnsOrMayReplaceIsRefused) {
  const std::vector<AccessEntry> adminsOnly{{true, kOICI, kFull, kAdministrators}, {true, kOICI, kFull, kSystem},
                                            {true, kOICI, kReadExecute, kUsers}};
  struct Case {
    const char* name;
    std::vector<ParentFolder> parents;  // from the install folder's parent up
    std::string refusedPath;            // "" when accepted
    std::string why;
  };
  // The nearest unsafe parent is the one reported. With C:\Tools giving Users modify, both A and
  // A\B would inherit it, and the refusal names C:\Tools\A\B.
  const std::vector<Case> cases{
      {"the default under Program Files", {ProgramFiles(), VolumeRoot()}, "", ""},
      {"a folder an administrator made at the root, owned by the account",
       {Folder(R"(C:\Tools)", kAdmin, adminsOnly), VolumeRoot()}, "", ""},
      {"a folder a standard user made",
       {Folder(R"(C:\Tools)", kStandardUser, adminsOnly), VolumeRoot()}, R"(C:\Tools)", "belongs to another account"},
      {"a parent granting Users modify",
       {Folder(R"(C:\Tools)", kAdministrators, {{true, kOICI, kModify, kUsers}}), VolumeRoot()},
       R"(C:\Tools)", "gives S-1-5-32-545 the right to rename or delete it"},
      {"a parent granting Everyone the change of its rights",
       {Folder(R"(C:\Tools)", kAdministrators, {{true, 0, 0x40000 | kReadExecute, kEveryone}}), VolumeRoot()},
       R"(C:\Tools)", "the right to change its rights"},
      {"a parent granting the deletion of what is in it",
       {Folder(R"(C:\Tools)", kAdministrators, {{true, 0, 0x40 | kReadExecute, kAuthenticatedUsers}}), VolumeRoot()},
       R"(C:\Tools)", "the right to delete or rename what is in it"},
      {"a grandparent granting Users full control (generic)",
       {Folder(R"(C:\Tools\Apps)", kAdministrators, adminsOnly),
        Folder(R"(C:\Tools)", kAdministrators, {{true, 0, kGenericAll, kUsers}}), VolumeRoot()},
       R"(C:\Tools)", "full control"},
      {"an entry for Users that only new files inherit",
       {Folder(R"(C:\Tools)", kAdministrators, {{true, kOICI, kFull, kAdministrators}, {true, kOICI | kIO, kModify, kUsers}}),
        VolumeRoot()},
       "", ""},
      {"a deny entry takes nothing it could give",
       {Folder(R"(C:\Tools)", kAdministrators, {{false, 0, kFull, kUsers}, {true, kOICI, kFull, kAdministrators}}),
        VolumeRoot()},
       "", ""},
      {"a parent that is a link",
       {{R"(C:\Tools)", true, true, true, kAdministrators, adminsOnly, true}, VolumeRoot()}, R"(C:\Tools)",
       "is a link to another folder"},
      {"a parent whose rights cannot be read",
       {{R"(C:\Tools)", true, false, false, "", {}, false}, VolumeRoot()}, R"(C:\Tools)", "cannot read"},
      // A folder setup makes at the root inherits Authenticated Users'
      // modify: they could rename it away with the install folder in it.
      {"a folder setup would make at the root", {NotYetMade(R"(C:\Tools)"), VolumeRoot()}, R"(C:\Tools)",
       "would give S-1-5-11 the right to rename or delete it"},
      {"a folder setup would make under Program Files", {NotYetMade(R"(C:\Program Files\Tools)"), ProgramFiles(),
       VolumeRoot()}, "", ""},
      {"folders setup would make under a user's folder",
       {NotYetMade(R"(C:\Tools\A\B)"), NotYetMade(R"(C:\Tools\A)"),
        Folder(R"(C:\Tools)", kAdministrators, {{true, kOICI, kModify, kUsers}}), VolumeRoot()},
       R"(C:\Tools\A\B)", "would give S-1-5-32-545 the right to rename or delete it"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    const auto refusal = UnsafeParent(row.parents, kAdmin);
    if (row.refusedPath.empty()) {
      // The streamed text is evaluated only when the check fails, which is when refusal holds a
      // value to read.
      EXPECT_FALSE(refusal) << refusal->path << " " << refusal->why;
      continue;
    }
    // An ASSERT, because the lines below read through refusal. It leaves the whole test, so later
    // rows do not run after a failure here.
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->path, row.refusedPath);
    EXPECT_NE(refusal->why.find(row.why), std::string::npos) << refusal->why;
  }
}

TEST(ParentRightsTest, TheRefusalNamesTheFolderAndThePlaceThatPasses) {
  // The reason is set straight after the path, so each reason must read as the rest of a sentence:
  // "C:\Tools" and "belongs to another account".
  const std::string text = ParentRefusalText(R"(C:\Tools\Hoplark)", {R"(C:\Tools)", "belongs to another account"});
  EXPECT_NE(text.find(R"(C:\Tools\Hoplark is in a folder that other accounts may change: C:\Tools belongs to another account.)"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("Program Files"), std::string::npos);
}

}  // namespace
}  // namespace hoplark::setup
