// What the desktop does for the program: web pages open in the user's
// browser, and other programs are started when this system has them.
#pragma once

#include "platform/base/windows_types.h"

// Opens the address in the desktop's browser; FALSE when it could not,
// also when the desktop names no browser for its kind of address.
BOOL OpenAddressInBrowser(const char* address);
// Whether the desktop has a browser for addresses of the scheme ("https"):
// $BROWSER is set, or the desktop's file types name a program for the
// scheme. When the file types cannot be asked, TRUE: the opening decides.
BOOL DesktopHasBrowserFor(const char* scheme);
// Opens a file (a Windows path) with the program the desktop has for its
// kind; FALSE when the file is missing or the desktop could not open it.
BOOL OpenFileOnDesktop(const char* path);
// Starts a program (a Windows path) without waiting for it. Programs made
// for Windows (".exe", ".com", ".bat") do not run here: FALSE, and
// nothing is started.
BOOL StartProgram(const char* path);
