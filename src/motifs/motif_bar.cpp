/*
 * Keeps copies of motifs on the buttons of a bar and turns the clicked one into the floating copy
 * that the draw command then uses. Additions, both live ones and those read by Load, go through
 * PutMotif, which gets an index from MakeRoomFor, fills that button and then calls EntryAdded.
 * Each button owns a clone of its design, so the caller keeps its own. The constructor registers
 * the bar in g_motifBar, and the destructor saves the state before it withdraws that pointer.
 */
#include "motifs/motif_bar.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "foundation/single_chunk.h"
#include "foundation/streams.h"
#include "foundation/view_settings.h"
#include "motifs/current_motif.h"
#include "motifs/motif_files.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/menu.h"
#include "shell/frame_commands.h"
#include "shell/main_frame.h"
#include "tools/floating_copy.h"

#include <algorithm>

namespace {

CMotifBar* g_motifBar = nullptr;

constexpr char kMotifPadFileName[] = "motifpal.dat";
constexpr int kMotifPadDrawMotifCommand = 4036;
constexpr int kMotifPadGarmentType = 0x800000;
// The most characters a tip shows.
constexpr int kMotifTipLength = 79;

} // namespace

// Drops parts from the front until the text fits. With a library name of 30 characters, a category
// of 20, a title of 25 and "20 by 30 stitches" (17), the full form has 98 characters, so the form
// without the library, 66 long, is used. A title alone is not cut, so the result can still exceed
// the limit.
CString ComposeMotifTip(const CString& library, const CString& category, const CString& title, int width,
                        int height)
{
    CString size;
    size.Format("%d by %d stitches", width, height);
    CString tip = library + ", " + category + ", " + title + ", " + size;
    if (tip.GetLength() > kMotifTipLength)
        tip = category + ", " + title + ", " + size;
    if (tip.GetLength() > kMotifTipLength)
        tip = title + ", " + size;
    if (tip.GetLength() > kMotifTipLength)
        tip = title;
    return tip;
}

CMotifButton::CMotifButton(CMotifBar* bar) : CPadButton(bar) {}

CMotifButton::~CMotifButton() = default;

void CMotifButton::SetMotif(const CDesign* design, const CString& tip)
{
    m_tip = tip;
    // The clone is made before reset deletes the old design, so passing the button's own design
    // works too.
    m_design.reset(design ? const_cast<CDesign*>(design)->Clone() : nullptr);
    // A button can be filled before its window exists; then there is nothing to repaint yet.
    if (m_hWnd)
        InvalidateRect(nullptr, FALSE);
}

void CMotifButton::CopyEntry(const CPadButton& other)
{
    const auto& from = static_cast<const CMotifButton&>(other);
    SetMotif(from.GetDesign(), from.GetTip());
}

HMENU CMotifButton::BuildMenu()
{
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, MOTIF_PAD_COMMAND, "Motif Pad...");
    AppendMenu(menu, MF_STRING, MOTIF_PAD_REMOVE_COMMAND, "Remove Motif");
    return menu;
}

BOOL CMotifButton::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == MOTIF_PAD_REMOVE_COMMAND) {
        // The control id serves as the index on the bar, so ids and button positions must stay
        // equal.
        m_bar->RemoveAt(GetDlgCtrlID());
        return TRUE;
    }
    return CPadButton::OnCommand(wParam, lParam);
}

void CMotifButton::DrawItem(LPDRAWITEMSTRUCT item)
{
    if (!item || !m_design)
        return;
    RECT rect = item->rcItem;
    Draw3DFrame(item->hDC, &rect);
    CDC* dc = CDC::FromHandle(item->hDC);
    dc->FillSolidRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, RGB(192, 192, 192));
    m_design->DrawPreview(dc, rect, FALSE);
}

CMotifBar::CMotifBar() : CPadBar(GetMaxMotifs(), kMotifPadFileName)
{
    MakeButtons<CMotifButton>(this);
    g_motifBar = this;
}

