// The picture files the program reads itself: Windows bitmaps, PCX and
// TIFF (its first image). Each reader checks the header, starts an import
// on the converter and feeds the picture pixel by pixel; it converts
// nothing itself. 1 when the picture was fed, 0 when the file cannot be
// read or the import was cancelled; problems are reported in message boxes.
#pragma once

#include "platform/base/windows_types.h"
#include "platform/gdi/gdi_types.h"

class CImageConverter;

// The largest bitmap picture read, in either direction.
constexpr int PICTURE_MAX_BMP_SIDE = 2048;

int LoadBmpFile(CImageConverter* converter, const char* path, BOOL direct, int modeFlags, BOOL fitToDesign);
int LoadPcxFile(CImageConverter* converter, const char* path, BOOL direct, int modeFlags, BOOL fitToDesign);
int LoadTiffFile(CImageConverter* converter, const char* path, BOOL direct, int modeFlags, BOOL fitToDesign);

// The design a picture was converted into is named by the picture's path
// until it is saved, is marked changed, and asks for a design file's name
// on its first save; an empty path (a scan) leaves it untitled.
void NamePictureDesign(const char* picturePath);

// Writes the context's pixels as an uncompressed bitmap, 24 bits or 1 bit
// (a pixel is white when red + green + blue exceed 383). TRUE when the
// whole file was written and closed; FALSE, after a message when the file
// cannot be created, on any failure.
BOOL SaveBmpFile(const char* path, HDC dc, int width, int height, BOOL trueColour);
