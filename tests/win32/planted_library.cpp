// A library planted beside a program under the name of one of Windows' own:
// its export tells a test which of the two the loader took.
#include <windows.h>

extern "C" __declspec(dllexport) int HoplarkPlantedLibrary() { return 1; }

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
