/*
 * Lays out a border by stamping turned copies of a few small designs round a rectangle, and keeps
 * the one border that the tools currently use. The size calculation and the stamping are two
 * halves of one layout, so a change to the positions in one must be matched in the other. Building
 * goes through a temporary document that is active while the pieces are merged into it, and
 * returns a copy of the result. The tools instead stamp the pieces as objects into the active
 * design, after fitting the repeats to a dragged rectangle where one is drawn. Saving and loading
 * share a fixed order of integers within each settings chunk.
 */
#include "motifs/border_generator.h"

#include "chart/chart_item.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Null gives null, which is how the setters clear a piece. The cast is there because Clone is not
// a const method; the caller owns the copy.
std::unique_ptr<CDesign> CopyOf(const CDesign* design)
{
    return std::unique_ptr<CDesign>(design ? const_cast<CDesign*>(design)->Clone() : nullptr);
}

// Places piece so that its footprint, turned by orientation, has (left,
// top) as its top-left cell. A border repeats each piece in at most eight
// orientations, so each turned copy is made once and used for every
// repeat that takes it.
class PieceStamper {
public:
    PieceStamper(CDesign* design, BOOL asObjects) : m_design(design), m_asObjects(asObjects) {}
    void operator()(const CDesign* piece, int left, int top, int orientation) const
    {
        if (!piece)
            return;
        CDesign* turned = Turned(piece, orientation);
        // A piece clicked into the active design is placed as any object
        // is, with the copies Auto Repeat asks for, and drawn.
        if (m_asObjects && m_design == GetActiveDesign() && GetActiveView())
            PlaceDesignObjectAt(turned, left, top, 0, TRUE);
        else if (m_asObjects)
            m_design->AddObject(left, top, new CObjectChart(*turned), 0, 1);
        else
            m_design->PasteChart(turned, left, top, 0, 1);
    }

private:
    // A cached copy is keyed by the piece's address, so a piece must stay alive and unchanged
    // while the stamper is in use.
    struct TurnedPiece {
        const CDesign* piece;
        int orientation;
        std::unique_ptr<CDesign> turned;
    };
    CDesign* Turned(const CDesign* piece, int orientation) const
    {
        for (const TurnedPiece& known : m_turned)
            if (known.piece == piece && known.orientation == orientation)
                return known.turned.get();
        // The copy is turned, not the piece itself, so the generator's own design keeps its
        // orientation for the other sides.
        std::unique_ptr<CDesign> turned(const_cast<CDesign*>(piece)->Clone());
        turned->Transform(orientation, 1);
        m_turned.push_back({piece, orientation, std::move(turned)});
        // The pointer stays good when the vector grows, because the vector moves only the owning
        // pointers and not the designs.
        return m_turned.back().turned.get();
    }

    CDesign* m_design;
    BOOL m_asObjects;
    // Mutable because the call operator is const yet adds to the cache.
    mutable std::vector<TurnedPiece> m_turned;
};

// Returns a reference to the pointer itself, so callers can replace the current border as well as
// read it.
CBorderGenerator*& CurrentBorderSlot()
{
    static CBorderGenerator* border = nullptr;
    return border;
}

// Deletes whatever border is still current when the program's static objects are destroyed.
struct CurrentBorderOwner {
    ~CurrentBorderOwner() { delete CurrentBorderSlot(); }
} g_currentBorderOwner;

} // namespace

// Defined here and not in the header, where CDesign is only declared: destroying the owned designs
// needs the full type.
CBorderGenerator::CBorderGenerator() = default;
CBorderGenerator::~CBorderGenerator() = default;

// Copies field by field, with a separate copy of each design, so the two generators share nothing.
// A new member must be added here by hand. The caller owns the result.
CBorderGenerator* CBorderGenerator::Clone() const
{
    auto* copy = new CBorderGenerator;
    copy->m_repeatsAcross = m_repeatsAcross;
    copy->m_repeatsDown = m_repeatsDown;
    copy->m_spacingAcross = m_spacingAcross;
    copy->m_spacingDown = m_spacingDown;
    copy->m_style = m_style;
    copy->m_width = m_width;
    copy->m_height = m_height;
    copy->m_drawOutline = m_drawOutline;
    copy->m_rotate = m_rotate;
    copy->m_flipBottom = m_flipBottom;
    copy->m_flipTop = m_flipTop;
    copy->m_flipLeft = m_flipLeft;
    copy->m_flipRight = m_flipRight;
    copy->m_hideMask = m_hideMask;
    copy->m_libraryDesign = CopyOf(m_libraryDesign.get());
    copy->m_straight = CopyOf(m_straight.get());
    copy->m_corner = CopyOf(m_corner.get());
    copy->m_circle = CopyOf(m_circle.get());
    copy->m_assembled = CopyOf(m_assembled.get());
    return copy;
}

