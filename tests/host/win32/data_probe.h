#pragma once

// A library that stands where the application library lies in an installed program, in the
// "data" folder beside the executable.

#define DATA_PROBE_FILE L"probe.dll"

extern "C" __declspec(dllimport) int dataProbe();
