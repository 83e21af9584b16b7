// The configuration file "tavel.cnf" in the program folder: the oldest
// group of preferences (print borders, printed line thicknesses and grid
// weights, undo, the working folder, the default palette, the settings file
// name) and the recent-file lists of the shell. The values live in a
// process-wide store; the file is read once when the main frame is created
// and written whole whenever a dialog or command changes a value.
#pragma once

#include "platform/base/windows_types.h"

class CDC;

// The store's texts hold at most this many characters; longer values are
// cut, never overrun.
constexpr int kConfigTextMax = 259;

double GetPrintBorderLeft();
void SetPrintBorderLeft(double inches);
double GetPrintBorderRight();
void SetPrintBorderRight(double inches);
double GetPrintBorderTop();
void SetPrintBorderTop(double inches);
double GetPrintBorderBottom();
void SetPrintBorderBottom(double inches);

int GetBstitchLines();
void SetBstitchLines(int value);
int GetScreenBstitchLines();
void SetScreenBstitchLines(int value);
int GetBstitchLinesPercent();
void SetBstitchLinesPercent(int value);
int GetScreenBstitchLinesPercent();
void SetScreenBstitchLinesPercent(int value);
int GetGrid10Lines();
void SetGrid10Lines(int value);
int GetGrid5Lines();
void SetGrid5Lines(int value);
int GetGrid1Lines();
void SetGrid1Lines(int value);

// Grid weights (0 off, 1 faint, 2 solid): a Blackwork design active uses
// its own set.
int GetGrid10Weight();
void SetGrid10Weight(int value);
int GetGrid5Weight();
void SetGrid5Weight(int value);
int GetGrid1Weight();
void SetGrid1Weight(int value);

int GetCentreLines();
void SetCentreLines(int value);
int GetCentreColour();
void SetCentreColour(int value);

// Backstitch editing mode: 1 verify edits, 2 edit in the middle of a line.
// A stored 0 reads back (and is kept) as 2.
int GetVerifyBsEdits();
void SetVerifyBsEdits(int mode);

BOOL GetUndoEnabled();
void SetUndoEnabled(BOOL enabled);
// Undo memory in KB, kept within 64..16384.
int GetUndoMemory();
void SetUndoMemory(int kilobytes);

const char* GetWorkDir();
void SetWorkDir(const char* folder);
const char* GetIniFileSetting();
// "<palette>.tvp" when a default palette is named, else "".
const char* GetDefaultPaletteFileName();
int GetDisplayStroke();
double GetGammaCorrect();
int GetTemplateIsUser();

// Reads "tavel.cnf" into the store: the negative result of the open when it
// cannot be opened (the store keeps its values), else 0.
int LoadConfigFile();
// Writes the whole store and the recent-file lists.
void SaveConfigFile();

// Keeps the print borders within the page: when they leave no room, says
// so and sets all four to zero. The page size comes from the printer
// context given, else from the application's printer, else it is 8 by 10
// inches.
void CheckPrintBorders(HDC printerDC);
// The same for a page of the given size in inches.
void CheckPrintBordersForPage(double pageWidth, double pageHeight);

// Reads one CR-terminated line from a file handle (see the definition).
bool ReadTextLine(int handle, char* buffer, int size);

void WriteConfigDouble(int handle, const char* key, double value);
void WriteConfigInt(int handle, const char* key, int value);
void WriteConfigString(int handle, const char* key, const char* value);

// Puts every value of the store back to its initial value; for tests.
void ResetConfigStore();
