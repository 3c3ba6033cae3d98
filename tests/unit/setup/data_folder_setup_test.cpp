/*
 * PrepareDataFolder runs here against a scripted FakePlace, so no real folder is touched. The fake
 * answers from the fields a test has set and records most calls in steps; the tests then compare
 * the outcome, the message, the files written and the order of the steps. The path under test is
 * to inspect the place, then keep it, refuse it, or move it aside, make a fresh folder and copy
 * the listed files over. The last test needs no fake: MayRemoveIn decides from the kind of place
 * and its final path.
 */
#include "setup/data_folder_setup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace hoplark::setup {
namespace {

// The data folder's place as a script: what stands there, what the folder
// holds, and which steps fail. Records each step in order.
class FakePlace : public DataFolderPlace {
 public:
  // The names taken already beside the folder.
  std::vector<std::string> taken;
  std::optional<DataFolderFacts> inspect() override {
    steps.push_back("inspect");
    // The step is recorded before this answer, so a held folder still shows one "inspect" in the
    // expected steps.
    if (heldByAnother) return std::nullopt;
    return facts;
  }
  bool moveAside(const std::string& name) override {
    // Recorded before the answer, so a refused try counts as a step too.
    steps.push_back("move aside as " + name);
    return !failMoveAside && std::find(taken.begin(), taken.end(), name) == taken.end();
  }
  bool makeFresh() override {
    steps.push_back("make fresh");
    // A false answer leaves facts as they were, so the next inspect repeats the earlier answer
    // unless a test changes them.
    return !madeMeanwhile;
  }
  std::optional<FileFacts> asideFile(const std::string& name) override {
    // Asking for a file's facts records no step, so the step lists show only the files whose bytes
    // were read.
    const auto found = oldFiles.find(name);
    if (found == oldFiles.end()) return std::nullopt;
    return found->second.first;
  }
  std::optional<std::string> readAsideFile(const std::string& name) override {
    steps.push_back("read " + name);
    // at() throws for an unknown name, so a read that does not follow a successful asideFile fails
    // the test.
    return oldFiles.at(name).second;
  }
  bool writeFreshFile(const std::string& name, const std::string& bytes) override {
    if (freshFiles.count(name)) return false;
    freshFiles[name] = bytes;
    return true;
  }

