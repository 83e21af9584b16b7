#include "printing/layout/design_key_page_area.h"

#include "chart/chart.h"
#include "database/backup_files.h"
#include "document/active_document.h"
#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "document/undo_manager.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "foundation/referenced_files.h"
#include "foundation/streams.h"
#include "platform/base/files.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/wnd.h"
#include "printing/layout/page_layout.h"
#include "printing/layout/page_layout_dialogs.h"
#include "printing/output_device.h"
#include "printing/print_metrics_override.h"
#include "printing/print_page_renderer.h"
#include "printing/print_page_state.h"
#include "printing/print_pagination.h"
#include "printing/printer_dc.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_settings_session.h"
#include "view/tavel_view.h"

#include <cstring>

namespace {

constexpr int kFirstTag = 4328;
constexpr int kPrintSettingsTag = 4329;
constexpr int kFlagsTag = 4330;
constexpr int kDesignTag = 4332;
constexpr int kTileTag = 4333;
constexpr int kReadWholeFile = 0x23;
// A design kept in a layout may itself be a layout that keeps designs; a
// file nesting them deeper than any real one is not read further, so that
// it cannot exhaust the stack.
constexpr int kMaxKeptDesignDepth = 4;
int g_keptDesignDepth = 0;

// What an undo step holds of a design area by reference.
struct CKeptDesignAreaContent : CKeptContent {
    std::shared_ptr<CTavelDoc> design;
    bool designFromFile = false;
    FILETIME fileTime{};
    CPageArea::CarriedChunk carried;
};

} // namespace

CDesignKeyPageArea::CDesignKeyPageArea() = default;

CDesignKeyPageArea::CDesignKeyPageArea(BOOL showKey, BOOL showDesign, const char* path, double left, double top,
                                       double right, double bottom)
    : m_showKey(showKey ? TRUE : FALSE), m_showDesign(showDesign ? TRUE : FALSE)
{
    SetName(path ? path : "");
    SetLeft(left);
    SetTop(top);
    SetRight(right);
    SetBottom(bottom);
    LoadDesign();
    if (m_design) {
        m_design->GetPrintOptions().SetPrintoutSize(0);
        CPrintSettings::Copy(m_design->GetPrintSettings());
    }
}

CDesignKeyPageArea::CDesignKeyPageArea(const CDesignKeyPageArea& other)
    : CCachedPageArea(other), CPrintSettings(other), m_fileTime(other.m_fileTime),
      m_designFromFile(other.m_designFromFile), m_carried(other.m_carried), m_design(other.m_design),
      m_showKey(other.m_showKey), m_showDesign(other.m_showDesign), m_tileIndex(other.m_tileIndex),
      m_tileCount(other.m_tileCount)
{
    // A copy (a tile, a duplicated page) shows and saves what its source
    // holds: a copy left without the design read the named file again, and
    // once that file was gone the copied pages showed placeholders and the
    // next save dropped the design copy the layout had carried. The design
    // is shared, as undo steps share it; it is replaced, never changed in
    // place, when the file changes.
}

CDesignKeyPageArea::~CDesignKeyPageArea()
{
    DeleteDesign();
}

void CDesignKeyPageArea::DeleteDesign()
{
    // The working document must not stay active once it is gone.
    if (m_design && GetActiveDocument() == m_design.get())
        SetActiveDocument(nullptr, TRUE);
    m_design.reset();
}

CString CDesignKeyPageArea::GetTypeName() const
{
    if (m_showDesign && m_showKey)
        return "Design and Key Area";
    if (m_showDesign)
        return "Design Area";
    if (m_showKey)
        return "Key Area";
    return "Blank Area";
}

void CDesignKeyPageArea::SetShowKey(BOOL show)
{
    show = show ? TRUE : FALSE;
    if (show != m_showKey) {
        m_showKey = show;
        DiscardCache();
    }
}

void CDesignKeyPageArea::SetShowDesign(BOOL show)
{
    show = show ? TRUE : FALSE;
    if (show != m_showDesign) {
        m_showDesign = show;
        DiscardCache();
    }
}

