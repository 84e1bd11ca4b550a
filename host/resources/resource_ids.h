#pragma once

// Resource numbers shared by the resource script and the code that loads them.
#define CAMPUSLINE_ICON_RESOURCE 101
