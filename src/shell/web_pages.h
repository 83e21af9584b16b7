// Web pages and HTML files in the desktop's browser, and the products' own
// pages that the Help menu opens.
#pragma once

#include "platform/base/windows_types.h"

// The product pages of the Help menu's "on the Web" entries.
constexpr const char* kTavellePage = "https://tavelle.example/";
constexpr const char* kBrisquelPage = "https://brisquel.example/";

// Opens a web address (http or https) or an HTML file (a Windows path) in
// the desktop's browser; FALSE when that could not be done. The show
// command is the caller's wish for the browser's window, which the desktop
// decides on here.
BOOL OpenInBrowser(const char* fileOrAddress, int showCommand);
