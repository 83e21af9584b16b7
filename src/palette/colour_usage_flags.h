// Which kinds of stitches use each of the 256 colour indices of a design.
// The design's stitch store keeps the flags current by a background
// recount; Recompute recounts at once when an operation needs exact answers.
#pragma once

#include "platform/base/windows_types.h"

struct CStream;
class CCell;
class CChart;
class CLineSegment;
class CPlacedStitch;
class CStitchCell;
class CTavelDoc;

constexpr BYTE USAGE_CROSS_STITCH = 0x01;
constexpr BYTE USAGE_FRENCH_KNOT = 0x02;
constexpr BYTE USAGE_DOUBLE_BACKSTITCH = 0x04;
constexpr BYTE USAGE_SINGLE_BACKSTITCH = 0x08;
constexpr BYTE USAGE_SPECIALTY = 0x10;
constexpr BYTE USAGE_BEAD = 0x20;
constexpr BYTE USAGE_PART_STITCH = 0x40;

// Palette bar and information bar refreshes that the flags ask for when a
// colour turns used or unused; installed by the bars, nothing without them.
struct ColourUsageObserver {
    void (*redrawPaletteButton)(int colour) = nullptr;
    void (*refreshColourCountPane)() = nullptr;
    void (*redrawPaletteBar)() = nullptr;
    // TRUE for a bead colour of the active palette (beads never make the one
    // thread colour that must exist).
    BOOL (*isBeadColour)(int colour) = nullptr;
};
void SetColourUsageObserver(const ColourUsageObserver& observer);

class CColourUsageFlags {
public:
    CColourUsageFlags();
    virtual ~CColourUsageFlags() = default;

    virtual CChart* GetChart() = 0;
    virtual CTavelDoc* GetDocument() { return nullptr; }

    BOOL IsUsed(int colour) const { return Bits(colour) & 0x7F ? TRUE : FALSE; }
    BOOL IsUsedAsThread(int colour) const { return Bits(colour) & 0x5F ? TRUE : FALSE; }
    int GetUsedCount() const;
    int GetUsedThreadCount() const;
    BOOL HasCrossStitches(int colour) const { return Has(colour, USAGE_CROSS_STITCH); }
    // Stitches over one thread, the parts of a cell's stitch record.
    BOOL HasPartStitches(int colour) const { return Has(colour, USAGE_PART_STITCH); }
    BOOL HasFrenchKnots(int colour) const { return Has(colour, USAGE_FRENCH_KNOT); }
    BOOL HasDoubleBackstitch(int colour) const { return Has(colour, USAGE_DOUBLE_BACKSTITCH); }
    BOOL HasSingleBackstitch(int colour) const { return Has(colour, USAGE_SINGLE_BACKSTITCH); }
    BOOL HasSpecialtyStitches(int colour) const { return Has(colour, USAGE_SPECIALTY); }

    void SetFlag(int colour, BOOL on, BYTE bit);
    void SetCrossStitchFlag(int colour, BOOL on) { SetFlag(colour, on, USAGE_CROSS_STITCH); }
    void SetSingleBackstitchFlag(int colour, BOOL on) { SetFlag(colour, on, USAGE_SINGLE_BACKSTITCH); }
    void SetBeadFlag(int colour, BOOL on) { SetFlag(colour, on, USAGE_BEAD); }

    void Recompute();
    void BeginRecount();
    void MarkCell(const CCell& cell, BYTE bit);
    void MarkStitchCell(const CStitchCell& record);
    void MarkLine(const CLineSegment& line);
    // Two-cell line objects count as cross stitches of their colour.
    void MarkLineObject(int colour) { SetFlag(colour, TRUE, USAGE_CROSS_STITCH); }
    void MarkPlacedStitch(const CPlacedStitch& stitch);
    void CommitRecount();
    void EnsureOneThreadColourUsed();

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

    // The bit a line sets: knot, bead, thick or single backstitch.
    static BYTE LineBit(const CLineSegment& line);

private:
    BYTE Bits(int colour) const { return colour >= 0 && colour < 256 ? m_flags[colour] : 0; }
    BOOL Has(int colour, BYTE bit) const;

    BYTE m_flags[256];
    BYTE m_pending[256];
};
