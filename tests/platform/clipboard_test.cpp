/*
 * Checks global memory blocks and the clipboard that carries them: bytes come back unchanged, a
 * new copy replaces every earlier format, and bitmaps and DIBs are converted into each other on
 * request. Put opens, empties, fills and closes the clipboard; ClipboardBytes opens it again and
 * copies the block out before closing. The contents outlast a test, so they are replaced before
 * they are checked. A block belongs to the clipboard once SetClipboardData has accepted it, and
 * stays the caller's when it is refused.
 */
#include "platform/framework/clipboard.h"
#include "platform/framework/desktop_clipboard.h"
#include "platform/gdi/gdi.h"
#include "platform/base/global_memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {
// The caller owns the block until the clipboard accepts it.
HGLOBAL BlockWith(const std::string& bytes)
{
    HGLOBAL block = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

// Copies by GlobalSize and not up to a zero byte, so binary data with zeros inside comes back
// whole.
std::string BytesOf(HANDLE block)
{
    const char* bytes = static_cast<const char*>(GlobalLock(block));
    std::string copy(bytes, GlobalSize(block));
    GlobalUnlock(block);
    return copy;
}

void Put(UINT format, const std::string& bytes)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Emptying has to come between opening and setting: it makes the opener the owner, and
    // SetClipboardData fails without it.
    ASSERT_TRUE(EmptyClipboard());
    ASSERT_NE(SetClipboardData(format, BlockWith(bytes)), nullptr);
    ASSERT_TRUE(CloseClipboard());
}

std::string ClipboardBytes(UINT format)
{
    EXPECT_TRUE(OpenClipboard(nullptr));
    HANDLE block = GetClipboardData(format);
    // The marker tells a missing format from a block with other contents. The copy is made before
    // closing, because the handle belongs to the clipboard.
    std::string bytes = block ? BytesOf(block) : std::string("<none>");
    CloseClipboard();
    return bytes;
}
}

TEST(GlobalMemory, BlocksKeepTheirSizeAndRefuseStaleHandles)
{
    HGLOBAL block = GlobalAlloc(GHND, 12);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 12u);
    auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
    // GHND includes zero initialisation, so a new block reads as zeros.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(bytes[i], 0);
    // FALSE is the good answer here: the lock count has fallen to zero.
    EXPECT_FALSE(GlobalUnlock(block));
    // GlobalFree returns null on success and the handle itself on failure, which is why the second
    // call below gives back the block.
    EXPECT_EQ(GlobalFree(block), nullptr);
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    EXPECT_EQ(GlobalFree(block), block);
}

TEST(Clipboard, PrivateFormatRoundTripsBytes)
{
    const UINT format = RegisterClipboardFormat("TavelleDemoData");
    // Registered formats are numbered from 0xC000 up, and their names are compared without regard
    // to case.
    EXPECT_GE(format, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("tavelledemodata"), format);
    EXPECT_NE(RegisterClipboardFormat("TavelleDemoPageArea"), format);

    // The literal is split because the hex escape would otherwise take in the letters a and b as
    // digits. The length 9 is given since the bytes contain zeros: 4 + 2 + 3.
    std::string bytes("\x05\x00\x00\x00" "ab\0\xff\x80", 9);
    Put(format, bytes);
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_FALSE(IsClipboardFormatAvailable(RegisterClipboardFormat("TavelleDemoPageArea")));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_EQ(ClipboardBytes(format), bytes);
}

TEST(Clipboard, TextRoundTripsWindows1252WithCrLf)
{
    // Copying the lines a and b gives a CR LF b CR LF and the terminating zero.
    const std::string text = "Caf\xe9 \x80 \x93quoted\x94\r\nb\r\n";
    // The terminating zero is added by hand because Put sends only the bytes of the string;
    // c_str() below drops it again for the comparison.
    Put(CF_TEXT, text + '\0');
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    const std::string back = ClipboardBytes(CF_TEXT);
    EXPECT_EQ(std::string(back.c_str()), text);
    EXPECT_EQ(back.back(), '\0');
}