void CBorderGenerator::SetLibraryDesign(const CDesign* design)
{
    m_libraryDesign = CopyOf(design);
}

void CBorderGenerator::SetStraightPiece(const CDesign* design)
{
    m_straight = CopyOf(design);
}

void CBorderGenerator::SetCornerPiece(const CDesign* design)
{
    m_corner = CopyOf(design);
}

void CBorderGenerator::SetCirclePiece(const CDesign* design)
{
    m_circle = CopyOf(design);
}

void CBorderGenerator::SetAssembledDesign(const CDesign* design)
{
    m_assembled = CopyOf(design);
}

void CBorderGenerator::ClearAssembled()
{
    m_assembled.reset();
}

void CBorderGenerator::DeleteDesigns()
{
    m_libraryDesign.reset();
    m_straight.reset();
    m_corner.reset();
    m_circle.reset();
    m_assembled.reset();
}

// Works on the generator's own copies, which is why the building methods that call it are not
// const.
void CBorderGenerator::AdoptActivePalette()
{
    for (auto* design : {&m_libraryDesign, &m_straight, &m_corner, &m_circle, &m_assembled})
        if (*design)
            (*design)->AdoptActivePalette();
}

// Hidden sides and corners still count: the mask is not consulted, so hiding a part does not move
// the rest. Width depends only on the across values and height only on the down values. On FALSE
// the arguments are left as they were.
BOOL CBorderGenerator::ComputeSize(int& width, int& height) const
{
    // The sums run in 64 bits so that products too large for an int still reach the range check
    // below.
    const long long A = m_repeatsAcross, D = m_repeatsDown, sa = m_spacingAcross, sd = m_spacingDown;
    long long w = 0, h = 0;
    switch (m_style) {
    case BORDER_STRAIGHT: {
        if (!m_straight)
            return FALSE;
        const long long W = m_straight->GetWidth(), H = m_straight->GetHeight();
        // Turned sides are as thick as the piece is high. With 3 repeats of a 10 by 4 piece and
        // spacing 1, the width is 3 * 11 + 4 = 37 turned, and 4 * 10 + 3 = 43 unturned.
        w = m_rotate ? A * (W + sa) + H : (A + 1) * W + A * sa;
        h = m_rotate ? D * (W + sd) + H : (D + 1) * H + D * sd;
        break;
    }
    case BORDER_CORNERS: {
        if (!m_straight || !m_corner)
            return FALSE;
        const long long W = m_straight->GetWidth(), H = m_straight->GetHeight();
        const long long CW = m_corner->GetWidth(), CH = m_corner->GetHeight();
        // There is a gap before each repeat and one after the last, hence one more gap than
        // repeats. When turned, the top has one corner lying CW wide and one lying CH wide.
        w = (m_rotate ? CW + CH : 2 * CW) + A * W + (A + 1) * sa;
        h = (m_rotate ? CW + CH + D * W : 2 * CH + D * H) + (D + 1) * sd;
        break;
    }
    case BORDER_HALVES:
    case BORDER_QUARTERS: {
        if (!m_circle)
            return FALSE;
        const long long PW = m_circle->GetWidth(), PH = m_circle->GetHeight();
        w = 2 * PW + sa;
        // Two halves stand side by side, so the spacing down has no effect in this style.
        h = m_style == BORDER_HALVES ? PH : 2 * PH + sd;
        break;
    }
    default: return FALSE;
    }
    // Negative spacing can make a size negative, so both ends are checked before the narrowing to
    // int.
    if (w < -(1LL << 30) || w > (1LL << 30) || h < -(1LL << 30) || h > (1LL << 30))
        return FALSE;
    width = (int)w;
    height = (int)h;
    return TRUE;
}