CMotifBar::~CMotifBar()
{
    // Has to happen here, not in the base destructor: once this body is done, a virtual call no
    // longer reaches CMotifBar::Save.
    SaveStateFile();
    // If another bar has registered itself since, its pointer stays.
    if (g_motifBar == this)
        g_motifBar = nullptr;
}

BOOL CMotifBar::CreateBar(CFrameWnd* frame)
{
    return CreateOnFrame(frame, "Motif Pad");
}

bool CMotifBar::IsWanted() const
{
    CTavelDoc* document = GetActiveDocument();
    return GetShowMotifToolbar() == 1 && document && !document->IsPageLayoutType() && !document->IsBrowser() &&
           document->GetDesignType() != kMotifPadGarmentType;
}

void CMotifBar::AddMotif(const CDesign* design, const CString& library, const CString& category,
                         const CString& title)
{
    if (!design)
        return;
    AddMotifWithTip(design, ComposeMotifTip(library, category, title, design->GetWidth(), design->GetHeight()));
}

void CMotifBar::AddMotifWithTip(const CDesign* design, const CString& tip)
{
    PutMotif(design, tip, false);
}

void CMotifBar::PutMotif(const CDesign* design, const CString& tip, bool keepSameTip)
{
    // A negative index means the bar takes no entry, and the design is dropped without a message.
    const int index = MakeRoomFor(tip, keepSameTip);
    if (index < 0)
        return;
    GetMotifButton(index)->SetMotif(design, tip);
    EntryAdded();
}

void CMotifBar::SelectButton(int index)
{
    m_selected = index;
    if (index >= 0 && index < m_created) {
        if (CDesign* design = GetMotifButton(index)->GetDesign()) {
            // The floating copy gets a clone of its own, so changes to it leave the pad's motif
            // alone. It must be in place before the command starts the tool.
            ReplaceFloatingCopy(design->Clone());
            // The flag is TRUE only while the command is being sent, so code that runs inside that
            // call can tell a pad motif from another one.
            SetMotifFromLibraryFlag(TRUE);
            SendFrameCommand(kMotifPadDrawMotifCommand);
            SetMotifFromLibraryFlag(FALSE);
        }
    }
    if (CMainFrame* main = GetMainFrame(); main && main->m_hWnd)
        main->SetFocus();
}

void CMotifBar::Save(CStream* stream) const
{
    WriteSingleChunk(stream, MOTIF_PAD_STATE_TAG, [&] {
        WriteInt(stream, m_count);
        for (int i = 0; i < m_count; i++) {
            // Each button below m_count must hold a design here. Load reads the design first and
            // the tip second, so this order is part of the file format.
            GetMotifButton(i)->GetDesign()->Save(stream, FALSE);
            WriteString(stream, GetMotifButton(i)->GetTip());
        }
    });
}

void CMotifBar::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == MOTIF_PAD_STATE_TAG || tag == MOTIF_PAD_OLD_STATE_TAG) {
            // What was read before damage stays.
            ReadCountedEntries(body, [&] {
                CDesign design;
                const int before = TellStream(body);
                // A design that loads without using up any bytes ends the list as well; otherwise
                // a wrong count could fill the pad with empty motifs.
                if (!design.Load(body, FALSE) || TellStream(body) == before)
                    return false;
                CString tip = "Motif";
                if (tag == MOTIF_PAD_STATE_TAG && !ReadString(body, tip))
                    return false;
                // The older form kept no tips: its motifs all share one
                // and each is a motif of its own, not a repeat of the last.
                PutMotif(&design, tip, tag == MOTIF_PAD_OLD_STATE_TAG);
                return true;
            });
        }
    });
}

CMotifBar* GetMotifBar()
{
    return g_motifBar;
}

// RunPadDialog takes a function that returns CPadBar*, and a pointer to GetMotifBar would not
// convert to that type.
CPadBar* MotifBarAsPad()
{
    return g_motifBar;
}

void RunMotifPadDialog()
{
    RunPadDialog({IDD_MOTIF_PAD, &GetShowMotifToolbar, &SetShowMotifToolbar, &GetMaxMotifs, &SetMaxMotifs,
                  &GetMotifToolbarAutoAdd, &SetMotifToolbarAutoAdd, &MotifBarAsPad});
}