TEST(Clipboard, TextEndsAtItsFirstZeroByte)
{
    Put(CF_TEXT, std::string("one\0two", 7));
    EXPECT_EQ(std::string(ClipboardBytes(CF_TEXT).c_str()), "one");
}

TEST(Clipboard, EmptyingReplacesEveryFormat)
{
    const UINT format = RegisterClipboardFormat("TavelleDemoPageAreaText");
    Put(format, "x");
    // Only CF_TEXT is set this time, so the private format must be gone through the emptying
    // inside Put.
    Put(CF_TEXT, std::string("t\0", 2));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_TRUE(EmptyClipboard());
    CloseClipboard();
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_TEXT));
}

// The answers are kept between questions (each is a round trip to the
// clipboard's owner on X); a copy made by another program replaces them.
TEST(Clipboard, WhatItHoldsFollowsAnotherProgramsCopy)
{
    const UINT format = RegisterClipboardFormat("TavelleDemoData");
    Put(format, "design");
    EXPECT_TRUE(IsClipboardFormatAvailable(format));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    // Plays the other program: the kept answers for the private format and for CF_DIB must both
    // turn round.
    ASSERT_TRUE(PlaceDesktopPicture(1, 1, {RGB(10, 20, 30)}));
    EXPECT_FALSE(IsClipboardFormatAvailable(format));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    // The way back: a copy of our own must replace the answers kept for the picture.
    Put(CF_TEXT, std::string("t\0", 2));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
}

TEST(Clipboard, CallsOutsideAnOpenClipboardFail)
{
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    HGLOBAL block = BlockWith("x");
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr);
    EXPECT_EQ(GlobalFree(block), nullptr);  // still the caller's
    EXPECT_FALSE(CloseClipboard());

    ASSERT_TRUE(OpenClipboard(nullptr));
    // A different window is refused while the clipboard is open.
    EXPECT_FALSE(OpenClipboard((HWND)0x1234)) << "another window while open";
    block = BlockWith("x");
    // Opening alone is not enough; the block is refused and is still freed here by the test.
    EXPECT_EQ(SetClipboardData(CF_TEXT, block), nullptr) << "before EmptyClipboard";
    EXPECT_EQ(SetClipboardData(0xFF00, block), nullptr);
    GlobalFree(block);
    CloseClipboard();
}

TEST(Clipboard, BitmapAndDibAreMadeFromEachOther)
{
    HBITMAP bitmap = CreateBitmap(3, 2, 1, 32, nullptr);
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    SetPixel(memory, 0, 0, RGB(255, 0, 0));
    SetPixel(memory, 2, 1, RGB(0, 0, 255));
    // Takes the bitmap out of the device context before the clipboard gets it.
    SelectObject(memory, old);
    DeleteDC(memory);

    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // Success returns the same handle. From here on the clipboard owns the bitmap, so the test
    // does not delete it.
    ASSERT_EQ(SetClipboardData(CF_BITMAP, bitmap), bitmap);
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_DIB));

    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE dib = GetClipboardData(CF_DIB);
    ASSERT_NE(dib, nullptr);
    std::string bytes = BytesOf(dib);
    ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER header;
    std::memcpy(&header, bytes.data(), sizeof header);
    EXPECT_EQ(header.biWidth, 3);
    EXPECT_EQ(header.biHeight, 2);
    EXPECT_EQ(header.biBitCount, 24);
    // A row of 3 pixels is 9 bytes, padded to 12; two rows after the 40-byte header make 64 bytes.
    ASSERT_EQ(bytes.size(), 40u + 2 * 12);
    // Rows bottom-up, pixels blue, green, red: the top-left red pixel is
    // the first of the second row, the blue one the last of the first.
    EXPECT_EQ((unsigned char)bytes[40 + 12 + 2], 255);
    EXPECT_EQ((unsigned char)bytes[40 + 6], 255);

    HBITMAP back = (HBITMAP)GetClipboardData(CF_BITMAP);
    ASSERT_NE(back, nullptr);
    BITMAP info;
    ASSERT_NE(GetObject(back, sizeof info, &info), 0);
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    CloseClipboard();
}