void CBorderGenerator::Stamp(CDesign* design, int x0, int y0, BOOL asObjects) const
{
    if (!design)
        return;
    // One stamper serves the whole call, so the sides share their turned copies, which are freed
    // on return.
    const PieceStamper stamp(design, asObjects);
    const int A = m_repeatsAcross, D = m_repeatsDown, sa = m_spacingAcross, sd = m_spacingDown;
    const int hide = m_hideMask;
    // The odd orientations lay a piece on its side, H wide and W high, and the positions below
    // count on that. Each style reads only the hide bits of the parts it has: the straight style
    // looks at the sides, the quarters at the corners.
    switch (m_style) {
    case BORDER_STRAIGHT: {
        if (!m_straight)
            return;
        const CDesign* piece = m_straight.get();
        const int W = piece->GetWidth(), H = piece->GetHeight();
        // The top starts in the left corner and stops short of the right one. Each side leaves one
        // corner to its neighbour in this way, so four equal runs close the rectangle without
        // overlapping. With 3 turned repeats of 10 by 4 and spacing 1, the top pieces start at 0,
        // 11 and 22 and the right side at 33.
        if (!(hide & BORDER_HIDE_TOP))
            for (int i = 0; i < A; i++)
                stamp(piece, x0 + i * (W + sa), y0, m_flipTop ? 6 : 0);
        // Starts below the top row's first piece, which already fills the top-left corner.
        if (!(hide & BORDER_HIDE_LEFT)) {
            const int o = (m_rotate ? 1 : 0) + (m_flipLeft ? 4 : 0);
            for (int i = 0; i < D; i++)
                stamp(piece, x0, m_rotate ? y0 + H + i * W + (i + 1) * sd : y0 + (i + 1) * (H + sd), o);
        }
        if (!(hide & BORDER_HIDE_BOTTOM)) {
            const int o = m_rotate ? (m_flipBottom ? 0 : 2) : (m_flipBottom ? 6 : 0);
            // Skips the thickness of the left side, whose last piece fills the bottom-left corner.
            // In the example above the bottom pieces start at 5, 16 and 27 and end at 37, the full
            // width.
            const int xb = x0 + (m_rotate ? H : W);
            const int y = y0 + D * ((m_rotate ? W : H) + sd);
            for (int i = 0; i < A; i++)
                stamp(piece, xb + i * W + (i + 1) * sa, y, o);
        }
        if (!(hide & BORDER_HIDE_RIGHT)) {
            const int x = x0 + A * (W + sa);
            const int o = m_rotate ? (m_flipRight ? 7 : 3) : (m_flipRight ? 4 : 0);
            for (int i = 0; i < D; i++)
                stamp(piece, x, y0 + i * ((m_rotate ? W : H) + sd), o);
        }
        break;
    }
    case BORDER_CORNERS: {
        if (!m_straight || !m_corner)
            return;
        const CDesign* piece = m_straight.get();
        const CDesign* corner = m_corner.get();
        const int W = piece->GetWidth(), H = piece->GetHeight();
        const int CW = corner->GetWidth(), CH = corner->GetHeight();
        if (!(hide & BORDER_HIDE_TOP_LEFT))
            stamp(corner, x0, y0, 0);
        if (!(hide & BORDER_HIDE_TOP))
            for (int i = 0; i < A; i++)
                stamp(piece, x0 + CW + i * W + (i + 1) * sa, y0, m_flipTop ? 6 : 0);
        // The left edge of the top-right corner, past the top row and its last gap; the right side
        // is measured from it as well.
        const int xr = x0 + CW + A * W + (A + 1) * sa;
        if (m_rotate) {
            // Orientation 3 makes the corner CH wide and CW high, so the right side starts CW
            // below the top.
            if (!(hide & BORDER_HIDE_TOP_RIGHT))
                stamp(corner, xr, y0, 3);
            // Adding CH - H sets the pieces flush with the corner's outer edge when the corner is
            // thicker than the side.
            if (!(hide & BORDER_HIDE_RIGHT))
                for (int i = 0; i < D; i++)
                    stamp(piece, xr + CH - H, y0 + CW + i * W + (i + 1) * sd, m_flipRight ? 7 : 3);
            if (!(hide & BORDER_HIDE_BOTTOM_LEFT))
                stamp(corner, x0, y0 + CH + D * W + (D + 1) * sd, 1);
            if (!(hide & BORDER_HIDE_LEFT))
                for (int i = 0; i < D; i++)
                    stamp(piece, x0, y0 + CH + i * W + (i + 1) * sd, m_flipLeft ? 5 : 1);
            // The half-turned corner is CW by CH again, and it starts after a bottom-left corner
            // that lies CH wide.
            if (!(hide & BORDER_HIDE_BOTTOM_RIGHT))
                stamp(corner, x0 + CH + A * W + (A + 1) * sa, y0 + CW + D * W + (D + 1) * sd, 2);
            if (!(hide & BORDER_HIDE_BOTTOM))
                for (int i = 0; i < A; i++)
                    stamp(piece, x0 + CH + i * W + (i + 1) * sa, y0 + 2 * CW + D * W - H + (D + 1) * sd,
                          m_flipBottom ? 0 : 2);
        } else {
            if (!(hide & BORDER_HIDE_TOP_RIGHT))
                stamp(corner, xr, y0, 0);
            // CW - W puts the pieces against the outer edge; unturned, they are W wide.
            if (!(hide & BORDER_HIDE_RIGHT))
                for (int i = 0; i < D; i++)
                    stamp(piece, xr + CW - W, y0 + CH + i * H + (i + 1) * sd, m_flipRight ? 4 : 0);
            if (!(hide & BORDER_HIDE_BOTTOM_LEFT))
                stamp(corner, x0, y0 + CH + D * H + (D + 1) * sd, 0);
            if (!(hide & BORDER_HIDE_LEFT))
                for (int i = 0; i < D; i++)
                    stamp(piece, x0, y0 + CH + i * H + (i + 1) * sd, m_flipLeft ? 4 : 0);
            if (!(hide & BORDER_HIDE_BOTTOM_RIGHT))
                stamp(corner, x0 + CW + A * W + (A + 1) * sa, y0 + CH + D * H + (D + 1) * sd, 0);
            // Subtracting H lines the row up with the bottom edge. With a corner 6 high, 2 repeats
            // of height 4 and spacing 1, the row starts at 12 + 8 - 4 + 3 = 19 and ends at 23, the
            // height ComputeSize gives.
            if (!(hide & BORDER_HIDE_BOTTOM))
                for (int i = 0; i < A; i++)
                    stamp(piece, x0 + CW + i * W + (i + 1) * sa, y0 + 2 * CH + D * H - H + (D + 1) * sd,
                          m_flipBottom ? 2 : 0);
        }
        break;
    }
    case BORDER_HALVES: {
        if (!m_circle)
            return;
        // The piece is the left half as drawn. The right half takes orientation 4 by default and 0
        // when flipped, the reverse of the left.
        if (!(hide & BORDER_HIDE_LEFT))
            stamp(m_circle.get(), x0, y0, m_flipLeft ? 4 : 0);
        if (!(hide & BORDER_HIDE_RIGHT))
            stamp(m_circle.get(), x0 + m_circle->GetWidth() + sa, y0, m_flipRight ? 0 : 4);
        break;
    }
    case BORDER_QUARTERS: {
        if (!m_circle)
            return;
        const int PW = m_circle->GetWidth(), PH = m_circle->GetHeight();
        // The one quarter is drawn as the top left; the other three are the same piece in
        // orientations 4, 2 and 6, going clockwise.
        if (!(hide & BORDER_HIDE_TOP_LEFT))
            stamp(m_circle.get(), x0, y0, 0);
        if (!(hide & BORDER_HIDE_TOP_RIGHT))
            stamp(m_circle.get(), x0 + PW + sa, y0, 4);
        if (!(hide & BORDER_HIDE_BOTTOM_RIGHT))
            stamp(m_circle.get(), x0 + PW + sa, y0 + PH + sd, 2);
        if (!(hide & BORDER_HIDE_BOTTOM_LEFT))
            stamp(m_circle.get(), x0, y0 + PH + sd, 6);
        break;
    }
    default: break;
    }
}

