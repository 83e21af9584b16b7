// The picture reduced to the work image while it is fed: a band of source
// rows waits until a work row can be made from it, so that a picture is
// never held whole. Also the work image's accessors and its rendering for
// caches and thumbnails.
#include "image/image_converter.h"

#include "document/active_document.h"
#include "document/clear_active_design.h"
#include "document/design_template.h"
#include "document/tavel_doc.h"
#include "foundation/progress_windows.h"
#include "image/backdrop_picture.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Unweighted brightness from 0 to 765, used only to order the pixels of a block.
int Sum3(std::uint32_t p)
{
    return (int)((p >> 16) & 255) + (int)((p >> 8) & 255) + (int)(p & 255);
}

// Red goes in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The masks stop a value outside 0
// to 255 from spilling into its neighbour.
std::uint32_t Pack(int r, int g, int b)
{
    return ((std::uint32_t)(r & 255) << 16) | ((std::uint32_t)(g & 255) << 8) | (std::uint32_t)(b & 255);
}

// A pixel mask keeps a bit a pixel, rows of stride bytes, the lowest bit
// the leftmost pixel.
BOOL MaskBitAt(const std::vector<BYTE>& mask, int stride, int x, int y)
{
    // Pixel x = 10 is bit 2 of byte 1 in its row. A position past the end of the mask, or any
    // position in an empty mask, reads as clear.
    const size_t at = (size_t)y * (size_t)stride + (size_t)(x / 8);
    return at < mask.size() && (mask[at] >> (x % 8) & 1);
}

void PutMaskBitAt(std::vector<BYTE>& mask, int stride, int x, int y, BOOL on)
{
    // Unlike the reading side there is no size test here, so callers check the coordinates and run
    // EnsureMask first.
    BYTE& byte = mask[(size_t)y * (size_t)stride + (size_t)(x / 8)];
    byte = on ? (BYTE)(byte | (1 << (x % 8))) : (BYTE)(byte & ~(1 << (x % 8)));
}

} // namespace

// The import scale is in thousandths of a source pixel per work pixel, and the division rounds up
// so that a partial last column still counts: 1001 source pixels at scale 2000 give 501.
// ReduceBand steps through a row in the same way, so both arrive at the same width.
int CImageConverter::GetImageWidth() const
{
    return (int)(((std::int64_t)m_sourceWidth * 1000 + m_importScale - 1) / m_importScale);
}

int CImageConverter::GetImageHeight() const
{
    return (int)(((std::int64_t)m_sourceHeight * 1000 + m_importScale - 1) / m_importScale);
}

// Modes 1 to 4 take two work pixels per design cell each way, hence the doubled divisor. An import
// width of 101 at scale 1000 gives 51 cells in those modes and 101 in the others.
int CImageConverter::GetDesignWidth() const
{
    std::int64_t divisor = (m_convertToMode >= 1 && m_convertToMode <= 4) ? 2LL * m_importScale : m_importScale;
    return (int)(((std::int64_t)m_importWidth * 1000 + divisor - 1) / divisor);
}

int CImageConverter::GetDesignHeight() const
{
    std::int64_t divisor = (m_convertToMode >= 1 && m_convertToMode <= 4) ? 2LL * m_importScale : m_importScale;
    return (int)(((std::int64_t)m_importHeight * 1000 + divisor - 1) / divisor);
}

