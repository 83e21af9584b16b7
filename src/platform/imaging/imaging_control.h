// The imaging control: one picture held in memory that is loaded from a
// picture file or a scanner, processed, and saved. The program keeps hidden
// controls for files and scans and embeds visible ones in dialogs
// (imaging_view.h). Methods give 0 on success and a non-zero status code
// otherwise; the codes the program tests for are named below.
#pragma once

#include "platform/base/windows_types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Scan status codes: the user cancelled the scanner's source choice or the
// scan itself; no scanner answered; a picture file could not be read or
// written; an argument outside its range.
constexpr int IMAGING_SCAN_CANCELLED = 20090;
constexpr int IMAGING_SCAN_CLOSED = 20100;
constexpr int IMAGING_SCAN_NO_DEVICE = 20101;
constexpr int IMAGING_SCAN_FAILED = 20102;
constexpr int IMAGING_FILE_ERROR = 20001;
constexpr int IMAGING_NO_PICTURE = 20002;
constexpr int IMAGING_BAD_ARGUMENT = 20003;
// A picture whose drawing would paint far more than its own area (a
// metafile of records that each fill it): refused before it is drawn.
constexpr int IMAGING_PICTURE_TOO_COSTLY = 20004;
// The caller's wait for a picture being read answered to stop.
constexpr int IMAGING_LOAD_CANCELLED = 20005;

// Save format codes.
constexpr int IMAGING_FORMAT_BMP = 6;
constexpr int IMAGING_FORMAT_JPEG = 10;
constexpr int IMAGING_FORMAT_TIFF = 87;

// The largest picture the control decodes or scans, in pixels.
constexpr long long IMAGING_MAX_PIXELS = 64LL * 1024 * 1024;

// Whether a picture file of `bytes` bytes may declare `pixels` pixels: any
// size up to 4 megapixels, and beyond that no more than 128 pixels a byte,
// more than the formats' codecs pack into a photograph or a drawing, so
// that a few bytes declaring a huge picture cost no more time or memory
// than their data can fill.
constexpr long long IMAGING_FREE_PIXELS = 4LL * 1024 * 1024;
constexpr long long IMAGING_PIXELS_PER_BYTE = 128;
constexpr bool IsPictureSizeWithinData(long long pixels, long long bytes)
{
    return pixels > 0 && pixels <= IMAGING_MAX_PIXELS &&
           (pixels <= IMAGING_FREE_PIXELS || pixels / IMAGING_PIXELS_PER_BYTE <= bytes);
}

// The most a drawn picture (a metafile) may paint, in pixels, beyond one
// fill of its own area: some 32 million pixels, a few seconds of drawing.
constexpr long long IMAGING_MAX_PAINTED_PIXELS = 32LL * 1024 * 1024;

// The Select Source dialog's template id (registered by the control).
constexpr int IMAGING_SOURCE_DIALOG = 7310;

struct ImagingPicture;

class CLead {
public:
    CLead();
    virtual ~CLead();
    CLead(const CLead&) = delete;
    CLead& operator=(const CLead&) = delete;

    // Picture.
    BOOL HasPicture() const;
    double GetBitmapWidth() const;
    double GetBitmapHeight() const;
    short GetBitsPerPixel() const;
    // Copies another control's picture (and its marked region) into this
    // one; an empty source empties this one.
    void CopyPictureFrom(const CLead& source);
    void ClearPicture();
    // Repaints of views showing the picture are held while FALSE.
    void SetAutoRepaint(BOOL on) { m_autoRepaint = on; }
    BOOL GetAutoRepaint() const { return m_autoRepaint; }
    // The picture's pixels changed: shown again when repaints are on.
    int GetChangeCount() const { return m_changes; }

    // Whether a control can be made: ImageMagick may read pictures (a
    // system's policy can forbid every picture format).
    static BOOL CanBeMade();
    // Whether a file begins as a picture the control reads.
    static BOOL IsPictureFile(const char* path);
    // Files. The format is found from the file's own bytes (a Targa file,
    // which has no mark of its own, from a sound header and its name):
    // PNG, JPEG, GIF, BMP, TIFF, WEBP, PCX, Targa, Kodak Photo CD,
    // WordPerfect Graphics and Windows metafiles.
    int Load(const char* path);
    // The pixels are decoded on a thread of their own while the caller
    // waits: the wait given here (if any) is called before the decoding
    // starts to be waited for and about every 50 ms after, with the
    // milliseconds waited so far, and answers false to stop waiting. Load
    // then gives IMAGING_LOAD_CANCELLED at once and keeps no picture; the
    // decoding runs on to its end (its work is bounded) and is dropped.
    using LoadWait = std::function<bool(int waitedMilliseconds)>;
    void SetLoadWait(LoadWait wait) { m_loadWait = std::move(wait); }
    int Save(const char* path, int format, int bits);
    // A picture from rows of red, green and blue bytes (width x 3 a row).
    int SetPictureFromRgb(int width, int height, const BYTE* rgb, int bits = 24);
    // One row of the picture as red, green and blue bytes; FALSE outside
    // the picture.
    BOOL GetRowRgb(int y, BYTE* out) const;
    // The whole picture as a 32-bit BGRX buffer, rows top first.
    BOOL GetPixelsBgrx(std::vector<std::uint32_t>& out) const;

    // Processing. Values outside the ranges named are refused.
    int RotateQuarter(int hundredthsOfDegree); // multiples of 9000
    int Resize(int width, int height);
    int Trim(int left, int top, int width, int height);
    int Despeckle(int size);                   // 3, 5 or 7
    int AutoContrast();
    // Entry (0 to 255) of the channel table applied by ApplyChannelTable.
    void SetChannelTableEntry(int index, int value);
    int ApplyChannelTable(int channel);        // 1 red, 2 green, 3 blue
    int ChangeContrast(int amount);            // -1000 to 1000
    int ChangeHue(int amount);                 // -1000 to 1000
    int ChangeIntensity(int amount);           // -1000 to 1000
    int ChangeSaturation(int amount);          // -1000 to 1000
    int Sharpen(int amount);                   // -1000 to 1000

    // Marked region, in picture pixels.
    BOOL HasRegion() const { return m_hasRegion; }
    void SetRegion(double left, double top, double width, double height);
    void GetRegion(double* left, double* top, double* width, double* height) const;
    void RemoveRegion() { m_hasRegion = FALSE; }

    // Scanning. The source is chosen by name; an empty name is the first
    // scanner found.
    int SelectSource(HWND owner);
    int Acquire(HWND owner);
    static std::vector<std::string> ListScanSources();
    static std::string GetSelectedSource();
    static void SetSelectedSource(const std::string& name);

private:
    void Touch() { ++m_changes; }
    // Runs an ImageMagick operation on the picture (imaging_control.cpp),
    // counting a change when it succeeds.
    template <class Operation>
    int ChangePicture(Operation operation);
    // The same for an adjustment by an amount of -1000 to 1000;
    // IMAGING_BAD_ARGUMENT for another amount.
    template <class Operation>
    int AdjustPicture(int amount, Operation operation);

    std::unique_ptr<ImagingPicture> m_picture;
    LoadWait m_loadWait;
    BOOL m_autoRepaint = TRUE;
    int m_changes = 0;
    BOOL m_hasRegion = FALSE;
    double m_region[4] = {};
    int m_channelTable[256] = {};
};

// The scanning control: the same picture operations, used when the plain
// control is missing or the user chose it for scans.
class CLead51 : public CLead {
public:
    using CLead::CLead;
};