void CBorderGenerator::Build()
{
    // Cleared first, so a border that can't be built leaves no assembled design behind from
    // earlier settings.
    ClearAssembled();
    int width = 0, height = 0;
    const BOOL known = m_style >= BORDER_STRAIGHT && m_style <= BORDER_QUARTERS;
    if (known && !ComputeSize(width, height))
        return;
    if (known) {
        m_width = width;
        m_height = height;
    } else {
        // An unknown style yields an empty 10 by 10 design, since Stamp draws nothing for it. The
        // stored width and height stay as they are.
        width = height = 10;
    }
    m_assembled.reset(Assemble(0, 0, width, height));
}

// The assembled design is not replaced. Unlike Build, an unknown style gives null here, because
// ComputeSize fails for it.
CDesign* CBorderGenerator::BuildWindow(int left, int top, int width, int height)
{
    int fullWidth = 0, fullHeight = 0;
    if (!ComputeSize(fullWidth, fullHeight))
        return nullptr;
    m_width = fullWidth;
    m_height = fullHeight;
    return Assemble(left, top, width, height);
}

// Looks only at the pieces that get stamped, not at the library or assembled design.
int CBorderGenerator::GetLargestPieceSide() const
{
    int side = 0;
    for (const CDesign* piece : {m_straight.get(), m_corner.get(), m_circle.get()})
        if (piece)
            side = std::max({side, piece->GetWidth(), piece->GetHeight()});
    return side;
}