// Starts a feed: drops what an earlier one left, makes the backdrop if one is wanted and sets up
// the band if a work image is wanted. With m_bgSave set, both are fed from the same pixels.
void CImageConverter::SetImageFormat(int bits, const PicturePalette* pal, int flag)
{
    m_band.clear();
    m_workImage.clear();
    m_bandPosition = 0;
    m_rowTracker = 0;
    const BOOL wantsBackdrop = IsBackdropConversion() || m_bgSave;
    if (wantsBackdrop) {
        m_backdrop = new CBackdropPicture(bits, pal ? &(*pal)[0][0] : nullptr, flag);
        // A backstitch conversion's design is sized by the tracer's scale.
        const int importScale = m_importScale;
        // GetDesignWidth and GetDesignHeight read m_importScale, so it is swapped for these calls
        // and put back before the band is sized from it.
        m_importScale = BackstitchDesignScale();
        m_backdrop->SetSize(GetDesignWidth(), GetDesignHeight(), m_sourceWidth, m_sourceHeight);
        m_importScale = importScale;
        // The pixel setters feed the backdrop only while it is not ready.
        m_backdrop->SetReady(FALSE);
        CTavelDoc* document = GetActiveDocument();
        if (m_useTemplate && document && document->GetDesignTemplate()) {
            // The picture lies where the template's aperture is.
            m_backdrop->SetLeft(m_templateOffsetX);
            m_backdrop->SetTop(m_templateOffsetY);
        } else if (!m_useTemplate && document && (m_backdropDestination == 1 || (m_bgSave && !m_intoExistingDesign))) {
            // A design of its own is as large as the picture placed on it.
            // A design converted into keeps its size and content.
            ClearActiveDesign((int)(m_backdrop->GetLeft() + m_backdrop->GetWidth() + 0.99),
                              (int)(m_backdrop->GetTop() + m_backdrop->GetHeight() + 0.99), nullptr, FALSE);
        }
        // The document owns the backdrop from here.
        if (document) {
            document->SetBackdrop(m_backdrop);
        } else {
            // With no document to own it the backdrop is dropped, and the null pointer makes the
            // setters skip it.
            delete m_backdrop;
            m_backdrop = nullptr;
        }
    }
    if (!IsBackdropConversion()) {
        m_bandWidth = m_sourceWidth;
        // A work row takes at most this many source rows. At scale 2500 work rows take 2 and 3
        // rows in turn, and 2500 / 1000 + 1 gives room for 3.
        m_band.assign((size_t)(m_importScale / 1000 + 1), std::vector<std::uint32_t>((size_t)m_bandWidth, 0));
        // Only reserved, not sized: ReduceBand appends, and ReleaseBand later reads the number of
        // finished rows from the size.
        m_workImage.reserve((size_t)GetImageWidth() * (size_t)GetImageHeight());
    }
    m_feeding = TRUE;
    m_lastFedRow = -1;
    m_fedWorkRowsBegin = 0;
    m_fedWorkRowsEnd = INT_MAX;
    if (m_showProgress) {
        BeginProgress("Importing design", m_sourceHeight);
        m_progressOpen = TRUE;
    }
}

void CImageConverter::SetSourcePalette(const PicturePalette* pal)
{
    if (m_backdrop && pal)
        m_backdrop->SetPalette(&(*pal)[0][0]);
}

void CImageConverter::StepProgress(int y)
{
    if (m_progressOpen)
        ::StepProgress(y);
}

// Takes one source pixel. Rows have to come in ascending order for the work image, because the
// band moves only forward; the order within a row does not matter.
void CImageConverter::SetPixel(int x, int y, int r, int g, int b)
{
    if (x < 0 || y < 0 || x >= m_sourceWidth || y >= m_sourceHeight)
        return;
    // Going back to an earlier row restarts the tracker, so the backdrop's progress steps run
    // again.
    if (y < m_rowTracker)
        m_rowTracker = 0;
    if (m_backdrop && !m_backdrop->IsReady() && (IsBackdropConversion() || m_bgSave)) {
        if (y > m_rowTracker) {
            StepProgress(y);
            m_rowTracker = y;
        }
        m_backdrop->SetPixel(x, y, r, g, b);
    }
    if (IsBackdropConversion() || m_band.empty())
        return;
    m_lastFedRow = std::max(m_lastFedRow, y);
    // A work row is made once every source row it takes has arrived: the
    // row a new one follows is complete. Enlarging, a work row takes a
    // single source row which later work rows may take again.
    while (y > LastBandRow()) {
        if (y % 10 == 0)
            StepProgress(y);
        // At scale 2500, row 2 arriving completes rows 0 and 1, and the band moves to 2500, where
        // it waits for rows 2 to 4. At scale 500, row 1 arriving makes two work rows from row 0,
        // which is why this is a loop.
        ReduceBand(BandRows());
        m_bandPosition += m_importScale;
        m_rowTracker = y;
    }
    std::int64_t row = y - m_bandPosition / 1000;
    // A row the band has passed already is outside the protocol.
    if (row < 0 || row >= (std::int64_t)m_band.size())
        return;
    m_band[(size_t)row][(size_t)x] = Pack(r, g, b);
}

