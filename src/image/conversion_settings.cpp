// The conversion settings in their four homes: section "Import" of the
// settings file, the chunks of a design file, ".cst" settings files and the
// per-picture-type sections "FixedImport1" to "FixedImport6".
#include "image/image_converter.h"

#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "foundation/streams.h"
#include "foundation/replacing_stream.h"
#include "shell/file_dialogs.h"
#include "shell/program_files.h"

#include <cstring>

namespace {

// These tags are the on-disk names of the chunks: WriteSettingsChunks writes them and
// LoadFromStream switches on them, so changing a number makes files already saved lose that group
// of settings on load.
constexpr int kTagTypes = 700;
constexpr int kTagColours = 701;
constexpr int kTagSize = 703;
constexpr int kTagChoices = 704;
// Read but not written here: LoadFromStream accepts this layout besides kTagPalettes, and its
// fields come in a different order.
constexpr int kTagOldPaletteFiles = 706;
constexpr int kTagAdjustments = 707;
constexpr int kTagImportantMask = 708;
constexpr int kTagAreaMask = 709;
constexpr int kTagPalettes = 710;
constexpr int kTagSourcePicture = 711;
constexpr int kTagResult = 712;
constexpr int kTagTrim = 713;

// Masks larger than this are no mask of a picture the program can convert.
constexpr int kMostMaskBytes = 64 * 1024 * 1024;


// Stores a mask as its unpacked size followed by the packed bytes, the order in which ReadMask
// takes them.
void WriteMask(CStream* stream, int tag, const std::vector<BYTE>& mask)
{
    // This return must come before the CChunkWriter is made, so that an empty mask leaves no chunk
    // behind.
    if (mask.empty())
        return;
    CChunkWriter chunk(stream, tag);
    WriteInt(stream, (int)mask.size());
    WriteRlePacked(stream, mask.data(), (int)mask.size());
}

// Clears the mask before checking anything, so a refused chunk leaves it empty rather than holding
// the mask of an earlier load. LoadFromStream ignores the result and relies on that.
bool ReadMask(CStream* body, std::vector<BYTE>& mask)
{
    mask.clear();
    int size = 0;
    if (!ReadInt(body, &size) || size <= 0 || size > kMostMaskBytes)
        return false;
    // Each pair of packed bytes gives at most 255 mask bytes: a size the
    // chunk's bytes cannot fill is no mask that was written, and taking it
    // would cost megabytes for a few bytes of file, again at every save.
    const long long pairs = (GetStreamLength(body) - TellStream(body)) / 2;
    // With 10 bytes left in the chunk there are 5 pairs, so a size above 5 * 255 = 1275 is refused
    // before memory is taken for it.
    if (size > pairs * 255)
        return false;
    // Sized and zeroed beforehand, because the unpacking writes through a raw pointer and does not
    // grow the vector.
    mask.assign((size_t)size, 0);
    ReadRlePacked(body, mask.data(), size);
    return true;
}

} // namespace

// The picture adjustments that the Adjust Image dialog hands to the next
// import; the first eleven are used once, the trim rectangle stays.
const char* const kPictureAdjustmentKeys[15] = {
    "red",          "green",   "blue",      "brightness", "contrast",   "colour",     "saturation", "auto_contrast",
    "remove_noise", "sharpen", "auto_trim", "auto_trimx", "auto_trimy", "auto_trimw", "auto_trimh",
};