CDesign* CBorderGenerator::Assemble(int left, int top, int width, int height)
{
    // Checked before the grid is allocated, as the size may come straight from a caller's window.
    if (!IsValidChartSize(width, height))
        return nullptr;
    CTavelDoc working(1, TRUE);
    // Makes the working document active, so the palette the pieces adopt next is that document's.
    // Being declared after it, the scope ends first, while the document still exists.
    CActiveDocumentScope active(&working);
    working.AllocateGrid(width, height);
    AdoptActivePalette();
    // Shifting the origin by the window's corner brings the wanted part to cell (0, 0): with left
    // 100, the border's column 100 lands in column 0.
    Stamp(&working, -left, -top, FALSE);
    working.FixAllObjects();
    // The working document dies on return, so the caller is given a copy to own.
    return working.Clone();
}

BOOL CBorderGenerator::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, BORDER_TAG_SETTINGS);
        // Load reads these in the same order. The closing 0 is a placeholder that Load reads and
        // drops.
        for (int value : {m_repeatsAcross, m_repeatsDown, m_style, m_width, m_height, m_drawOutline, m_rotate,
                          m_flipBottom, 0})
            WriteInt(stream, value);
    }
    const std::pair<int, const CDesign*> designs[] = {{BORDER_TAG_LIBRARY_DESIGN, m_libraryDesign.get()},
                                                      {BORDER_TAG_STRAIGHT, m_straight.get()},
                                                      {BORDER_TAG_CORNER, m_corner.get()},
                                                      {BORDER_TAG_CIRCLE, m_circle.get()},
                                                      {BORDER_TAG_ASSEMBLED, m_assembled.get()}};
    for (auto [tag, design] : designs) {
        // An absent design gets no chunk; Load starts by deleting its designs, so it comes back as
        // null.
        if (!design)
            continue;
        CChunkWriter chunk(stream, tag);
        const_cast<CDesign*>(design)->Save(stream, FALSE);
    }
    {
        CChunkWriter chunk(stream, BORDER_TAG_MORE_SETTINGS);
        // Kept in a chunk of its own, so the first settings chunk holds a fixed nine values.
        for (int value : {m_flipTop, m_flipLeft, m_flipRight, m_hideMask, m_spacingAcross, m_spacingDown})
            WriteInt(stream, value);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CBorderGenerator::Load(CStream* stream)
{
    // Only the designs are reset. A setting whose chunk is absent keeps its value from before the
    // call.
    DeleteDesigns();
    BOOL found = FALSE;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        // One recognised tag is enough, so a border saved without any designs still counts as
        // found.
        found = found || (tag >= BORDER_TAG_SETTINGS && tag <= BORDER_TAG_MORE_SETTINGS);
        std::unique_ptr<CDesign>* slot = nullptr;
        switch (tag) {
        case BORDER_TAG_SETTINGS: {
            int ignored = 0;
            for (int* value : {&m_repeatsAcross, &m_repeatsDown, &m_style, &m_width, &m_height, &m_drawOutline,
                               &m_rotate, &m_flipBottom, &ignored})
                ReadInt(body, value);
            break;
        }
        case BORDER_TAG_LIBRARY_DESIGN: slot = &m_libraryDesign; break;
        case BORDER_TAG_STRAIGHT: slot = &m_straight; break;
        case BORDER_TAG_CORNER: slot = &m_corner; break;
        case BORDER_TAG_CIRCLE: slot = &m_circle; break;
        case BORDER_TAG_ASSEMBLED: slot = &m_assembled; break;
        case BORDER_TAG_MORE_SETTINGS:
            for (int* value : {&m_flipTop, &m_flipLeft, &m_flipRight, &m_hideMask, &m_spacingAcross, &m_spacingDown})
                ReadInt(body, value);
            break;
        default: break;
        }
        // A second chunk with the same tag replaces the design read from the first.
        if (slot) {
            *slot = std::make_unique<CDesign>();
            (*slot)->Load(body, FALSE);
        }
    });
    return found;
}

