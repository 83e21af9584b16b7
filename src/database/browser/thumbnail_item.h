// One file the design browser knows: its path, a 320 x 320 preview (true
// colour or an index into the browser palette), a caption with the file's
// size, the selection flag and, for stitch fonts, five facts about the
// font. The thumbnail list owns its items and keeps every finished preview
// in the preview cache on disk.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

struct CStream;
class CTavelDoc;
class CThumbnailList;

constexpr int PREVIEW_SIDE = 320;
constexpr int PREVIEW_PIXELS = PREVIEW_SIDE * PREVIEW_SIDE;
constexpr int PREVIEW_TRUE_COLOUR_BYTES = 3 * PREVIEW_PIXELS;

// The browser palette: 5 x 5 x 5 levels, then the background grey and the
// blue of a selected background.
constexpr int BROWSER_PALETTE_SIZE = 127;
constexpr int BROWSER_GREY_INDEX = 125;
constexpr int BROWSER_BLUE_INDEX = 126;
// The colour of a browser palette index (red, green, blue as COLORREF).
COLORREF BrowserPaletteColour(int index);
// The index of a colour: 25 (red / 52) + 5 (green / 52) + blue / 52.
int BrowserPaletteIndex(COLORREF colour);

constexpr int PREVIEW_ITEM_TAG_1309 = 1309;
constexpr int PREVIEW_ITEM_TAG_1310 = 1310;
constexpr int PREVIEW_ITEM_TAG = 1311;
constexpr int PREVIEW_TRUE_COLOUR_TAG = 1312;

class CThumbnailItem {
public:
    explicit CThumbnailItem(CThumbnailList* owner);
    ~CThumbnailItem();
    CThumbnailItem(const CThumbnailItem&) = delete;
    CThumbnailItem& operator=(const CThumbnailItem&) = delete;

    const CString& GetPath() const { return m_path; }
    // The path in lower case, made once whenever the path is set, so that
    // a browser matching thousands of items to a folder does not lower
    // every path each time.
    const CString& GetLowerPath() const { return m_lowerPath; }
    void SetPath(CString path);
    // Lower case, without the point; "" when none.
    CString GetExtension() const;

    // The preview in memory, from the cache, or rendered now (and cached).
    // Null only when memory ran out.
    const BYTE* RenderPreview();
    const BYTE* GetPreview() const { return m_preview; }
    // A copy of 307200 (true colour) or 102400 bytes.
    void SetPreview(const BYTE* pixels, BOOL trueColour);
    void FreePreview();

    int GetCacheOffset() const { return m_cacheOffset; }
    void SetCacheOffset(int offset) { m_cacheOffset = offset; }
    int GetCacheLength() const { return m_cacheLength; }
    void SetCacheLength(int length) { m_cacheLength = length; }
    // Drops a cached preview whose file changed (a new last-write time) or
    // is gone.
    void ValidateCachedPreview();

    BOOL IsSelected() const { return m_selected; }
    void SetSelected(BOOL selected) { m_selected = selected; }
    const CString& GetCaption() const { return m_caption; }
    void SetCaption(const CString& caption) { m_caption = caption; }

    BOOL IsFont() const { return m_font; }
    BOOL HasCrossStitches() const { return m_hasCrossStitches; }
    BOOL HasLines() const { return m_hasLines; }
    BOOL HasPartStitches() const { return m_hasPartStitches; }
    BOOL HasSeveralColours() const { return m_severalColours; }
    int GetLetterHeight() const { return m_letterHeight; }

    BOOL IsTrueColour() const { return m_trueColour; }
    int GetBytesPerPixel() const { return m_trueColour ? 3 : 1; }
    int GetPreviewBytes() const { return GetBytesPerPixel() * PREVIEW_PIXELS; }
    const FILETIME& GetFileTime() const { return m_fileTime; }

    // The item's record in the cache index: chunks 1311 and 1312 and the
    // end marker (1309 and 1310 of older indexes are read too).
    BOOL ReadIndexRecord(CStream* stream);
    // The same record read where it lies in a list that ends at the offset
    // end of the stream, as if from a chunk of the list alone.
    BOOL ReadIndexRecord(CStream* stream, int end);
    BOOL WriteIndexRecord(CStream* stream) const;

private:
    // A new zero-filled preview of the size the true-colour flag asks for.
    BYTE* NewPreview(BOOL trueColour);
    // Rendering by kind of file; each leaves a preview and a caption.
    void RenderDesign();
    void RenderPageLayout(CTavelDoc* document);
    void RenderGarment(CTavelDoc* document);
    void RenderMotif();
    void RenderStitchFont();
    // FALSE when the file does not load as a picture.
    BOOL RenderPicture();
    void RenderExtensionText();
    void ReadPathRecord(class CChunkBody& chunk);

    CThumbnailList* m_owner;
    CString m_path;
    CString m_lowerPath;
    int m_reserved = 0;
    BYTE* m_preview = nullptr;
    int m_cacheOffset = -1;
    int m_cacheLength = -1;
    FILETIME m_fileTime = {};
    CString m_caption;
    BOOL m_selected = FALSE;
    BOOL m_font = FALSE;
    BOOL m_hasCrossStitches = FALSE;
    BOOL m_hasLines = FALSE;
    BOOL m_hasPartStitches = FALSE;
    BOOL m_severalColours = FALSE;
    int m_letterHeight = 0;
    BOOL m_trueColour = FALSE;
};