// Most keys pass the present member as the default, so a key absent from the section leaves that
// setting unchanged. The exceptions are the colour count in OrgNumCols, the scale, the import
// size, the palette file and the multi list, which fall back to the values given on their lines.
void CImageConverter::LoadImportSettings(int section)
{
    const int n = section;
    m_pictureType = GetImportInt("PictureType", m_pictureType, n);
    m_convertToMode = GetImportInt("ConvertToMode", m_convertToMode, n);
    m_mode = GetImportInt("Mode", m_mode, n);
    m_numCols = GetImportInt("NumCols", m_numCols, n);
    m_autoCols = GetImportInt("AutoCols", m_autoCols, n);
    // Falls back to the NumCols value loaded two lines above, not to the old m_orgNumCols, so it
    // has to stay after that line.
    m_orgNumCols = GetImportInt("OrgNumCols", m_numCols, n);
    m_scaleStyle = GetImportInt("ScaleStyle", m_scaleStyle, n);
    // A stored Blend of 1 overrides the ScaleStyle just read. The key is then deleted, so that at
    // the next load ScaleStyle decides alone.
    if (GetImportInt("Blend", -1, n) == 1) {
        m_scaleStyle = 3;
        DeleteImportKey("Blend", n);
    }
    m_chartName = GetImportString("ChartName", m_chartName, n);
    int scale = GetImportInt("ImportScale", 1000, n);
    // A stored scale below 1000 is taken times 100: 25 becomes 2500, while 1500 is used as it is.
    // An absent key gives 1000.
    if (scale < 1000)
        scale *= 100;
    SetImportScale(scale);
    SetImportResol(GetImportInt("ImportResol", m_importResol, n));
    m_dither = GetImportInt("Dither", m_dither, n);
    m_treatAsGrey = GetImportInt("TreatAsGrey", m_treatAsGrey, n);
    m_selectArea = GetImportInt("SelectArea", m_selectArea, n);
    // Without stored sizes the import covers the whole source picture, whatever m_importWidth and
    // m_importHeight held before.
    m_importWidth = GetImportInt("ImportWidth", m_sourceWidth, n);
    m_importHeight = GetImportInt("ImportHeight", m_sourceHeight, n);
    m_bgSave = GetImportInt("BGSave", m_bgSave, n);
    m_numBlended = GetImportInt("NumBlended", m_numBlended, n);
    m_paletteFile = GetImportString("PaletteFile", "<Current Design>", n);
    m_multiChartPal = GetImportString("MultiChartPal", "", n);
    m_convertPart = GetImportInt("ConvertPart", m_convertPart, n);
    m_useTemplate = GetImportInt("UseTemplate", m_useTemplate, n);
    // Mode 3 stands for two settings at once and is split into them here. It has to come last,
    // since it replaces the ConvertToMode value read near the top; LoadFromStream does the same
    // for files.
    if (m_mode == 3) {
        m_mode = CONVERT_MATCH_CHART;
        m_convertToMode = CONVERT_TO_BACKDROP;
    }
}

// Writes the plain settings under the key names that LoadImportSettings reads, plus DesignType,
// which that method does not load. The masks, the adjustments and the source picture are not
// stored in a section; they travel only in chunks or through CopySettings.
void CImageConverter::SaveImportSettings(int section) const
{
    const int n = section;
    SetImportInt("PictureType", m_pictureType, n);
    SetImportInt("DesignType", m_designType, n);
    SetImportInt("Mode", m_mode, n);
    SetImportInt("NumCols", m_numCols, n);
    SetImportInt("AutoCols", m_autoCols, n);
    SetImportInt("OrgNumCols", m_orgNumCols, n);
    SetImportInt("NumBlended", m_numBlended, n);
    SetImportInt("ScaleStyle", m_scaleStyle, n);
    SetImportInt("ImportScale", m_importScale, n);
    SetImportInt("ImportResol", m_importResol, n);
    SetImportInt("ImportWidth", m_importWidth, n);
    SetImportInt("ImportHeight", m_importHeight, n);
    SetImportInt("Dither", m_dither, n);
    SetImportInt("SelectArea", m_selectArea, n);
    SetImportInt("BGSave", m_bgSave, n);
    SetImportString("ChartName", m_chartName, n);
    SetImportString("PaletteFile", m_paletteFile, n);
    SetImportString("MultiChartPal", m_multiChartPal, n);
    SetImportInt("TreatAsGrey", m_treatAsGrey, n);
    SetImportInt("ConvertPart", m_convertPart, n);
    SetImportInt("ConvertToMode", m_convertToMode, n);
    SetImportInt("UseTemplate", m_useTemplate, n);
}

