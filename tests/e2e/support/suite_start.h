#pragma once

namespace hoplark::e2e {

// What every program that drives the real hoplark.exe does first: reads
// GoogleTest's arguments and --dist=FOLDER, refuses to run outside the
// private Wine prefix and display of the scripts, puts the prefix's "Common
// AppData" shell folder back to Wine's value if an earlier run left it
// moved, and has the stub browser registered before the first test.
// False: the program must end with 2.
bool StartSuite(int& argc, wchar_t** argv, const char* programName);

}  // namespace hoplark::e2e
