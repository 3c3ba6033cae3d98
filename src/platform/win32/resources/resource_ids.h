#pragma once

// Resource ids shared by hoplark.rc and the code.
#define IDI_HOPLARK 1
