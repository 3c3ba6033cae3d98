#pragma once

#include <filesystem>
#include <string>

// What make_update_fixtures.py made and run_update_loop.sh serves, as the
// command line names them: --fixtures=FOLDER and --sites=FILE (one line per
// site: its name and its base, scheme, host and port).
namespace hoplark::e2e {

// Reads the two options; the others are left for GoogleTest.
void SetLoopFixtures(int argc, wchar_t** argv);
bool LoopFixturesGiven();

// The test updater, signed with the test code-signing certificate.
std::filesystem::path TestUpdater();
// The newer release: its version and its program folder.
std::string NewerVersion();
std::filesystem::path NewerProgramFolder();
// The base of a served site ("good", "offline", "https", ...); a failure
// of the test when the run serves none of that name.
std::string SiteBase(const std::string& name);

}  // namespace hoplark::e2e
