#pragma once

// The operating system's side of the host, one source per system. The Windows source is plain
// Win32 without Qt, so that it cross-compiles and its tests run where no Windows machine is.

#include "window_geometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace campusline::platform {

// A top-level window's native handle: the HWND on Windows, the X11 window id elsewhere.
using NativeWindow = std::uintptr_t;

// Names the process for the desktop shell (task-bar grouping, desktop entry). Called before
// the first window exists; false when the system refused the name.
bool setApplicationIdentity(std::string_view identity);

// Connects the standard streams to the console of the program that started this one, or to
// a new console when a debugger runs it without one.
void attachConsole();

// The COM apartment of the main thread for the life of the object.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

private:
    [[maybe_unused]] bool initialized_ = false;
};

// The program's arguments without the program itself, each as UTF-8.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// Completes the hidden window that Qt has placed (in logical pixels, which Qt scales for the
// monitor): the program's icon and, on Windows, the user's title-bar theme.
void prepareWindow(NativeWindow window);

// Keeps a shown window out of sight until revealWindow, so the first thing a person sees is
// the first drawn frame.
void concealWindow(NativeWindow window);
void revealWindow(NativeWindow window);

// Offers one native message of the window; a change of the user's theme is followed by the
// title bar. True when the message may mean that the user's light or dark mode changed.
bool handleNativeMessage(NativeWindow window, const void* message);

} // namespace campusline::platform
