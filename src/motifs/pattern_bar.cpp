/*
 * Keeps copies of fill styles on the pad's buttons and passes a chosen one to the program's
 * current fill style. The one bar registers itself in g_patternBar, through which the free
 * functions reach it; they do nothing while there is no bar. Styles arrive singly through
 * AddFillStyle, which obeys the maximum and is also used when loading, or in bulk from the active
 * document, which does not. Buttons find out by themselves, when asked whether to redraw, that the
 * current style has changed.
 */
#include "motifs/pattern_bar.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "foundation/single_chunk.h"
#include "foundation/streams.h"
#include "foundation/view_settings.h"
#include "motifs/fill_area.h"
#include "motifs/fill_area_list.h"
#include "motifs/fill_style_sample.h"
#include "motifs/motif_files.h"
#include "motifs/pattern_pad.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/menu.h"
#include "shell/main_frame.h"
#include "shell/post_frame_command.h"

#include <algorithm>

namespace {

CPatternBar* g_patternBar = nullptr;

constexpr char kPatternPadFileName[] = "pattpal.dat";
constexpr int kPatternPadFillCommand = 4134;
constexpr int kPatternPadDesignType = 4;

} // namespace

CPatternButton::CPatternButton(CPatternBar* bar) : CBufferedDropButton(bar) {}

void CPatternButton::SetFillStyle(const CFillStyle* style)
{
    m_tip = style ? style->GetDisplayName() : CString();
    // The new copy is made before the old style is deleted, so a button may be given its own
    // style.
    m_style.reset(style ? new CFillStyle(*style) : nullptr);
    m_dirty = TRUE;
    if (m_hWnd)
        InvalidateRect(nullptr, FALSE);
}

bool CPatternButton::IsCurrent() const
{
    // Styles are compared by display name alone, the same key that the bar uses to find
    // duplicates.
    return m_style && m_tip == GetCurrentFillStyle().GetDisplayName();
}

BOOL CPatternButton::IsRedrawNeeded()
{
    const bool current = IsCurrent();
    // The current style can change without any call to this button, so its state is compared with
    // that of the last drawing.
    if (current != m_wasCurrent) {
        m_wasCurrent = current;
        m_dirty = TRUE;
    }
    return m_dirty;
}

void CPatternButton::SetRedrawNeeded(BOOL needed)
{
    m_dirty = needed;
    // Recording the state together with the flag keeps the next check from asking for a second
    // drawing.
    m_wasCurrent = IsCurrent();
}

void CPatternButton::CopyEntry(const CPadButton& other)
{
    // The cast holds because MakeButtons fills this bar with CPatternButton objects only.
    SetFillStyle(static_cast<const CPatternButton&>(other).GetFillStyle());
}

HMENU CPatternButton::BuildMenu()
{
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, PATTERN_PAD_COMMAND, "Pattern Pad...");
    return menu;
}

void CPatternButton::DrawContent(CDC* dc, CRect rect)
{
    Draw3DFrame(dc->GetSafeHdc(), &rect);
    if (!m_style)
        return;
    // The current style shows on blue.
    const bool current = IsCurrent();
    CFillStyleSample sample;
    sample.dc = dc;
    sample.left = rect.left;
    sample.top = rect.top;
    sample.right = rect.right;
    sample.bottom = rect.bottom;
    sample.background = current ? RGB(0, 0, 255) : RGB(192, 192, 192);
    sample.grid = FALSE;
    sample.enlarge = TRUE;
    m_style->DrawSample(sample);
}

CPatternBar::CPatternBar() : CPadBar(GetMaxPatterns(), kPatternPadFileName)
{
    MakeButtons<CPatternButton>(this);
    g_patternBar = this;
}

CPatternBar::~CPatternBar()
{
    // Has to run here: saving calls the virtual Save, which no longer reaches this class once the
    // base destructor runs.
    SaveStateFile();
    // A bar made later may have taken the pointer over, and it must keep it.
    if (g_patternBar == this)
        g_patternBar = nullptr;
}

BOOL CPatternBar::CreateBar(CFrameWnd* frame)
{
    return CreateOnFrame(frame, "Pattern Pad");
}

bool CPatternBar::IsWanted() const
{
    CTavelDoc* document = GetActiveDocument();
    return GetShowPatternToolbar() != 0 && document && document->GetDesignType() == kPatternPadDesignType;
}