void CImageConverter::SetPalettePixel(int x, int y, const PicturePalette* pal, int index)
{
    index &= 255;
    if (m_backdrop && !m_backdrop->IsReady() && (IsBackdropConversion() || m_bgSave))
        m_backdrop->SetPixelIndex(x, y, index);
    if (IsBackdropConversion() || !pal)
        return;
    const int* entry = (*pal)[index];
    // The backdrop has taken the index; the work image takes the colour.
    CBackdropPicture* backdrop = m_backdrop;
    // SetPixel would hand the colour to the backdrop as well, over the index just stored, so the
    // pointer is hidden for the length of the call.
    m_backdrop = nullptr;
    SetPixel(x, y, entry[0], entry[1], entry[2]);
    m_backdrop = backdrop;
}

// Whole source rows between this work row's start and the next one's. When enlarging the
// difference can be 0, and the row at the start is used again, hence at least 1.
int CImageConverter::BandRows() const
{
    const std::int64_t first = m_bandPosition / 1000, end = (m_bandPosition + m_importScale) / 1000;
    return (int)std::max<std::int64_t>(end - first, 1);
}

std::int64_t CImageConverter::LastBandRow() const
{
    return m_bandPosition / 1000 + BandRows() - 1;
}

// Style 0 copies a pixel, 1 favours dark detail, 3 averages, and other values favour light detail.
// At scale 1000 there is nothing to reduce, and backstitch types use the dark style whatever
// m_scaleStyle says.
int CImageConverter::ReductionStyle() const
{
    if (m_importScale == 1000)
        return 0;
    if (IsBackstitchType())
        return 1;
    return m_scaleStyle;
}

// Appends one work row made from the first rows of the band. It does not move the band; the caller
// advances m_bandPosition afterwards.
void CImageConverter::ReduceBand(int rows)
{
    if (m_band.empty())
        return;
    rows = std::clamp(rows, 1, (int)m_band.size());
    const int style = ReductionStyle();
    const std::int64_t s = m_importScale;
    const std::int64_t widthMilli = (std::int64_t)m_sourceWidth * 1000;
    std::vector<std::uint32_t> block;
    // x0 runs in thousandths of a source pixel. At scale 2500 the first block takes columns 0, 1
    // and 2 and the second 2, 3 and 4, so blocks may share a column.
    for (std::int64_t x0 = 0; x0 < widthMilli; x0 += s) {
        if (style == 0) {
            m_workImage.push_back(m_band[0][(size_t)(x0 / 1000)]);
            continue;
        }
        block.clear();
        for (int row = 0; row < rows; ++row)
            for (std::int64_t o = 0; o < s && x0 + o < widthMilli; o += 1000)
                block.push_back(m_band[(size_t)row][(size_t)((x0 + o) / 1000)]);
        // At least 1, since rows is clamped to 1 or more and the first column of a block lies
        // inside the row; the divisions below rely on it.
        const int n = (int)block.size();
        if (style == 3) {
            int sr = 0, sg = 0, sb = 0;
            for (std::uint32_t p : block) {
                sr += (int)((p >> 16) & 255);
                sg += (int)((p >> 8) & 255);
                sb += (int)(p & 255);
            }
            // Adding n / 2 rounds to the nearest value: a sum of 5 over 2 pixels gives 3.
            m_workImage.push_back(Pack((sr + n / 2) / n, (sg + n / 2) / n, (sb + n / 2) / n));
            continue;
        }
        // Dark or light detail: the pixel a fifth of the way up the block's
        // brightness order, or four fifths, as the exchange sort orders
        // equally bright pixels.
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (Sum3(block[(size_t)j]) < Sum3(block[(size_t)i]))
                    std::swap(block[(size_t)i], block[(size_t)j]);
        // For a block of 9 pixels this is position 1 for dark detail and 7 for light.
        int at = style == 1 ? n * 20 / 100 : n * 80 / 100;
        m_workImage.push_back(block[(size_t)std::min(at, n - 1)]);
    }
}

