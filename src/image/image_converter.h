// The one object through which every picture becomes a design. A source
// starts an import (BeginImage), describes the picture (SetImageFormat),
// feeds it pixel by pixel and asks for the conversion (Convert), which
// writes a chart of thread colours into the active document. While pixels
// arrive the picture is reduced band by band to the work image, one pixel
// per stitch, so that a picture is never held whole.
#pragma once

#include "image/picture_palette.h"
#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

class CBackdropPicture;
class CBackstitchConverter;
class CDesignTemplate;
class CLead;
class CChartColumn;
class CTavelDoc;
class CThreadChart;
struct CCell;
struct CStream;

// What the colours are matched to (Mode).
constexpr int CONVERT_MATCH_PICTURE = 0;
constexpr int CONVERT_MATCH_PALETTE = 1;
constexpr int CONVERT_MATCH_CHART = 2;
constexpr int CONVERT_MATCH_MULTI = 4;
constexpr int CONVERT_MATCH_MOTIF = 5;
constexpr int CONVERT_MATCH_SUBSET = 6;

// What a conversion makes (ConvertToMode).
constexpr int CONVERT_TO_BACKDROP = 8;

// Keys of the fifteen picture adjustments, "red" to "auto_trimh".
extern const char* const kPictureAdjustmentKeys[15];

// The import dialogs switch: the batch processing turns them off while it
// opens files; without them BeginImage shows nothing.
void SetImportDialogsEnabled(BOOL enabled);
BOOL AreImportDialogsEnabled();

class CImageConverter {
public:
    explicit CImageConverter(BOOL backdropImport);
    ~CImageConverter();
    CImageConverter(const CImageConverter&) = delete;
    CImageConverter& operator=(const CImageConverter&) = delete;

    void SetShowProgress(BOOL show) { m_showProgress = show; }
    // A direct read that fills the current motif (Insert Design of a
    // picture). Other direct reads (thumbnails, the picture cache) only
    // fill the work image and leave the user's current motif alone.
    void SetIntoCurrentMotif(BOOL on) { m_intoCurrentMotif = on ? 1 : 0; }
    // The file that holds the source picture; unless keep is set the
    // converter deletes it when it goes, so only a temporary file the
    // program made itself may be given without keep.
    void SetSourcePicture(const CString& path, BOOL keep);
    BOOL GetSourcePicture(CString& out) const;

    // Work image size: the picture at ImportScale / 1000 source pixels per
    // work pixel, rounded up.
    int GetImageWidth() const;
    int GetImageHeight() const;
    // Design size in cells; part stitches and stitches over one thread put
    // 2 x 2 work pixels in a cell.
    int GetDesignWidth() const;
    int GetDesignHeight() const;

    // Feeding protocol.
    int BeginImage(int pass, CTavelDoc** previewSlot, int width, int height, BOOL direct, BOOL fitToDesign,
                   int modeFlags);
    // BeginImage for a reader that feeds the picture once, without a
    // preview: a choice of the Convert Image dialog inside the wizard
    // shows that dialog before anything is fed. 0 when cancelled.
    int BeginImageOnce(int width, int height, BOOL direct, BOOL fitToDesign, int modeFlags);
    void SetImageFormat(int bits, const PicturePalette* pal, int flag);
    void SetSourcePalette(const PicturePalette* pal);
    void SetPixel(int x, int y, int r, int g, int b);
    void SetPalettePixel(int x, int y, const PicturePalette* pal, int index);
    void FinishBottomUpImage();
    void Convert(BOOL preview);

    // Work image access for dialogs, caches and thumbnails.
    COLORREF GetPixelColour(int x, int y, COLORREF fill) const;
    // Whether the work row was made from fed source rows: the rows of a
    // picture whose data broke off are left empty, not stitched black.
    BOOL IsFedWorkRow(int y) const { return y >= m_fedWorkRowsBegin && y < m_fedWorkRowsEnd; }
    BOOL IsImportantPixel(int x, int y) const;
    void SetImportantPixel(int x, int y, BOOL on);
    BOOL IsInConvertArea(int x, int y) const;
    void SetAreaPixel(int x, int y, BOOL on);
    // Draws the work image, scaled to fit and centred, into a bottom-up
    // buffer: 3 bytes (blue, green, red) per pixel for levels 256, else one
    // index of a levels^3 colour cube.
    void RenderPicture(BYTE* buffer, int width, int height, int levels, int fill) const;