// Each CChunkWriter has its own block, so it is destroyed before the next chunk begins. Inside a
// chunk the values carry no names: their order is the format, and LoadFromStream must read them in
// the same order. New values belong at the end of a chunk.
void CImageConverter::WriteSettingsChunks(CStream* stream, BOOL withMasks) const
{
    {
        CChunkWriter chunk(stream, kTagTypes);
        WriteInt(stream, m_designType);
        WriteInt(stream, m_mode);
        WriteInt(stream, m_pictureType);
    }
    {
        CChunkWriter chunk(stream, kTagColours);
        WriteInt(stream, m_numCols);
        WriteInt(stream, m_orgNumCols);
        WriteInt(stream, m_numBlended);
        WriteInt(stream, m_autoCols);
        // Stands last in its chunk, so the reader can notice when it is absent and put m_numCols
        // in its place.
        WriteInt(stream, m_coloursUsed);
    }
    {
        CChunkWriter chunk(stream, kTagSize);
        WriteInt(stream, m_scaleStyle);
        WriteInt(stream, m_importScale);
        WriteInt(stream, m_importResol);
        WriteInt(stream, m_importWidth);
        WriteInt(stream, m_importHeight);
    }
    {
        CChunkWriter chunk(stream, kTagChoices);
        WriteInt(stream, m_dither);
        // This zero and the one after m_selectArea hold places in the layout. The reader takes
        // them into a throwaway variable, and leaving one out would shift the values behind it.
        WriteInt(stream, 0);
        WriteInt(stream, m_selectArea);
        WriteInt(stream, 0);
        WriteInt(stream, m_convertPart);
        WriteInt(stream, m_bgSave);
    }
    {
        CChunkWriter chunk(stream, kTagAdjustments);
        for (int i = 0; i < 11; ++i)
            WriteInt(stream, m_adjustments[i]);
    }
    {
        // The fifteen adjustments are split over two chunks: indexes 0 to 10 above, and the trim
        // values 11 to 14 here.
        CChunkWriter chunk(stream, kTagTrim);
        for (int i = 11; i < 15; ++i)
            WriteInt(stream, m_adjustments[i]);
    }
    // Settings files are written without masks, because WriteSettingsFile passes FALSE.
    if (withMasks) {
        WriteMask(stream, kTagImportantMask, m_importantMask);
        WriteMask(stream, kTagAreaMask, m_areaMask);
    }
    {
        CChunkWriter chunk(stream, kTagPalettes);
        WriteInt(stream, 0);
        WriteString(stream, m_paletteFile);
        WriteString(stream, m_multiChartPal);
        WriteInt(stream, m_treatAsGrey);
        WriteString(stream, m_chartName);
    }
    // The path is written only while m_keepSourcePicture is set. Loading sets that flag again from
    // the path being non-empty.
    if (m_keepSourcePicture && !m_sourcePicture.IsEmpty()) {
        CChunkWriter chunk(stream, kTagSourcePicture);
        WriteString(stream, m_sourcePicture);
    }
    {
        CChunkWriter chunk(stream, kTagResult);
        WriteInt(stream, m_convertToMode);
        WriteInt(stream, m_backdropDestination);
        WriteInt(stream, m_useTemplate);
    }
    WriteEndOfChunks(stream);
}