void CDesignKeyPageArea::LoadDesign()
{
    // The copy from the layout file stays while the file is gone.
    if (!PageAreaFileExists(GetName()))
        return;
    if (m_design && PageAreaFileUnchanged(GetName(), &m_fileTime))
        return;
    DeleteDesign();
    CStream* stream = OpenReferencedFile(GetName().GetString(), ReferencedFileKind::Design);
    if (!stream)
        return;
    auto design = std::make_shared<CTavelDoc>(1, TRUE);
    BOOL read = FALSE;
    {
        CActiveDocumentScope scope(design.get());
        read = LoadDesignStream(stream, OPEN_HIDDEN);
    }
    CloseStream(stream);
    if (read) {
        m_design = std::move(design);
        m_designFromFile = true;
    }
}

bool CDesignKeyPageArea::ShowsUncarriedFile() const
{
    if (m_filePlaced || !m_design || !m_designFromFile)
        return false;
    // The file read again when the layout was opened is often the very
    // design the layout carries: then nothing needs asking.
    return !CarriedEquals(m_carried, [this](CStream* written) { m_design->WriteDesign(written); });
}

void CDesignKeyPageArea::ReloadDesign()
{
    if (!PageAreaFileExists(GetName()))
        return;
    DeleteDesign();
    LoadDesign();
    DiscardCache();
}

void CDesignKeyPageArea::ApplyShownItems(BOOL fitKeyAlone)
{
    if (m_showDesign && m_showKey) {
        SetPrintOption(0, 1);
    } else if (m_showKey) {
        SetPrintOption(0, 2);
        if (fitKeyAlone)
            GetActivePrintSettings()->SetPrintoutSize(0);
    } else if (m_showDesign) {
        SetPrintOption(0, 0);
    }
}

void CDesignKeyPageArea::RenderArea(COutputDevice* device, int left, int top, int right, int bottom)
{
    if (!device->IsPrinting() && GetQuickRedrawMode() == 2) {
        DrawPlaceholder(device, left, top, right, bottom);
        return;
    }
    LoadDesign();
    if (!m_design) {
        DrawPlaceholder(device, left, top, right, bottom);
        return;
    }
    const CPrintSettings own(m_design->GetPrintSettings());
    m_design->GetPrintSettings().Copy(*this);
    CPrintMetricsOverride saved;
    PushPrintMetricsOverride(&saved, device->GetSafeHdc(), left, top, right, bottom);
    {
        CActiveDocumentScope scope(m_design.get());
        // No message box may come up while the area renders.
        m_design->GetPrintOptions().SetKeyColumnWarning(FALSE);
        SetPrintOption(0, 1);
        SetPrintInfoItem(2, 0);
        ApplyShownItems(TRUE);
        SetupPrintSettings(FALSE, FALSE, 0, 0);
        int page = 1;
        if (m_tileCount > 1) {
            page = m_tileIndex;
            SetPrintOption(5, 1);
        }
        SetFullPagePrinting(FALSE);
        int l = 0, t = 0, r = 0, b = 0;
        GetPrintArea(&l, &t, &r, &b);
        CPrintPageInfo info;
        CalcPrintPageInfo(device->GetSafeHdc(), &info, r - l, b - t);
        SetFullPagePrinting(TRUE);
        RenderPrintPage(device, &info, page, 0, 1.0);
    }
    PopPrintMetricsOverride(&saved);
    m_design->GetPrintSettings().Copy(own);
}

void CDesignKeyPageArea::Edit()
{
    const CString before = GetName();
    CDesignKeyAreaDlg dialog(this, AfxGetMainWnd());
    if (dialog.DoModal() == IDOK && GetName() != before) {
        DeleteDesign();
        LoadDesign();
        if (m_design)
            CPrintSettings::Copy(m_design->GetPrintSettings());
    }
    DiscardCache();
    RequestViewRedraw();
}