    // Settings (section "Import", design file chunks, ".cst" files).
    void LoadImportSettings(int section);
    void SaveImportSettings(int section) const;
    void SaveToStream(CStream* stream) const { WriteSettingsChunks(stream, TRUE); }
    void LoadFromStream(CStream* stream);
    BOOL SaveSettingsFile();
    BOOL OpenSettingsFile();
    // The settings file itself, without the file dialogs.
    BOOL WriteSettingsFile(const char* path);
    BOOL ReadSettingsFile(const char* path);
    void ApplyPictureTypePreset(int type, BOOL unused);
    void SavePictureTypeSettings(int type) const;
    void ClearPictureTypeSettings(int type) const;
    void CopySettings(const CImageConverter* from, int importMode);

    BOOL IsBackdropConversion() const { return m_convertToMode == CONVERT_TO_BACKDROP; }
    void SetBackdropConversion() { m_convertToMode = CONVERT_TO_BACKDROP; }
    BOOL IsConvertArea() const { return m_convertPart; }
    BOOL IsPartStitchType() const { return m_convertToMode == 1 || m_convertToMode == 2; }
    BOOL IsOverOne() const { return m_convertToMode == 3 || m_convertToMode == 4; }
    BOOL IsBackstitchType() const { return m_convertToMode >= 5 && m_convertToMode <= 7; }
    BOOL IsBackstitchOnly() const { return m_convertToMode == 5; }
    BOOL IsBackstitchAndFull() const { return m_convertToMode == 6; }
    BOOL IsBackstitchAndOutlined() const { return m_convertToMode == 7; }
    BOOL IsChartMatch() const { return m_mode == CONVERT_MATCH_CHART; }
    BOOL IsPaletteMatch() const { return m_mode == CONVERT_MATCH_PALETTE || m_mode == CONVERT_MATCH_SUBSET; }
    BOOL IsMultiMatch() const { return m_mode == CONVERT_MATCH_MULTI; }
    BOOL IsSensibleNumber() const { return m_autoCols != 0 && m_autoCols < 20; }
    int GetNumCols() const { return m_numCols; }
    int GetNumBlended() const { return m_mode == CONVERT_MATCH_CHART ? m_numBlended : 0; }
    BOOL GetBGSave() const { return m_bgSave; }
    BOOL GetDither() const { return IsBackdropConversion() ? 0 : m_dither; }
    BOOL GetSelectArea() const { return IsBackdropConversion() ? 0 : m_selectArea; }
    const CString& GetChartName() const { return m_chartName; }
    const CString& GetPaletteFile() const { return m_paletteFile; }
    BOOL IsTakeAverage() const { return m_scaleStyle == 3 && m_importScale != 1000; }
    BOOL IsEnhanceDark() const { return m_scaleStyle == 1 && m_importScale != 1000; }
    BOOL IsEnhanceLight() const { return m_scaleStyle == 2 && m_importScale != 1000; }
    double GetFabricCount(BOOL metric) const;
    int GetMultiListFirst(CString& entry, int* number) const;
    int GetMultiListEntry(int position, CString& entry, int* number) const;
    int GetAdjustment(int index) const { return index >= 0 && index < 15 ? m_adjustments[index] : 0; }
    BOOL HasAdjustments() const;