// Settings whose chunk does not occur in the stream keep their present values, and unknown tags
// are passed over. The chunks are dispatched by tag, so their order matters only where two of them
// set the same member.
void CImageConverter::LoadFromStream(CStream* stream)
{
    int dropped = 0;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        switch (tag) {
        case kTagTypes:
            ReadInt(body, &m_designType);
            ReadInt(body, &m_mode);
            ReadInt(body, &m_pictureType);
            break;
        case kTagColours:
            ReadInt(body, &m_numCols);
            ReadInt(body, &m_orgNumCols);
            ReadInt(body, &m_numBlended);
            ReadInt(body, &m_autoCols);
            // A chunk that ends before this value gets the colour limit as the number of colours
            // used.
            if (!ReadInt(body, &m_coloursUsed))
                m_coloursUsed = m_numCols;
            break;
        case kTagSize: {
            // Scale and resolution go through locals because they must be handed to the setters,
            // while the other three values are read straight into the members.
            int scale = m_importScale, resolution = m_importResol;
            ReadInt(body, &m_scaleStyle);
            ReadInt(body, &scale);
            ReadInt(body, &resolution);
            ReadInt(body, &m_importWidth);
            ReadInt(body, &m_importHeight);
            // A scale or fabric count of 0 or less is divided by later:
            // such values are not taken.
            SetImportScale(scale);
            SetImportResol(resolution);
            break;
        }
        case kTagChoices:
            ReadInt(body, &m_dither);
            ReadInt(body, &dropped);
            ReadInt(body, &m_selectArea);
            ReadInt(body, &dropped);
            ReadInt(body, &m_convertPart);
            ReadInt(body, &m_bgSave);
            break;
        case kTagAdjustments:
            for (int i = 0; i < 11; ++i)
                ReadInt(body, &m_adjustments[i]);
            break;
        case kTagTrim:
            for (int i = 11; i < 15; ++i)
                ReadInt(body, &m_adjustments[i]);
            break;
        case kTagImportantMask: ReadMask(body, m_importantMask); break;
        case kTagAreaMask:
            ReadMask(body, m_areaMask);
            // An area chunk turns on the partial conversion. WriteSettingsChunks puts the choices
            // chunk earlier, so this 1 replaces the m_convertPart read from there.
            m_convertPart = 1;
            break;
        case kTagPalettes:
            ReadInt(body, &dropped);
            ReadString(body, m_paletteFile);
            ReadString(body, m_multiChartPal);
            ReadInt(body, &m_treatAsGrey);
            ReadString(body, m_chartName);
            break;
        // Here the source picture's path stands between the two palette names and there is no
        // chart name, so m_chartName stays as it was.
        case kTagOldPaletteFiles:
            ReadInt(body, &dropped);
            ReadString(body, m_paletteFile);
            ReadString(body, m_sourcePicture);
            ReadString(body, m_multiChartPal);
            ReadInt(body, &m_treatAsGrey);
            break;
        case kTagSourcePicture: ReadString(body, m_sourcePicture); break;
        case kTagResult:
            ReadInt(body, &m_convertToMode);
            ReadInt(body, &m_backdropDestination);
            ReadInt(body, &m_useTemplate);
            break;
        default: break;
        }
    });
    // Done after the whole stream, because the mode and the convert-to mode come from different
    // chunks and the later one would otherwise overwrite the pair set here.
    if (m_mode == 3) {
        m_mode = CONVERT_MATCH_CHART;
        m_convertToMode = CONVERT_TO_BACKDROP;
    }
    // A picture named by a file was not made by this program for this
    // conversion: it is kept, never deleted with the converter.
    m_keepSourcePicture = !m_sourcePicture.IsEmpty();
}

// Success is known only when CloseStream returns 0. The path is remembered after that, so a failed
// save does not change which file the next Save dialog proposes.
BOOL CImageConverter::WriteSettingsFile(const char* path)
{
    CStream* stream = OpenReplacingStream(path);
    if (!stream)
        return FALSE;
    WriteSettingsChunks(stream, FALSE);
    if (CloseStream(stream) != 0)
        return FALSE;
    m_settingsFilePath = path;
    return TRUE;
}

// TRUE means that the file could be opened. LoadFromStream reports nothing, so a file without
// known chunks also gives TRUE and leaves most settings as they were.
BOOL CImageConverter::ReadSettingsFile(const char* path)
{
    CStream* stream = OpenStream(path, 0x23, FALSE);
    if (!stream)
        return FALSE;
    LoadFromStream(stream);
    CloseStream(stream);
    m_settingsFilePath = path;
    return TRUE;
}

// Proposes the settings file last read or written, or the program's own folder pattern when there
// is none. FALSE covers both a cancelled dialog and a failed write.
BOOL CImageConverter::SaveSettingsFile()
{
    char path[MAX_PATH] = {};
    CString start = m_settingsFilePath;
    if (start.IsEmpty())
        GetProgramFilePath(&start, "*.cst");
    // The buffer is zeroed and at most MAX_PATH - 1 characters are copied, so a longer path is cut
    // but still terminated.
    std::strncpy(path, start, MAX_PATH - 1);
    if (!RunSaveFileDialog(path, "Save", kFileConvertSettings))
        return FALSE;
    return WriteSettingsFile(path);
}

// Unlike saving, this starts from the program path with "*.*" and not from the last settings file.
BOOL CImageConverter::OpenSettingsFile()
{
    char path[MAX_PATH] = {};
    CString start;
    GetProgramFilePath(&start, "*.*");
    std::strncpy(path, start, MAX_PATH - 1);
    if (!RunOpenFileDialog(FALSE, path, "Open", kFileConvertSettings, FALSE, FALSE))
        return FALSE;
    return ReadSettingsFile(path);
}