TEST(Clipboard, ADamagedDibGivesNoBitmap)
{
    BITMAPINFOHEADER header{};
    header.biSize = 40;
    header.biWidth = 1000;
    header.biHeight = 1000;
    header.biPlanes = 1;
    header.biBitCount = 24;
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes += "short";
    // The header promises 1000 rows of 3000 bytes, but only 5 bytes follow it.
    Put(CF_DIB, bytes);
    EXPECT_EQ(ClipboardBytes(CF_DIB), bytes) << "the bytes themselves travel unchanged";
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Making the bitmap must compare the promised size with the block's and give up, not read on.
    EXPECT_EQ(GetClipboardData(CF_BITMAP), nullptr);
    CloseClipboard();
}

// A 1 x 1 DIB of 32-bit bit fields whose masks put red in the lowest byte
// and blue in the third, with one pixel 0x00336699: red 0x99, green 0x66,
// blue 0x33. Plain headers (40 bytes) are followed by the masks, larger
// ones (52 and up) hold them at offset 40; a header of 41 to 51 bytes ends
// inside the masks and is no picture. The block is exactly its bytes, so
// reading masks past it is an overrun the sanitizer reports.
TEST(Clipboard, BitFieldMasksAreReadOnlyWhereTheHeaderHoldsThem)
{
    struct Case {
        DWORD headerSize;
        bool picture;
    };
    for (const Case& c : {Case{40, true}, Case{41, false}, Case{44, false}, Case{51, false}, Case{52, true},
                          Case{56, true}, Case{124, true}}) {
        SCOPED_TRACE(c.headerSize);
        BITMAPINFOHEADER header{};
        header.biSize = c.headerSize;
        header.biWidth = 1;
        header.biHeight = 1;
        header.biPlanes = 1;
        header.biBitCount = 32;
        header.biCompression = BI_BITFIELDS;
        std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
        const DWORD masks[3] = {0x000000FF, 0x0000FF00, 0x00FF0000};
        std::string maskBytes(reinterpret_cast<const char*>(masks), sizeof masks);
        // A 40-byte header grows to 52 bytes with its masks; one of 56 is filled with zeros from
        // 52 to 56. The pixel then follows directly.
        if (c.headerSize == 40 || c.headerSize >= 52) {
            bytes += maskBytes;
            bytes.resize(std::max<size_t>(bytes.size(), c.headerSize), '\0');
        } else {
            // Only the part of the masks inside the header is written: a size of 44 holds the
            // first mask and nothing of the others.
            bytes += maskBytes.substr(0, c.headerSize - 40);
        }
        // The bytes of 0x00336699 in little-endian order.
        bytes += std::string("\x99\x66\x33\x00", 4);
        Put(CF_DIB, bytes);
        ASSERT_TRUE(OpenClipboard(nullptr));
        HBITMAP bitmap = (HBITMAP)GetClipboardData(CF_BITMAP);
        if (!c.picture) {
            EXPECT_EQ(bitmap, nullptr);
        } else {
            ASSERT_NE(bitmap, nullptr);
            HDC memory = CreateCompatibleDC(nullptr);
            HGDIOBJ old = SelectObject(memory, bitmap);
            // The top byte is masked off, so only the three colour channels are compared.
            EXPECT_EQ(GetPixel(memory, 0, 0) & 0xFFFFFF, RGB(0x99, 0x66, 0x33));
            SelectObject(memory, old);
            DeleteDC(memory);
        }
        CloseClipboard();
    }
}