CBorderGenerator* GetCurrentBorder()
{
    return CurrentBorderSlot();
}

// Nothing is deleted here, so a caller can install a border for a while and put the old one back.
CBorderGenerator* ExchangeCurrentBorder(CBorderGenerator* border)
{
    CBorderGenerator* previous = CurrentBorderSlot();
    CurrentBorderSlot() = border;
    return previous;
}

void SetCurrentBorder(CBorderGenerator* border)
{
    // Without this test, setting the border that is already current would delete it and keep a
    // dangling pointer.
    if (border == CurrentBorderSlot())
        return;
    delete CurrentBorderSlot();
    CurrentBorderSlot() = border;
}

namespace {

void StampCurrentBorderAt(int column, int row)
{
    CBorderGenerator* border = GetCurrentBorder();
    CDesign* design = GetActiveDesign();
    if (!border || !design)
        return;
    // Places the pieces as objects instead of merging them into the grid.
    border->Stamp(design, column, row, TRUE);
    SetActiveDocumentChanged(TRUE);
    RequestViewRedraw();
}

// The outline tool's stage: waiting for the first corner, or (with the
// rectangle rubber band from the first corner) for the second.
constexpr int kOutlineFirstCorner = 4;
constexpr int kOutlineSecondCorner = 18;

} // namespace

void GenerateBorder(int x, int y)
{
    if (CTavelView* view = GetActiveView())
        StampCurrentBorderAt(view->PixelToCellX(x), view->PixelToCellY(y));
}

// Across and down can be searched one after the other because neither affects the other's size. A
// turned 10 by 4 piece with spacing 1 asked for 30 columns gives 26 at 2 repeats and 37 at 3, so
// it stops at 3. If nothing reaches, the count stays at 100; the circle styles ignore repeats, so
// they end at 1 or 100.
void FitBorderRepeats(CBorderGenerator& border, int width, int height)
{
    int w = 0, h = 0;
    for (int across = 1; across <= 100; across++) {
        border.SetRepeatsAcross(across);
        if (border.ComputeSize(w, h) && w >= width)
            break;
    }
    for (int down = 1; down <= 100; down++) {
        border.SetRepeatsDown(down);
        if (border.ComputeSize(w, h) && h >= height)
            break;
    }
}

void BorderToolEvent(int tool, int x, int y, int phase)
{
    if (!TakesPress(phase))
        return;
    // Other tools place the border at once, with the repeats it already has.
    if (tool != 136) {
        GenerateBorder(x, y);
        return;
    }
    CTavelView* view = GetActiveView();
    CBorderGenerator* border = GetCurrentBorder();
    if (!view || !border)
        return;
    CurrentTool& state = GetCurrentToolState();
    // Any stage but the second corner counts as a first click, so a state left by another tool
    // starts a new rectangle.
    if (state.group != kOutlineSecondCorner) {
        state.anchor1 = CPoint(x, y);
        state.group = kOutlineSecondCorner;
        return;
    }
    // Reset before fitting, so the next click starts a new rectangle even when this one gives no
    // border.
    state.group = kOutlineFirstCorner;
    int left = 0, top = 0, width = 0, height = 0;
    if (FitBorderOutline(*border, view->PixelToCellX(state.anchor1.x), view->PixelToCellY(state.anchor1.y),
                         view->PixelToCellX(x), view->PixelToCellY(y), &left, &top, &width, &height))
        StampCurrentBorderAt(left, top);
}

BOOL FitBorderOutline(CBorderGenerator& border, int c1, int r1, int c2, int r2, int* left, int* top, int* width,
                      int* height)
{
    // Both end cells count, hence the 1: from column 20 back to 12 asks for 9 columns. If the
    // fitted border is 14 wide, left becomes 20 + 1 - 14 = 7, so it covers 7 to 20 and still ends
    // at the first click.
    FitBorderRepeats(border, std::abs(c2 - c1) + 1, std::abs(r2 - r1) + 1);
    int w = 0, h = 0;
    // The outputs are untouched on failure, but the repeats have already been changed.
    if (!border.ComputeSize(w, h))
        return FALSE;
    // The first click is a corner of the border whichever way the drag
    // went: dragged left or up, the border ends in the click's column or
    // row.
    *left = c2 < c1 ? c1 + 1 - w : c1;
    *top = r2 < r1 ? r1 + 1 - h : r1;
    *width = w;
    *height = h;
    return TRUE;
}