// Ends the feed: makes the work rows still waiting in the band, then brings the work image to full
// size.
void CImageConverter::ReleaseBand()
{
    if (!m_band.empty()) {
        // Only work rows whose source rows were all fed are made: a picture
        // whose data broke off costs no more than the rows it gave.
        const std::int64_t end = (std::int64_t)m_sourceHeight * 1000;
        while (m_bandPosition < end &&
               std::min<std::int64_t>(LastBandRow(), m_sourceHeight - 1) <= (std::int64_t)m_lastFedRow) {
            // The last work row may reach below the picture. With 6 source rows at scale 2500 the
            // third starts at row 5 and wants 2 rows, but only 1 exists.
            ReduceBand(std::min(BandRows(), (int)(m_sourceHeight - m_bandPosition / 1000)));
            m_bandPosition += m_importScale;
        }
        m_band.clear();
    }
    // A work image always holds its full size, whatever was fed; the rows
    // never fed are marked empty.
    if (!IsBackdropConversion() && m_feeding) {
        const size_t width = (size_t)std::max(GetImageWidth(), 1);
        m_fedWorkRowsBegin = 0;
        // Has to be counted before the resize below, which hides how many rows were really made.
        m_fedWorkRowsEnd = (int)std::min(m_workImage.size() / width, (size_t)GetImageHeight());
        m_workImage.resize((size_t)GetImageWidth() * (size_t)GetImageHeight(), 0);
    }
    // Keeps a second call from counting the padded rows as fed.
    m_feeding = FALSE;
}

// For sources that store the lowest row first. The band is released before the flip because the
// flip needs the full-size image.
void CImageConverter::FinishBottomUpImage()
{
    ReleaseBand();
    if (!IsBackdropConversion())
        FlipVertically();
}

void CImageConverter::FlipVertically()
{
    const int w = GetImageWidth(), h = GetImageHeight();
    if ((std::int64_t)w * h > (std::int64_t)m_workImage.size())
        return;
    // The range of fed rows turns over with the picture: rows 0 to 30 of 100 become 70 to 100, the
    // end being exclusive.
    if (m_fedWorkRowsBegin > 0 || m_fedWorkRowsEnd < h) {
        const int begin = std::max(m_fedWorkRowsBegin, 0), end = std::min(m_fedWorkRowsEnd, h);
        m_fedWorkRowsBegin = h - end;
        m_fedWorkRowsEnd = h - begin;
    }
    for (int y = 0; y < h / 2; ++y)
        std::swap_ranges(m_workImage.begin() + (std::ptrdiff_t)y * w, m_workImage.begin() + (std::ptrdiff_t)(y + 1) * w,
                         m_workImage.begin() + (std::ptrdiff_t)(h - 1 - y) * w);
}

// No bounds check: the caller makes sure that the position lies inside a work image of full size.
int CImageConverter::WorkPixel(int x, int y) const
{
    return (int)m_workImage[(size_t)y * (size_t)GetImageWidth() + (size_t)x];
}

void CImageConverter::PutWorkPixel(int x, int y, int rgb)
{
    m_workImage[(size_t)y * (size_t)GetImageWidth() + (size_t)x] = (std::uint32_t)rgb;
}

COLORREF CImageConverter::GetPixelColour(int x, int y, COLORREF fill) const
{
    const int w = GetImageWidth(), h = GetImageHeight();
    if (x < 0 || y < 0 || x >= w || y >= h || (size_t)w * (size_t)h > m_workImage.size() || !IsFedWorkRow(y))
        return fill;
    std::uint32_t p = (std::uint32_t)WorkPixel(x, y);
    // Red is the high byte in the work image but the low byte in a COLORREF, so the channels are
    // taken apart and not copied whole.
    return RGB((p >> 16) & 255, (p >> 8) & 255, p & 255);
}

// A mask whose size no longer fits the image is cleared, as its bits would belong to other pixels.
void CImageConverter::EnsureMask(std::vector<BYTE>& mask)
{
    size_t size = (size_t)MaskStride() * (size_t)GetImageHeight();
    if (mask.size() != size)
        mask.assign(size, 0);
}

BOOL CImageConverter::IsImportantPixel(int x, int y) const
{
    if (!m_selectArea || x < 0 || y < 0 || x >= GetImageWidth() || y >= GetImageHeight())
        return FALSE;
    return MaskBitAt(m_importantMask, MaskStride(), x, y);
}