    // The settings themselves, for the dialogs and for tests.
    int GetMode() const { return m_mode; }
    void SetMode(int mode) { m_mode = mode; }
    void SetNumCols(int count) { m_numCols = count; }
    int GetOrgNumCols() const { return m_orgNumCols; }
    int GetAutoCols() const { return m_autoCols; }
    void SetAutoCols(int level) { m_autoCols = level; }
    int GetScaleStyle() const { return m_scaleStyle; }
    void SetScaleStyle(int style) { m_scaleStyle = style; }
    int GetImportScale() const { return m_importScale; }
    // A scale of 0 or below is refused: the scale is divided by.
    void SetImportScale(int scale);
    int GetImportResol() const { return m_importResol; }
    void SetImportResol(int resolution);
    int GetImportWidth() const { return m_importWidth; }
    void SetImportSize(int width, int height)
    {
        m_importWidth = width;
        m_importHeight = height;
    }
    int GetImportHeight() const { return m_importHeight; }
    void SetDither(BOOL dither) { m_dither = dither ? 1 : 0; }
    void SetSelectArea(BOOL select) { m_selectArea = select ? 1 : 0; }
    void SetBGSave(BOOL save) { m_bgSave = save ? 1 : 0; }
    int GetConvertToMode() const { return m_convertToMode; }
    void SetConvertToMode(int mode) { m_convertToMode = mode; }
    void SetChartName(const CString& name) { m_chartName = name; }
    void SetPaletteFile(const CString& name) { m_paletteFile = name; }
    const CString& GetMultiChartPal() const { return m_multiChartPal; }
    int GetPictureType() const { return m_pictureType; }
    int GetDesignType() const { return m_designType; }
    void SetDesignType(int type) { m_designType = type; }
    BOOL GetUseTemplate() const { return m_useTemplate; }
    int GetBackdropDestination() const { return m_backdropDestination; }
    const CString& GetSettingsFilePath() const { return m_settingsFilePath; }
    void SetOrgNumCols(int count) { m_orgNumCols = count; }
    void SetMultiChartPal(const CString& selection) { m_multiChartPal = selection; }
    void SetConvertPart(BOOL on) { m_convertPart = on ? 1 : 0; }
    void SetUseTemplate(BOOL on) { m_useTemplate = on ? 1 : 0; }
    void SetTreatAsGrey(BOOL on) { m_treatAsGrey = on ? 1 : 0; }
    int GetStoredNumBlended() const { return m_numBlended; }
    void SetNumBlended(int count) { m_numBlended = count; }
    void SetPictureType(int type) { m_pictureType = type; }
    void SetBackdropDestination(int destination) { m_backdropDestination = destination; }
    BOOL IsIntoExistingDesign() const { return m_intoExistingDesign; }
    // Set when BeginImage is to show its dialogs once more.
    void SetRestartFlag(BOOL on) { m_restartFlag = on ? 1 : 0; }
    // The card or frame template chosen for "Into Template"; the converter
    // owns it until the design it makes takes it.
    void SetTemplate(CDesignTemplate* designTemplate);
    CDesignTemplate* GetTemplate() const { return m_designTemplate.get(); }
    int GetTemplateOffsetX() const { return m_templateOffsetX; }
    int GetTemplateOffsetY() const { return m_templateOffsetY; }
    void SetTemplateOffset(int x, int y)
    {
        m_templateOffsetX = x;
        m_templateOffsetY = y;
    }
    int GetSourceWidth() const { return m_sourceWidth; }
    int GetSourceHeight() const { return m_sourceHeight; }
    // The important-pixel and area masks dropped (their size follows the
    // scale).
    void ClearPixelMasks()
    {
        m_importantMask.clear();
        m_areaMask.clear();
    }
    // Set by the Convert Image dialog's OK when "Tent Stitch" was chosen.
    BOOL GetTentStitch() const { return m_tentStitch; }
    // Matching to a chart the caller made (instead of the one ChartName
    // names); the converter takes it.
    void SetMatchChart(CThreadChart* chart);
    // The design's backdrop being converted into stitches.
    void SetBackdropSource(CBackdropPicture* backdrop) { m_backdropSource = backdrop; }
    CBackdropPicture* GetBackdropSource() const { return m_backdropSource; }
    // The imaging control the picture came through (not owned), for the
    // dialogs that show the picture.
    void SetImagingControl(CLead* control) { m_imagingControl = control; }
    // 0 a new picture, 1 a design's source picture again, 2 a design's
    // backdrop into stitches.
    int GetImportMode() const { return m_importMode; }
    void SetImportMode(int mode) { m_importMode = mode; }
    CLead* GetImagingControl() const { return m_imagingControl; }

    // Best colour search over the work image, and its selection step.
    void FindBestColours(BOOL keepFixed);
    void GetBestPalette(const int* r, const int* g, const int* b, const std::int64_t* weight, int count,
                        int fixedCount, int seed);
    // Index of the nearest row of an HSV table (hue, saturation, value per
    // row), the first of equal ones; 0 for an empty table.
    static int NearestByHsv(const int* hsvTable, int count, int r, int g, int b);

    // Matching and dithering.
    void MatchToCurrentPalette();
    void DitherFrom(int x, int y, int width, int height, int index);
    void DiffuseTo(int x, int y, int width, int* errRed, int* errGreen, int* errBlue, int weight, int remaining);
    void DecideQuarters(CCell& out, int tl, int tr, int bl, int br) const;
    BOOL IsSimilarColour(int p, int q) const;
    int DarkerOf(int p, int q) const;
    int LighterOf(int p, int q) const;
    void AverageFullCell(CCell& out, int tl, int tr, int bl, int br) const;
    void CleanUpThreeQuarters();
    // The Convert Image dialog's tent-stitch choice given to the design's
    // full stitches.
    void ApplyTentStitchChoice() const;

    // Palette finishing.
    void SnapshotDesignColours();
    BOOL LoadPaletteByName(const CString& name);
    CChartColumn* MakePaletteColumn() const;
    void AssignThreads();
    void WritePaletteColours();
    BOOL IsShadePalette() const;
    void ConvertToGrey();
    void SortPalette();