void CPatternBar::AddFillStyle(const CFillStyle& style)
{
    // A style already on the bar loses its old place and becomes the newest entry. With 15 entries
    // and a maximum of 15, a new name pushes out the oldest and gets index 14.
    const int index = MakeRoomFor(style.GetDisplayName());
    if (index >= 0) {
        GetPatternButton(index)->SetFillStyle(&style);
        EntryAdded();
    }
    if (m_hWnd)
        InvalidateRect(nullptr, FALSE);
}

void CPatternBar::AddDocumentFillStyles()
{
    // Remembered before adding, since the frame needs a new layout only when the bar appears or
    // disappears, as when an empty bar gets its first entry.
    const bool wanted = m_count > 0 && IsWanted();
    if (CTavelDoc* document = GetActiveDocument()) {
        CFillAreaList& areas = document->GetFillAreas();
        for (int i = 0; i < areas.GetCount() && m_count < PAD_BAR_MOST; i++) {
            CFillArea* area = areas.GetAt(i);
            if (!area)
                continue;
            const CFillStyle* style = area->GetFillStyle();
            const CString name = style->GetDisplayName();
            bool onBar = false;
            for (int k = 0; k < m_count && !onBar; k++)
                onBar = GetButton(k)->GetTip() == name;
            if (!onBar) {
                // Goes round MakeRoomFor, so no older entry is lost: 15 entries and 3 new styles
                // make 18 whatever the maximum. The button is filled before it is counted, and one
                // layout at the end serves them all.
                GetPatternButton(m_count)->SetFillStyle(style);
                m_count++;
            }
        }
    }
    if (wanted != (m_count > 0 && IsWanted()))
        if (CMainFrame* main = GetMainFrame())
            main->RecalcLayoutUnlessSuspended();
    RecalcButtons(FALSE);
}

void CPatternBar::SelectButton(int index)
{
    // The old button is repainted before m_selected changes, so that it can lose its blue
    // background.
    RepaintButton(m_selected);
    m_selected = index;
    if (index >= 0 && index < m_created) {
        RepaintButton(index);
        if (const CFillStyle* style = GetPatternButton(index)->GetFillStyle())
            GetCurrentFillStyle() = *style;
        // Posted rather than run at once, after the current style has been set for the command to
        // use. An empty button posts it too and leaves the current style as it was.
        PostFrameCommand(kPatternPadFillCommand);
    }
    if (CMainFrame* main = GetMainFrame(); main && main->m_hWnd)
        main->SetFocus();
}

void CPatternBar::Save(CStream* stream) const
{
    WriteSingleChunk(stream, PATTERN_PAD_STATE_TAG, [&] {
        WriteInt(stream, m_count);
        // Each counted button holds a style, as both ways of adding fill the button before raising
        // m_count.
        for (int i = 0; i < m_count; i++)
            GetPatternButton(i)->GetFillStyle()->Save(stream);
    });
}

void CPatternBar::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == PATTERN_PAD_STATE_TAG) {
            ReadCountedEntries(body, [&] {
                CFillStyle style;
                const int before = TellStream(body);
                // A style that took no bytes from the stream counts as a failure, so a count
                // larger than the data adds no blank entries.
                if (!style.Load(body) || TellStream(body) == before)
                    return false;
                // The maximum applies here too: 18 saved styles with a maximum of 15 leave the
                // last 15, because the oldest come first in the file.
                AddFillStyle(style);
                return true;
            });
        }
    });
}

CPatternBar* GetPatternBar()
{
    return g_patternBar;
}

void AddToPatternBar(const CFillStyle& style)
{
    if (g_patternBar)
        g_patternBar->AddFillStyle(style);
}

void RefreshPatternBar()
{
    if (g_patternBar)
        g_patternBar->AddDocumentFillStyles();
}

// PadSettings wants a function returning CPadBar*, which GetPatternBar, with its own return type,
// cannot be.
CPadBar* PatternBarAsPad()
{
    return g_patternBar;
}

void RunPatternPadDialog()
{
    // The two null functions stand for the automatic adding, which this pad does not have.
    RunPadDialog({IDD_PATTERN_PAD, &GetShowPatternToolbar, &SetShowPatternToolbar, &GetMaxPatterns, &SetMaxPatterns,
                  nullptr, nullptr, &PatternBarAsPad});
}