void CImageConverter::SetImportantPixel(int x, int y, BOOL on)
{
    if (x < 0 || y < 0 || x >= GetImageWidth() || y >= GetImageHeight())
        return;
    EnsureMask(m_importantMask);
    PutMaskBitAt(m_importantMask, MaskStride(), x, y, on);
}

BOOL CImageConverter::IsInConvertArea(int x, int y) const
{
    if (!m_convertPart || m_areaMask.empty())
        return TRUE;
    // In these modes the top left pixel of each 2 by 2 block decides for the whole block: (5, 7)
    // is looked up at (4, 6).
    if (m_convertToMode != 0) {
        x &= ~1;
        y &= ~1;
    }
    if (x < 0 || y < 0 || x >= GetImageWidth() || y >= GetImageHeight())
        return FALSE;
    return MaskBitAt(m_areaMask, MaskStride(), x, y);
}

void CImageConverter::SetAreaPixel(int x, int y, BOOL on)
{
    if (x < 0 || y < 0 || x >= GetImageWidth() || y >= GetImageHeight())
        return;
    EnsureMask(m_areaMask);
    PutMaskBitAt(m_areaMask, MaskStride(), x, y, on);
}

// Fits the work image into the buffer, centred, with its proportions kept and the rest set to
// fill. At 256 levels the buffer holds 3 bytes a pixel, otherwise one colour cube index; rows
// carry no padding.
void CImageConverter::RenderPicture(BYTE* buffer, int width, int height, int levels, int fill) const
{
    if (!buffer || width <= 0 || height <= 0)
        return;
    const int W = GetImageWidth(), H = GetImageHeight();
    const bool trueColour = levels == 256;
    std::fill(buffer, buffer + (size_t)width * (size_t)height * (trueColour ? 3 : 1), (BYTE)(fill & 255));
    if (W <= 0 || H <= 0 || levels <= 0)
        return;
    double scale = std::min((double)width / W, (double)height / H);
    int pw = (int)(W * scale), ph = (int)(H * scale);
    // A picture that would nearly fill the buffer is shrunk to leave a margin: 100 by 100 in 64 by
    // 64 is drawn at 60 by 60 with 2 pixels on each side.
    if (width - pw <= 4 && height - ph < 4 && width > 4 && height > 4) {
        scale = std::min((double)(width - 4) / W, (double)(height - 4) / H);
        pw = (int)(W * scale);
        ph = (int)(H * scale);
    }
    const int ox = (width - pw) / 2, oy = (height - ph) / 2;
    for (int y = 0; y < ph; ++y) {
        // The buffer is filled bottom up: with ph 60 and oy 2, work row 0 lands in buffer row 61
        // and the last drawn row in row 2.
        const int row = ph - y + oy - 1;
        if (row < 0 || row >= height)
            continue;
        for (int x = 0; x < pw; ++x) {
            const int column = x + ox;
            if (column < 0 || column >= width)
                continue;
            const int wx = (int)(x / scale), wy = (int)(y / scale);
            // Dividing by the scale can round up to W or H, and the image may not have its full
            // size yet; WorkPixel checks neither.
            const bool inside = wx < W && wy < H && (size_t)W * (size_t)H <= m_workImage.size();
            if (trueColour) {
                BYTE* p = buffer + ((size_t)row * (size_t)width + (size_t)column) * 3;
                if (inside) {
                    std::uint32_t c = (std::uint32_t)WorkPixel(wx, wy);
                    // Blue first, then green and red, the byte order of a 24-bit Windows bitmap.
                    p[0] = (BYTE)(c & 255);
                    p[1] = (BYTE)((c >> 8) & 255);
                    p[2] = (BYTE)((c >> 16) & 255);
                } else {
                    p[0] = p[1] = p[2] = (BYTE)(fill & 255);
                }
            } else {
                std::uint32_t c = inside ? (std::uint32_t)WorkPixel(wx, wy) : 0xC0C0C0u;
                int r = (int)((c >> 16) & 255), g = (int)((c >> 8) & 255), b = (int)(c & 255);
                // With 6 levels white becomes 5 * 36 + 5 * 6 + 5 = 215. Six is the most levels
                // whose indices fit in a byte.
                buffer[(size_t)row * (size_t)width + (size_t)column] =
                    (BYTE)((r * levels / 256) * levels * levels + (g * levels / 256) * levels + b * levels / 256);
            }
        }
    }
}
