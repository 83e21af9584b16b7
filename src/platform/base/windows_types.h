// The basic value types the program's code is written with: integer
// aliases, colour references, points, sizes and rectangles.
#pragma once

#include <cstdint>

typedef int BOOL;
#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
typedef unsigned int UINT;
typedef std::int32_t LONG;
typedef std::int16_t SHORT;
typedef std::uint16_t USHORT;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef char CHAR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char* LPTSTR;
typedef const char* LPCTSTR;
typedef void* LPVOID;
typedef void* HANDLE;

// Handles are distinct pointer types, so that one kind cannot be passed
// where another is expected.
#define TAVEL_DECLARE_HANDLE(name) \
    struct name##__;               \
    typedef struct name##__* name
TAVEL_DECLARE_HANDLE(HWND);
TAVEL_DECLARE_HANDLE(HMENU);
TAVEL_DECLARE_HANDLE(HINSTANCE);
TAVEL_DECLARE_HANDLE(HICON);
TAVEL_DECLARE_HANDLE(HCURSOR);
TAVEL_DECLARE_HANDLE(HACCEL);
TAVEL_DECLARE_HANDLE(HDC);
TAVEL_DECLARE_HANDLE(HPEN);
TAVEL_DECLARE_HANDLE(HBRUSH);
TAVEL_DECLARE_HANDLE(HFONT);
TAVEL_DECLARE_HANDLE(HBITMAP);
TAVEL_DECLARE_HANDLE(HRGN);
TAVEL_DECLARE_HANDLE(HPALETTE);
typedef void* HGDIOBJ;
typedef void* HGLOBAL;
typedef HINSTANCE HMODULE;

typedef std::uintptr_t ULONG_PTR;

// A resource id in a name parameter, as resources are named by number.
#define MAKEINTRESOURCE(id) ((LPCSTR)(ULONG_PTR)(WORD)(id))
#define IS_INTRESOURCE(name) ((((ULONG_PTR)(name)) >> 16) == 0)

#define MAKEWORD(lo, hi) ((WORD)(((BYTE)(lo)) | (((WORD)((BYTE)(hi))) << 8)))
#define MAKELONG(lo, hi) ((LONG)(((WORD)(lo)) | (((DWORD)((WORD)(hi))) << 16)))
#define LOWORD(l) ((WORD)(((DWORD)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD)(w)) >> 8) & 0xff))
#define MAKEWPARAM(lo, hi) ((WPARAM)(DWORD)MAKELONG(lo, hi))
#define MAKELPARAM(lo, hi) ((LPARAM)(DWORD)MAKELONG(lo, hi))
#define MAKELRESULT(lo, hi) ((LRESULT)(DWORD)MAKELONG(lo, hi))

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

// Colours are 0x00BBGGRR; the top byte marks palette-relative (0x02) and
// palette-index (0x01) colours.
typedef DWORD COLORREF;

constexpr COLORREF RGB(int r, int g, int b)
{
    return (COLORREF)((BYTE)r | ((WORD)(BYTE)g << 8) | ((DWORD)(BYTE)b << 16));
}
constexpr BYTE GetRValue(COLORREF c) { return (BYTE)(c & 0xff); }
constexpr BYTE GetGValue(COLORREF c) { return (BYTE)((c >> 8) & 0xff); }
constexpr BYTE GetBValue(COLORREF c) { return (BYTE)((c >> 16) & 0xff); }
constexpr COLORREF PALETTEINDEX(int i) { return (COLORREF)(0x01000000 | (WORD)i); }
constexpr COLORREF PALETTERGB(int r, int g, int b) { return 0x02000000 | RGB(r, g, b); }

struct POINT {
    LONG x;
    LONG y;
};

struct POINTS {
    SHORT x;
    SHORT y;
};

struct SIZE {
    LONG cx;
    LONG cy;
};

struct RECT {
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};

typedef POINT* LPPOINT;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
typedef SIZE* LPSIZE;

// A file time: 100-nanosecond intervals since 1 January 1601 (UTC).
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