    // The tracer that a backstitch conversion feeds its matched colours to;
    // null for other conversions and once the conversion is done.
    CBackstitchConverter* GetBackstitchConverter() const { return m_backstitchConverter.get(); }

    // The band of source rows still waiting is reduced and freed.
    void ReleaseBand();
    void FlipVertically();

private:
    // The match chart of the palettes and charts of MultiChartPal, the
    // palettes' colours kept as fixed design colours.
    void LoadMultiMatchChart();
    // Long-stitch kinds 9 to 12: the design becomes a long-stitch design
    // whose runs of one colour are long stitches of that direction.
    void MakeLongStitchDesign();
    void ReduceBand(int rows);
    // Source rows the work row at the band's position takes, and the last of them.
    int BandRows() const;
    std::int64_t LastBandRow() const;
    int ReductionStyle() const;
    void StepProgress(int y);
    void WriteSettingsChunks(CStream* stream, BOOL withMasks) const;
    void FreeWorkImages();
    int MaskStride() const { return (GetImageWidth() + 7) / 8; }
    void EnsureMask(std::vector<BYTE>& mask);
    void ClearColourSnapshot();
    void FillThreadTables(CChartColumn* column, std::vector<int>& rgb, std::vector<int>& hsv, int rows) const;
    void AddBlendRows(CChartColumn* column, std::vector<int>& rgb, std::vector<int>& hsv, BOOL appendEntries) const;
    int WorkPixel(int x, int y) const;
    // The random offset a dithered row's first pixel is given.
    void DisturbRowStart(int y);
    // The import scale times the backstitch tracer's cells per map pixel:
    // the scale of the design that a backstitch conversion makes.
    int BackstitchDesignScale() const;
    void PutWorkPixel(int x, int y, int rgb);

    // Import state.
    int m_importMode = 0;
    CString m_designPath;
    CStream* m_colourSnapshot = nullptr;
    CBackdropPicture* m_backdrop = nullptr;
    int m_backdropDestination = -1;
    int m_sourceWidth = 150, m_sourceHeight = 150;
    std::int64_t m_bandPosition = 0;
    std::unique_ptr<CThreadChart> m_matchChart;
    std::unique_ptr<CBackstitchConverter> m_backstitchConverter;
    std::vector<std::uint32_t> m_workImage;
    std::vector<std::vector<std::uint32_t>> m_band;
    int m_bandWidth = 0;
    BOOL m_feeding = FALSE;
    int m_lastFedRow = -1;
    // The work rows made from fed source rows; those outside were never
    // fed (data that broke off) and stay empty.
    int m_fedWorkRowsBegin = 0;
    int m_fedWorkRowsEnd = INT_MAX;
    PicturePalette m_palette = {};
    std::vector<int> m_subsetMap;
    std::vector<BYTE> m_importantMask, m_areaMask;
    BOOL m_restartFlag = 0;
    BOOL m_tentStitch = 0;
    BOOL m_showProgress = 1;
    BOOL m_intoCurrentMotif = 0;
    BOOL m_progressOpen = 0;
    int m_fixedColourCount = 0;
    std::vector<int> m_fixedColourColumn;
    BOOL m_intoExistingDesign = 0;
    BOOL m_keepSourcePicture = 0;
    CString m_settingsFilePath;
    int m_templateOffsetX = 0, m_templateOffsetY = 0;
    std::unique_ptr<CDesignTemplate> m_designTemplate;
    CString m_sourcePicture;
    CBackdropPicture* m_backdropSource = nullptr;
    CLead* m_imagingControl = nullptr;
    BOOL m_backdropImport;
    int m_rowTracker = 0;

    // Settings.
    int m_pictureType = 0;
    int m_designType = 1;
    int m_mode = CONVERT_MATCH_CHART;
    int m_numCols = 255;
    int m_orgNumCols = -1;
    int m_numBlended = 0;
    int m_coloursUsed = 255;
    int m_autoCols = 0;
    int m_scaleStyle = 3;
    int m_importScale = 1000;
    int m_importResol = 1400;
    int m_importWidth = 150, m_importHeight = 150;
    BOOL m_dither = 0;
    BOOL m_selectArea = 0;
    BOOL m_bgSave = 0;
    BOOL m_convertPart = 0;
    BOOL m_useTemplate = 0;
    BOOL m_treatAsGrey = 0;
    int m_convertToMode = 0;
    CString m_chartName = "DMC";
    CString m_paletteFile;
    CString m_multiChartPal;
    int m_adjustments[15] = {};
};