  DataFolderFacts facts;
  bool heldByAnother = false, failMoveAside = false, madeMeanwhile = false;
  std::map<std::string, std::pair<FileFacts, std::string>> oldFiles;
  std::map<std::string, std::string> freshFiles;
  std::vector<std::string> steps;
};

const std::string kFolder = R"(C:\ProgramData\Hoplark)";
const std::vector<std::string> kFiles{"hlk.ini", "first-start.done"};
// Hyphens stand in the time because a Windows file name cannot hold a colon, and the stamp becomes
// part of a folder name.
const std::string kStamp = "2027-01-02 15-55-00";
const std::string kAside = "move aside as Hoplark (set aside by Setup 2027-01-02 15-55-00)";
// In order: is it a link, is it a folder, its size, and how many names (hard links) it has. The
// size is only scripted and need not match the bytes: "secret" below has 6 and goes with 30.
const FileFacts kPlain{false, false, 30, 1};

TEST(DataFolderSetupTest, WhatSetupDoesWithEachStateOfTheDataFoldersPlace) {
  using Steps = std::vector<std::string>;
  struct Case {
    const char* name;
    // For a folder the flag decides: with true it is kept after one inspect, with false it is
    // moved aside.
    DataFolderFacts facts;
    bool heldByAnother;
    DataFolderOutcome outcome;
    Steps steps;
    std::string message;  // a part of it
  };
  const std::vector<Case> cases{
      {"nothing there", {PlaceKind::Nothing, false}, false, DataFolderOutcome::Ready, Steps{"inspect", "make fresh"},
       ""},
      {"the folder setup made at an earlier install", {PlaceKind::Folder, true}, false, DataFolderOutcome::Ready,
       Steps{"inspect"}, ""},
      {"a folder a standard account made (or the program, for its first user)",
       {PlaceKind::Folder, false},
       false,
       DataFolderOutcome::MovedAside,
       Steps{"inspect", kAside, "make fresh", "read hlk.ini", "read first-start.done"},
       "aside as \"Hoplark (set aside by Setup 2027-01-02 15-55-00)\""},
      {"a junction or a symbolic link", {PlaceKind::Link, false}, false, DataFolderOutcome::Refused, Steps{"inspect"},
       "is a link to another place"},
      {"a file", {PlaceKind::File, false}, false, DataFolderOutcome::Refused, Steps{"inspect"}, "is a file"},
      {"a folder another program holds with the right to delete it",
       {PlaceKind::Folder, false},
       true,
       DataFolderOutcome::Refused,
       Steps{"inspect"},
       "in use by another program"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    FakePlace place;
    place.facts = row.facts;
    place.heldByAnother = row.heldByAnother;
    // The old files are there in every row, so an empty freshFiles in the other rows shows that
    // nothing was copied. The empty first-start.done checks that a file without bytes is carried
    // as well.
    place.oldFiles = {{"hlk.ini", {kPlain, "[General]\r\nHotKey=| X  49\r\n"}}, {"first-start.done", {kPlain, ""}}};
    const DataFolderResult result = PrepareDataFolder(place, kFolder, "Hoplark", kFiles, kStamp);
    EXPECT_EQ(result.outcome, row.outcome);
    EXPECT_EQ(place.steps, row.steps);
    // An empty part is found in any text, so the rows with "" leave the message unchecked.
    EXPECT_NE(result.message.find(row.message), std::string::npos) << result.message;
    if (row.outcome == DataFolderOutcome::MovedAside) {
      EXPECT_EQ(place.freshFiles.at("hlk.ini"), "[General]\r\nHotKey=| X  49\r\n");
      EXPECT_EQ(place.freshFiles.at("first-start.done"), "");
      EXPECT_EQ(result.carried, kFiles);
    } else {
      EXPECT_TRUE(place.freshFiles.empty());
    }
  }
}

TEST(DataFolderSetupTest, OnlyAPlainSmallFileOfItsOwnIsCarriedOver) {
  struct Case {
    const char* name;
    FileFacts file;
    bool carried;
  };
  const std::vector<Case> cases{
      {"a plain file", kPlain, true},
      {"empty", {false, false, 0, 1}, true},
      {"the largest carried", {false, false, kLargestCarriedFile, 1}, true},
      {"larger", {false, false, kLargestCarriedFile + 1, 1}, false},
      {"a symbolic link", {true, false, 30, 1}, false},
      {"a folder", {false, true, 0, 1}, false},
      {"a hard link: another name of another file", {false, false, 30, 2}, false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(MayCarryOver(row.file), row.carried);
    FakePlace place;
    place.facts = {PlaceKind::Folder, false};
    // first-start.done is missing from this old folder although kFiles lists it. The carried rows
    // expect no "Not carried over", so a listed file that was not there must not be reported.
    place.oldFiles = {{"hlk.ini", {row.file, "secret"}}};
    const DataFolderResult result = PrepareDataFolder(place, kFolder, "Hoplark", kFiles, kStamp);
    EXPECT_EQ(result.outcome, DataFolderOutcome::MovedAside);
    EXPECT_EQ(place.freshFiles.count("hlk.ini"), row.carried ? 1u : 0u);
    // The contents must not even be read when the facts rule a file out; a check of freshFiles
    // alone would miss that.
    EXPECT_EQ(std::count(place.steps.begin(), place.steps.end(), "read hlk.ini"), row.carried ? 1 : 0)
        << "read what is not carried over";
    EXPECT_EQ(result.message.find("Not carried over") == std::string::npos, row.carried) << result.message;
  }
}

TEST(DataFolderSetupTest, AStepThatFailsStopsSetupAndSaysWhatWasDone) {
  FakePlace stuck;
  stuck.facts = {PlaceKind::Folder, false};
  stuck.failMoveAside = true;
  DataFolderResult result = PrepareDataFolder(stuck, kFolder, "Hoplark", kFiles, kStamp);
  EXPECT_EQ(result.outcome, DataFolderOutcome::Refused);
  // One inspect, then one step for each try. The first try uses the bare name and the second ends
  // in ", 2", so the last one, ending in ", 9", is the ninth.
  EXPECT_EQ(stuck.steps.size(), 1u + kAsideAttempts);
  EXPECT_EQ(stuck.steps.back(), "move aside as Hoplark (set aside by Setup 2027-01-02 15-55-00, 9)")
      << "went on after the move failed";
  EXPECT_NE(result.message.find("Nothing was changed."), std::string::npos);

  // A folder set aside within the same second keeps its name.
  FakePlace again;
  again.facts = {PlaceKind::Folder, false};
  again.taken = {"Hoplark (set aside by Setup 2027-01-02 15-55-00)"};
  result = PrepareDataFolder(again, kFolder, "Hoplark", kFiles, kStamp);
  EXPECT_EQ(result.outcome, DataFolderOutcome::MovedAside);
  EXPECT_NE(result.message.find("(set aside by Setup 2027-01-02 15-55-00, 2)"), std::string::npos) << result.message;

  // Another account makes the folder again between the move and the make.
  FakePlace raced;
  raced.facts = {PlaceKind::Folder, false};
  // The move succeeds and only the make fails. The old folder already has its new name by then, so
  // the refusal must still say where it went.
  raced.madeMeanwhile = true;
  raced.oldFiles = {{"hlk.ini", {kPlain, "settings"}}};
  result = PrepareDataFolder(raced, kFolder, "Hoplark", kFiles, kStamp);
  EXPECT_EQ(result.outcome, DataFolderOutcome::Refused);
  EXPECT_TRUE(raced.freshFiles.empty()) << "wrote into a folder setup did not make";
  EXPECT_NE(result.message.find("set aside by Setup"), std::string::npos) << result.message;

  // Something made between the look and the make is looked at again, each
  // time for what it is, and never adopted.
  FakePlace none;
  // Each look finds nothing and each make fails, so only the limit on looks ends the loop.
  none.madeMeanwhile = true;
  EXPECT_EQ(PrepareDataFolder(none, kFolder, "Hoplark", kFiles, kStamp).outcome, DataFolderOutcome::Refused);
  EXPECT_EQ(std::count(none.steps.begin(), none.steps.end(), "inspect"), kLooksAtAnEmptyPlace);
  class AppearingPlace : public FakePlace {
   public:
    std::optional<DataFolderFacts> inspect() override {
      const auto facts = FakePlace::inspect();
      // The answer was copied first, so the first look still reports the old facts. The local
      // variable hides the member of the same name, hence this->.
      this->facts = {PlaceKind::Link, false};  // a link stands there from the second look on
      return facts;
    }
  } appearing;
  appearing.madeMeanwhile = true;
  result = PrepareDataFolder(appearing, kFolder, "Hoplark", kFiles, kStamp);
  EXPECT_EQ(result.outcome, DataFolderOutcome::Refused);
  EXPECT_NE(result.message.find("is a link"), std::string::npos) << result.message;
}

TEST(DataFolderSetupTest, TheUninstallerDeletesOnlyInTheFolderItExpectsAndNeverThroughALink) {
  struct Case {
    const char* name;
    PlaceKind kind;
    std::string finalPath;
    bool mayRemove;
  };
  const std::vector<Case> cases{
      {"the folder", PlaceKind::Folder, R"(\\?\C:\ProgramData\Hoplark)", true},
      {"the folder, in other capitals", PlaceKind::Folder, R"(\\?\c:\programdata\HOPLARK\)", true},
      {"a link", PlaceKind::Link, R"(\\?\C:\ProgramData\Hoplark)", false},
      {"a file", PlaceKind::File, R"(\\?\C:\ProgramData\Hoplark)", false},
      {"a folder whose path leads elsewhere (a parent was a link)", PlaceKind::Folder, R"(\\?\C:\Windows\System32)",
       false},
      {"a longer path", PlaceKind::Folder, R"(\\?\C:\ProgramData\Hoplark\inner)", false},
      {"nothing", PlaceKind::Nothing, "", false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // The flag is false in each row, so the two accepted rows show that removal does not depend on
    // it.
    EXPECT_EQ(MayRemoveIn({row.kind, false}, row.finalPath, kFolder), row.mayRemove);
  }
}

}  // namespace
}  // namespace hoplark::setup