void CDesignKeyPageArea::EditPrintSettings()
{
    CNestedWaitCursor wait;
    LoadDesign();
    if (!m_design)
        return;
    CTavelDoc* layoutDocument = GetActiveDocument();
    {
        CActiveDocumentScope scope(m_design.get());
        m_design->GetPrintSettings().Copy(*this);
        SetPrintSettingsPageAreaMode(TRUE);
        m_design->GetPrintOptions().SetKeyColumnWarning(FALSE);
        ApplyShownItems(FALSE);
        HDC printer = CreatePrinterDC();
        CPrintMetricsOverride saved;
        if (printer) {
            const int lpx = ::GetDeviceCaps(printer, LOGPIXELSX), lpy = ::GetDeviceCaps(printer, LOGPIXELSY);
            PushPrintMetricsOverride(&saved, printer, (int)(GetLeft() * lpx), (int)(GetTop() * lpy),
                                     (int)(GetRight() * lpx), (int)(GetBottom() * lpy));
        }
        SetupPrintSettings(TRUE, FALSE, 0, 0);
        if (printer) {
            PopPrintMetricsOverride(&saved);
            DeletePrinterDC(printer);
        }
        SetPrintSettingsPageAreaMode(FALSE);
        CPrintSettings::Copy(m_design->GetPrintSettings());
    }
    DiscardCache();

    // The area's own settings, just taken back from the design, say how
    // many pages it prints; the layout document's are its own pages.
    const int pages = GetOption(9);
    const BOOL several = GetOption(5);
    if (pages == m_tileCount || !several || !layoutDocument || !layoutDocument->IsPageLayoutType())
        return;
    const char* question = m_tileCount == 1
                               ? "The design requires several pages.\nDo you wish them to be automatically generated?"
                               : "Do you wish the existing tiled pages to be updated due to the new page count?";
    if (!AskYesNo("Tile Design Area", question))
        return;
    TileDesignArea(layoutDocument->GetPageLayout(), this, pages);
}

BOOL CDesignKeyPageArea::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, kFirstTag);
        SaveCommon(stream);
    }
    {
        CChunkWriter chunk(stream, kPrintSettingsTag);
        CPrintSettings::Save(stream);
    }
    {
        CChunkWriter chunk(stream, kFlagsTag);
        WriteInt(stream, m_showDesign);
        WriteInt(stream, m_showKey);
    }
    // Undo steps never carry a copy of the design, and a design read from
    // a file the layout merely names stays on this disk; the copy the
    // layout file brought goes with it again.
    if (!IsRecordingUndoStep()) {
        if (m_filePlaced && m_design) {
            CChunkWriter chunk(stream, kDesignTag);
            m_design->WriteDesign(stream);
        } else if (!m_filePlaced && HasCarried(m_carried)) {
            WriteCarriedChunk(stream, kDesignTag, m_carried);
        }
    }
    if (m_design || HasCarried(m_carried)) {
        auto kept = std::make_shared<CKeptDesignAreaContent>();
        kept->design = m_design;
        kept->designFromFile = m_designFromFile;
        kept->fileTime = m_fileTime;
        kept->carried = m_carried;
        SaveKeptContent(stream, kept);
    }
    {
        CChunkWriter chunk(stream, kTileTag);
        WriteInt(stream, m_tileIndex);
        WriteInt(stream, m_tileCount);
    }
    SavePlacedMark(stream);
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CDesignKeyPageArea::Load(CStream* stream)
{
    DiscardCache();
    DeleteDesign();
    m_carried.reset();
    m_filePlaced = false;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        switch (tag) {
        case kFirstTag: LoadCommon(body); break;
        case kKeptContentTag:
            if (auto kept = std::dynamic_pointer_cast<const CKeptDesignAreaContent>(ReadKeptContent(body))) {
                m_design = kept->design;
                m_designFromFile = kept->designFromFile;
                m_fileTime = kept->fileTime;
                m_carried = kept->carried;
            }
            break;
        case kPrintSettingsTag: CPrintSettings::Load(body); break;
        case kFlagsTag: {
            int design = 1, key = 1;
            ReadInt(body, &design);
            ReadInt(body, &key);
            m_showDesign = design ? TRUE : FALSE;
            m_showKey = key ? TRUE : FALSE;
            break;
        }
        case kDesignTag: {
            if (g_keptDesignDepth >= kMaxKeptDesignDepth)
                break;
            struct DepthScope {
                DepthScope() { g_keptDesignDepth++; }
                ~DepthScope() { g_keptDesignDepth--; }
            } depth;
            auto design = std::make_shared<CTavelDoc>(1, FALSE);
            BOOL read = FALSE;
            {
                CActiveDocumentScope scope(design.get());
                read = design->ReadDesign(body, 0);
            }
            if (read) {
                m_design = std::move(design);
                m_designFromFile = false;
                m_carried = KeepCarriedChunk(body);
            }
            break;
        }
        case kPlacedMarkTag: ReadPlacedMark(body); break;
        case kTileTag: {
            int index = 1, count = 1;
            ReadInt(body, &index);
            ReadInt(body, &count);
            m_tileIndex = index;
            m_tileCount = count;
            break;
        }
        default: break;
        }
    });
    return TRUE;
}