// Overwrites the main choices with a fixed row for picture types 0 to 5. Type 2, for example,
// gives mode 2, up to 100 colours and scale style 3, and leaves m_dither alone because its row
// holds -1 there.
void CImageConverter::ApplyPictureTypePreset(int type, BOOL)
{
    struct Preset {
        int mode, autoCols, numCols, scaleStyle, dither, convertToMode, selectArea;
        const char* paletteFile;
    };
    // -1 leaves the setting as it is.
    static const Preset kPresets[6] = {
        {2, 10, 60, 3, 0, 0, 1, nullptr},   {2, 10, 60, 3, 0, 0, 0, nullptr}, {2, 0, 100, 3, -1, 0, 0, nullptr},
        {2, 0, 255, 0, 0, 0, 0, nullptr},   {2, 0, 2, 1, 0, 0, 0, nullptr},   {3, 0, 255, 3, 1, 8, 0, "Dmcsepia"},
    };
    // An unknown type changes nothing, not even m_pictureType; the check also guards the table
    // index.
    if (type < 0 || type > 5)
        return;
    const Preset& p = kPresets[type];
    m_mode = p.mode;
    m_autoCols = p.autoCols;
    m_numCols = p.numCols;
    m_scaleStyle = p.scaleStyle;
    if (p.dither >= 0)
        m_dither = p.dither;
    m_convertToMode = p.convertToMode;
    m_selectArea = p.selectArea;
    // Only the row for type 5 names a palette file. The other rows hold nullptr, which keeps the
    // present one.
    if (p.paletteFile)
        m_paletteFile = p.paletteFile;
    m_pictureType = type;
    m_numBlended = 0;
}

// Keeps a reduced set of settings for one picture type. Backdrop conversions are not stored, so
// the section keeps what an ordinary conversion left there.
void CImageConverter::SavePictureTypeSettings(int type) const
{
    if (IsBackdropConversion())
        return;
    // Negative section numbers select the per-type sections: type 0 gives -1 and type 5 gives -6.
    // ClearPictureTypeSettings uses the same formula.
    const int n = -(type + 1);
    SetImportString("ChartName", m_chartName, n);
    SetImportString("PaletteFile", m_paletteFile, n);
    SetImportString("MultiChartPal", m_multiChartPal, n);
    SetImportInt("Mode", m_mode, n);
    SetImportInt("ImportWidth", m_importWidth, n);
    SetImportInt("ImportHeight", m_importHeight, n);
    SetImportInt("ImportScale", m_importScale, n);
    SetImportInt("ImportResol", m_importResol, n);
    SetImportInt("NumCols", m_numCols, n);
    SetImportInt("AutoCols", m_autoCols, n);
    SetImportInt("SelectArea", m_selectArea, n);
    SetImportInt("Dither", m_dither, n);
    SetImportInt("ConvertPart", m_convertPart, n);
    SetImportInt("ScaleStyle", m_scaleStyle, n);
    // The other types do not store a convert-to mode, so loading their section leaves
    // m_convertToMode as it is unless the key is there already.
    if (type == 3 || type == 4)
        SetImportInt("ConvertToMode", m_convertToMode, n);
}

void CImageConverter::ClearPictureTypeSettings(int type) const
{
    // The list also holds keys that the saving methods here do not write, such as WhichChart, so
    // sections that still contain them lose them too.
    static const char* const kKeys[] = {
        "PictureType", "Mode",        "NumCols",    "AutoCols",       "OrgNumCols",   "Blend",      "ScaleStyle",
        "WhichChart",  "EnhanceColour", "EnhanceColourFactor", "ImportScale", "ImportResol", "PaletteFile",
        "Dither",      "TreatAsGrey", "MakeBackstitch", "UseMixture",  "OutlineXStitch", "ReviewLevels",
        "SelectArea",  "MultiChartPal", "DesignType", "ImportWidth",   "ImportHeight", "BGSave",     "DecreaseAfter",
        "NumBlended",  "red",         "green",      "blue",           "brightness",   "contrast",   "colour",
        "saturation",  "intensity",
    };
    for (const char* key : kKeys)
        DeleteImportKey(key, -(type + 1));
}

