// CMachinePrintOptions: what the printed worksheet of a machine-embroidery
// design shows: its sections (colour changes, design, information block),
// whether they get pages of their own, and the facts the information block
// lists. Saved as chunks 1829 to 1831.
#pragma once

#include "platform/base/windows_types.h"

struct CStream;

// A plain value object with a default for each field, so a new one already describes a complete
// worksheet. Loading into a new object gives the defaults for whatever the stream lacks; loading
// into a used one keeps that object's earlier values there.
class CMachinePrintOptions {
public:
    // Memberwise assignment, so a field added later is copied without a change here.
    void CopyFrom(const CMachinePrintOptions& other) { *this = other; }

    // The setters store what they are given: a BOOL other than 0 or 1 is kept and saved as it is.
    BOOL GetChangesOnSeparatePage() const { return m_changesOnSeparatePage; }
    void SetChangesOnSeparatePage(BOOL on) { m_changesOnSeparatePage = on; }
    BOOL GetPrintColourChanges() const { return m_printColourChanges; }
    void SetPrintColourChanges(BOOL on) { m_printColourChanges = on; }
    BOOL GetPrintDesign() const { return m_printDesign; }
    void SetPrintDesign(BOOL on) { m_printDesign = on; }
    // 0 inches, 1 mm, 2 not shown.
    int GetDesignSize() const { return m_designSize; }
    // The range is not checked here; the caller passes 0, 1 or 2.
    void SetDesignSize(int size) { m_designSize = size; }
    BOOL GetInfoOnSeparatePage() const { return m_infoOnSeparatePage; }
    void SetInfoOnSeparatePage(BOOL on) { m_infoOnSeparatePage = on; }
    BOOL GetPrintInformation() const { return m_printInformation; }
    void SetPrintInformation(BOOL on) { m_printInformation = on; }
    BOOL GetShowDate() const { return m_showDate; }
    void SetShowDate(BOOL on) { m_showDate = on; }
    BOOL GetShowMachineFileName() const { return m_showMachineFileName; }
    void SetShowMachineFileName(BOOL on) { m_showMachineFileName = on; }
    BOOL GetShowJumps() const { return m_showJumps; }
    void SetShowJumps(BOOL on) { m_showJumps = on; }
    BOOL GetShowColourList() const { return m_showColourList; }
    void SetShowColourList(BOOL on) { m_showColourList = on; }
    BOOL GetShowColourChangeCount() const { return m_showColourChangeCount; }
    void SetShowColourChangeCount(BOOL on) { m_showColourChangeCount = on; }
    BOOL GetShowColourCount() const { return m_showColourCount; }
    void SetShowColourCount(BOOL on) { m_showColourCount = on; }
    BOOL GetShowJumpCount() const { return m_showJumpCount; }
    void SetShowJumpCount(BOOL on) { m_showJumpCount = on; }
    BOOL GetShowLayerStitchCounts() const { return m_showLayerStitchCounts; }
    void SetShowLayerStitchCounts(BOOL on) { m_showLayerStitchCounts = on; }
    BOOL GetShowThreadUsage() const { return m_showThreadUsage; }
    void SetShowThreadUsage(BOOL on) { m_showThreadUsage = on; }
    BOOL GetShowTotalStitchCount() const { return m_showTotalStitchCount; }
    void SetShowTotalStitchCount(BOOL on) { m_showTotalStitchCount = on; }
    // 0 "Crosses", 1 "Blocks".
    int GetStitchStyle() const { return m_stitchStyle; }
    void SetStitchStyle(int style) { m_stitchStyle = style; }
    BOOL GetShowTrueColours() const { return m_showTrueColours; }
    void SetShowTrueColours(BOOL on) { m_showTrueColours = on; }

    BOOL Save(CStream* stream) const;
    // Fields of a chunk that the stream does not hold keep their values.
    BOOL Load(CStream* stream);

private:
    // Declared in the order Save writes them, yet Save and Load name each field, so moving a
    // declaration does not change the file. A new field needs a place in both functions.
    int m_changesOnSeparatePage = 0;
    int m_printColourChanges = 1;
    int m_printDesign = 1;
    // Has no getter or setter; Load and Save carry it as the last value of the sections chunk, so
    // a number read from a stream is written back unchanged.
    double m_spare = 1.0;
    int m_designSize = 0;
    int m_infoOnSeparatePage = 0;
    int m_printInformation = 1;
    int m_showDate = 1;
    int m_showMachineFileName = 1;
    int m_showJumps = 0;
    int m_showColourList = 1;
    int m_showColourChangeCount = 1;
    int m_showColourCount = 1;
    int m_showJumpCount = 1;
    int m_showLayerStitchCounts = 1;
    int m_showThreadUsage = 1;
    int m_showTotalStitchCount = 1;
    int m_stitchStyle = 0;
    // Has a chunk to itself, so a stream without that chunk leaves a new object at 0, and the
    // facts chunk keeps its length of 14 integers.
    int m_showTrueColours = 0;
};