// With importMode 0 only the plain settings are copied. Other modes also take what belongs to one
// particular picture: its path and both masks. A null source or the converter itself is ignored,
// and m_settingsFilePath is not copied.
void CImageConverter::CopySettings(const CImageConverter* from, int importMode)
{
    if (!from || from == this)
        return;
    m_pictureType = from->m_pictureType;
    m_designType = from->m_designType;
    m_mode = from->m_mode;
    m_numCols = from->m_numCols;
    m_orgNumCols = from->m_orgNumCols;
    m_numBlended = from->m_numBlended;
    m_coloursUsed = from->m_coloursUsed;
    m_autoCols = from->m_autoCols;
    m_scaleStyle = from->m_scaleStyle;
    m_importScale = from->m_importScale;
    m_importResol = from->m_importResol;
    m_importWidth = from->m_importWidth;
    m_importHeight = from->m_importHeight;
    m_dither = from->m_dither;
    m_selectArea = from->m_selectArea;
    m_bgSave = from->m_bgSave;
    m_convertPart = from->m_convertPart;
    m_useTemplate = from->m_useTemplate;
    m_treatAsGrey = from->m_treatAsGrey;
    m_convertToMode = from->m_convertToMode;
    m_chartName = from->m_chartName;
    m_paletteFile = from->m_paletteFile;
    m_multiChartPal = from->m_multiChartPal;
    m_templateOffsetX = from->m_templateOffsetX;
    m_templateOffsetY = from->m_templateOffsetY;
    std::memcpy(m_adjustments, from->m_adjustments, sizeof m_adjustments);
    if (importMode != 0) {
        // The path is taken only from a converter that keeps its picture; otherwise this
        // converter's own path and flag stay as they are.
        if (from->m_keepSourcePicture) {
            m_sourcePicture = from->m_sourcePicture;
            m_keepSourcePicture = TRUE;
        }
        m_importantMask = from->m_importantMask;
        m_areaMask = from->m_areaMask;
        // A copied area mask forces the partial conversion on, even if the source's m_convertPart
        // copied above was 0, as LoadFromStream does for a stored one.
        if (!m_areaMask.empty())
            m_convertPart = 1;
    }
}

// m_importResol holds hundredths, so 1400 means a count of 14. If the caller asks for metric and
// the program is set to it, 14 / 0.254 gives about 55.1, the same count per 10 cm instead of per
// inch.
double CImageConverter::GetFabricCount(BOOL metric) const
{
    double count = m_importResol / 100.0;
    if (metric && GetMetric())
        count /= 0.254;
    return count;
}

// Looks at the first eleven values only: a trim rectangle by itself does not count as an
// adjustment.
BOOL CImageConverter::HasAdjustments() const
{
    for (int i = 0; i < 11; ++i)
        if (m_adjustments[i] != 0)
            return TRUE;
    return FALSE;
}

// Reads one "\name#number" entry backwards from position, which is the index just past the entry.
// The result is the index of its backslash and serves as the position for the next call. With
// "\A#3\B#12", position 9 gives "B", 12 and returns 4; position 4 gives "A", 3 and returns 0;
// position 0 gives -1 and ends the walk.
int CImageConverter::GetMultiListEntry(int position, CString& entry, int* number) const
{
    const int length = m_multiChartPal.GetLength();
    if (m_mode != CONVERT_MATCH_MULTI || position <= 0 || position > length)
        return -1;
    const char* text = m_multiChartPal;
    int slash = position - 1;
    while (slash >= 0 && text[slash] != '\\')
        --slash;
    // Text without a leading backslash is no entry. The outputs are left untouched, so callers
    // must test the result before using them.
    if (slash < 0)
        return -1;
    CString item(text + slash + 1, position - slash - 1);
    // The last '#' separates the number, so a name may contain one itself: "A#1#5" gives "A#1" and
    // 5. Without a '#' the whole text is the name and the number is 0.
    int hash = item.ReverseFind('#');
    *number = hash >= 0 ? atoi((const char*)item + hash + 1) : 0;
    entry = hash >= 0 ? item.Left(hash) : item;
    return slash;
}

// Starts the walk at the end of the list, so entries come out last to first.
int CImageConverter::GetMultiListFirst(CString& entry, int* number) const
{
    if (m_multiChartPal.IsEmpty())
        return -1;
    return GetMultiListEntry(m_multiChartPal.GetLength(), entry, number);
}
