/*
 * Holds the preferences in one in-memory store and moves them to and from a text file of
 * "key=value" lines. The getters and setters work on that store, so a changed value reaches the
 * disk only when SaveConfigFile runs. LoadConfigFile takes lines from ReadTextLine and matches
 * each key, passing some values on to the new-design defaults, the undo switch and the recent-file
 * lists, which keep them outside the store. SaveConfigFile collects the values from the same
 * places and writes the file anew, so a key added to one of the two needs its counterpart in the
 * other.
 */
#include "foundation/config_file.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "foundation/settings_numbers.h"
#include "platform/base/cstring.h"
#include "platform/base/files.h"
#include "shell/new_design_defaults.h"
#include "shell/program_files.h"
#include "shell/recent_files.h"

#include <cstring>

namespace {

constexpr int kBlackworkDesign = 4;

// The initial values here are the defaults: a key absent from the file leaves its field as it was,
// and ResetConfigStore returns to them. Each text array has one byte beyond kConfigTextMax for the
// terminator.
struct ConfigStore {
    double printBorderLeft = 0.0;
    double printBorderRight = 0.0;
    double printBorderTop = 0.0;
    double printBorderBottom = 0.0;
    BOOL undo = TRUE;
    int bstitchLines = 15;
    int screenBstitchLines = 8;
    int bstitchLinesPercent = 100;
    int screenBstitchLinesPercent = 100;
    int grid10Lines = 3;
    int grid5Lines = 2;
    int grid1Lines = 1;
    int grid10Weight = 2;
    int grid5Weight = 2;
    int grid1Weight = 2;
    int bsGrid10Weight = 1;
    int bsGrid5Weight = 1;
    int bsGrid1Weight = 1;
    int centreLines = -1;
    int centreColour = 0;
    int verifyBsEdits = 2;
    char palette[kConfigTextMax + 1] = "";
    char iniFile[kConfigTextMax + 1] = "";
    char workDir[kConfigTextMax + 1] = "";
    int undoMem = 4096;
    int displayStroke = 0;
    double gammaCorrect = 1.0;
    int templateIsUser = 1;
    // "%s.tvp" of the palette name, cut to the same length as the others.
    char defaultPaletteFile[kConfigTextMax + 1] = "";
};

ConfigStore g_store;

// Copies at most kConfigTextMax characters and always terminates.
void CopyConfigText(char* target, const char* text)
{
    // Null is stored as an empty text. The target must have room for kConfigTextMax + 1 bytes,
    // since a text of 259 or more characters fills 259 and puts the terminator at index 259.
    if (!text)
        text = "";
    size_t length = strnlen(text, kConfigTextMax);
    std::memcpy(target, text, length);
    target[length] = '\0';
}

// With no document active this is false, so the grid weight functions then work on the ordinary
// set.
bool ActiveDesignIsBlackwork()
{
    CTavelDoc* document = GetActiveDocument();
    return document && document->GetDesignType() == kBlackworkDesign;
}

// Ignores case but trims nothing: "UNDO" matches "undo", while "undo " with a trailing blank does
// not. It serves for values such as "on" as well as for keys.
bool KeyIs(const char* key, const char* name)
{
    return CString(key).CompareNoCase(name) == 0;
}

} // namespace

// Borders are stored as given, with no range check here; CheckPrintBordersForPage judges them once
// a page size is known.
double GetPrintBorderLeft() { return g_store.printBorderLeft; }
void SetPrintBorderLeft(double inches) { g_store.printBorderLeft = inches; }
double GetPrintBorderRight() { return g_store.printBorderRight; }
void SetPrintBorderRight(double inches) { g_store.printBorderRight = inches; }
double GetPrintBorderTop() { return g_store.printBorderTop; }
void SetPrintBorderTop(double inches) { g_store.printBorderTop = inches; }
double GetPrintBorderBottom() { return g_store.printBorderBottom; }
void SetPrintBorderBottom(double inches) { g_store.printBorderBottom = inches; }

int GetBstitchLines() { return g_store.bstitchLines; }
void SetBstitchLines(int value) { g_store.bstitchLines = value; }
int GetScreenBstitchLines() { return g_store.screenBstitchLines; }
void SetScreenBstitchLines(int value) { g_store.screenBstitchLines = value; }
int GetBstitchLinesPercent() { return g_store.bstitchLinesPercent; }
void SetBstitchLinesPercent(int value) { g_store.bstitchLinesPercent = value; }
int GetScreenBstitchLinesPercent() { return g_store.screenBstitchLinesPercent; }
void SetScreenBstitchLinesPercent(int value) { g_store.screenBstitchLinesPercent = value; }
int GetGrid10Lines() { return g_store.grid10Lines; }
void SetGrid10Lines(int value) { g_store.grid10Lines = value; }
int GetGrid5Lines() { return g_store.grid5Lines; }
void SetGrid5Lines(int value) { g_store.grid5Lines = value; }
int GetGrid1Lines() { return g_store.grid1Lines; }
void SetGrid1Lines(int value) { g_store.grid1Lines = value; }

// The set is chosen anew at each call, so the same getter can give another number after the active
// document changes. Loading and saving use the fields directly, so that both sets are kept
// whatever design is active.
int GetGrid10Weight() { return ActiveDesignIsBlackwork() ? g_store.bsGrid10Weight : g_store.grid10Weight; }
// The conditional yields the field itself, not a copy, so the assignment lands in whichever set is
// in use and leaves the other alone.
void SetGrid10Weight(int value) { (ActiveDesignIsBlackwork() ? g_store.bsGrid10Weight : g_store.grid10Weight) = value; }
int GetGrid5Weight() { return ActiveDesignIsBlackwork() ? g_store.bsGrid5Weight : g_store.grid5Weight; }
void SetGrid5Weight(int value) { (ActiveDesignIsBlackwork() ? g_store.bsGrid5Weight : g_store.grid5Weight) = value; }
int GetGrid1Weight() { return ActiveDesignIsBlackwork() ? g_store.bsGrid1Weight : g_store.grid1Weight; }
void SetGrid1Weight(int value) { (ActiveDesignIsBlackwork() ? g_store.bsGrid1Weight : g_store.grid1Weight) = value; }

int GetCentreLines() { return g_store.centreLines; }
void SetCentreLines(int value) { g_store.centreLines = value; }
int GetCentreColour() { return g_store.centreColour; }
void SetCentreColour(int value) { g_store.centreColour = value; }

int GetVerifyBsEdits()
{
    // The change from 0 is made on reading, not on setting: until this getter runs, a 0 stays in
    // the store and SaveConfigFile writes it as "off".
    if (g_store.verifyBsEdits == 0)
        g_store.verifyBsEdits = 2;
    return g_store.verifyBsEdits;
}

void SetVerifyBsEdits(int mode) { g_store.verifyBsEdits = mode; }

BOOL GetUndoEnabled() { return g_store.undo; }

void SetUndoEnabled(BOOL enabled)
{
    // The store keeps the value for saving, and ApplyUndoEnabled passes it on to the undo side.
    // Writing the field alone would leave the two in disagreement.
    g_store.undo = enabled;
    ApplyUndoEnabled(enabled);
}

int GetUndoMemory() { return g_store.undoMem; }

void SetUndoMemory(int kilobytes)
{
    // Out-of-range values are moved to the nearer end, not refused: 0 or -5 becomes 64, and 20000
    // becomes 16384. LoadConfigFile sets its value through here too, so a number edited in the
    // file is held to the same range.
    if (kilobytes <= 64)
        kilobytes = 64;
    else if (kilobytes > 16384)
        kilobytes = 16384;
    g_store.undoMem = kilobytes;
}

// The pointer leads into the store itself, so its text changes with the next SetWorkDir, load or
// reset. A caller that needs the old text later must copy it.
const char* GetWorkDir() { return g_store.workDir; }
void SetWorkDir(const char* folder) { CopyConfigText(g_store.workDir, folder); }
const char* GetIniFileSetting() { return g_store.iniFile; }

const char* GetDefaultPaletteFileName()
{
    // Without this test an empty palette name would give the bare ".tvp", which a caller could not
    // tell from a real file name.
    if (g_store.palette[0] == '\0')
        return "";
    CString name;
    name.Format("%s.tvp", g_store.palette);
    // The name is built in a local string, then copied into the store so that the returned pointer
    // outlives this call. The next call writes over the same buffer.
    CopyConfigText(g_store.defaultPaletteFile, name);
    return g_store.defaultPaletteFile;
}

// These three have no setters here: they change only through a loaded file or a reset.
int GetDisplayStroke() { return g_store.displayStroke; }
double GetGammaCorrect() { return g_store.gammaCorrect; }
int GetTemplateIsUser() { return g_store.templateIsUser; }

void ResetConfigStore()
{
    // Only the store is reset. The new-design defaults, the recent-file lists and the undo state
    // last given to ApplyUndoEnabled stay as they are.
    g_store = ConfigStore();
}

// Lines end at CR; the LF of a CR LF pair is skipped as the first byte of
// the next line, and an LF alone does not end a line. A line longer than
// size - 1 bytes comes back in pieces of size - 1 bytes, and the byte after
// each piece is skipped.
bool ReadTextLine(int handle, char* buffer, int size)
{
    // The smallest usable buffer holds one character and the terminator.
    if (!buffer || size < 2)
        return false;
    char first = '\n';
    // Skips the LF left over from the previous line, and with it any run of LFs. End of input or a
    // read error here is what ends the caller's loop.
    do {
        if (crt_read(handle, &first, 1) != 1)
            return false;
    } while (first == '\n');
    // The offset of the line's first byte, one back from the position after reading it. The final
    // seek counts from here in bytes, so the handle must deliver bytes untranslated.
    long lineStart = crt_lseek(handle, 0, CRT_SEEK_CUR) - 1;
    buffer[0] = first;
    int length = 0;
    // A CR as the first byte is an empty line: the buffer becomes "" and the result is still true,
    // so callers must expect empty texts.
    if (first != '\r') {
        // One byte is already in the buffer and one is kept for the terminator. With a size of 512
        // this reads up to 510 more, giving at most 511 characters and the terminator at index
        // 511.
        int got = crt_read(handle, buffer + 1, (unsigned)(size - 2));
        // A failed read counts as no further bytes, so the line is then its first character alone.
        if (got < 0)
            got = 0;
        length = 1 + got;
        for (int i = 1; i < 1 + got; ++i) {
            if (buffer[i] == '\r') {
                length = i;
                break;
            }
        }
    }
    buffer[length] = '\0';
    // The block read usually runs past the line, so the position is set back to just after the CR.
    // For "a=1\r\nb=2\r\n" the first line starts at 0 with length 3, and the seek goes to 4, the
    // LF; the next call skips that and starts at 5.
    crt_lseek(handle, lineStart + length + 1, CRT_SEEK_SET);
    return true;
}

// Lines are applied in file order over what the store already holds, so a repeated key takes its
// last value and an absent one changes nothing. Unknown keys are passed over.
int LoadConfigFile()
{
    int handle = OpenProgramFile("tavel.cnf", FALSE);
    if (handle < 0)
        return handle;
    char line[512];
    while (ReadTextLine(handle, line, sizeof line)) {
        // The split is at the first '=', so a value may itself contain '=' but a key may not.
        // Lines without one, empty lines included, are ignored.
        char* equals = std::strchr(line, '=');
        if (!equals)
            continue;
        *equals = '\0';
        // Key and value both point into the line buffer, which the next pass overwrites, so they
        // hold good for this pass only.
        const char* key = line;
        const char* value = equals + 1;

        if (KeyIs(key, "print_border_left"))
            g_store.printBorderLeft = SettingsTextToDouble(value);
        else if (KeyIs(key, "print_border_right"))
            g_store.printBorderRight = SettingsTextToDouble(value);
        else if (KeyIs(key, "print_border_top"))
            g_store.printBorderTop = SettingsTextToDouble(value);
        else if (KeyIs(key, "print_border_bottom"))
            g_store.printBorderBottom = SettingsTextToDouble(value);
        else if (KeyIs(key, "new_width"))
            SetNewDesignWidth(SettingsTextToInt(value));
        else if (KeyIs(key, "new_height"))
            SetNewDesignHeight(SettingsTextToInt(value));
        else if (KeyIs(key, "new_angle"))
            SetNewDesignAngle(SettingsTextToInt(value));
        else if (KeyIs(key, "undo")) {
            // Anything but "on", in any case, switches undo off, an empty value included.
            g_store.undo = KeyIs(value, "on") ? TRUE : FALSE;
            ApplyUndoEnabled(g_store.undo);
        } else if (KeyIs(key, "verify_bs_edits")) {
            // Other texts, "off" among them, leave the mode as it was, which in a fresh store is
            // 2.
            if (KeyIs(value, "on"))
                g_store.verifyBsEdits = 1;
            else if (KeyIs(value, "on2"))
                g_store.verifyBsEdits = 2;
        } else if (KeyIs(key, "bstitch_lines"))
            g_store.bstitchLines = SettingsTextToInt(value);
        else if (KeyIs(key, "screen_bstitch_lines"))
            g_store.screenBstitchLines = SettingsTextToInt(value);
        else if (KeyIs(key, "bstitch_lines_percent"))
            g_store.bstitchLinesPercent = SettingsTextToInt(value);
        else if (KeyIs(key, "screen_bstitch_lines_percent"))
            g_store.screenBstitchLinesPercent = SettingsTextToInt(value);
        else if (KeyIs(key, "grid10_lines"))
            g_store.grid10Lines = SettingsTextToInt(value);
        else if (KeyIs(key, "grid5_lines"))
            g_store.grid5Lines = SettingsTextToInt(value);
        else if (KeyIs(key, "grid1_lines"))
            g_store.grid1Lines = SettingsTextToInt(value);
        else if (KeyIs(key, "grid10_weight"))
            g_store.grid10Weight = SettingsTextToInt(value);
        else if (KeyIs(key, "grid5_weight"))
            g_store.grid5Weight = SettingsTextToInt(value);
        else if (KeyIs(key, "grid1_weight"))
            g_store.grid1Weight = SettingsTextToInt(value);
        else if (KeyIs(key, "bs_grid10_weight"))
            g_store.bsGrid10Weight = SettingsTextToInt(value);
        else if (KeyIs(key, "bs_grid5_weight"))
            g_store.bsGrid5Weight = SettingsTextToInt(value);
        else if (KeyIs(key, "bs_grid1_weight"))
            g_store.bsGrid1Weight = SettingsTextToInt(value);
        else if (KeyIs(key, "centre_lines"))
            g_store.centreLines = SettingsTextToInt(value);
        else if (KeyIs(key, "centre_colour"))
            g_store.centreColour = SettingsTextToInt(value);
        else if (KeyIs(key, "palette"))
            CopyConfigText(g_store.palette, value);
        else if (KeyIs(key, "ini_file"))
            CopyConfigText(g_store.iniFile, value);
        else if (KeyIs(key, "work_dir"))
            CopyConfigText(g_store.workDir, value);
        else if (KeyIs(key, "undo_mem"))
            SetUndoMemory(SettingsTextToInt(value));
        else if (KeyIs(key, "display_stroke"))
            g_store.displayStroke = SettingsTextToInt(value);
        else if (KeyIs(key, "gamma_correct"))
            g_store.gammaCorrect = SettingsTextToDouble(value);
        else if (KeyIs(key, "template_is_user"))
            g_store.templateIsUser = SettingsTextToInt(value);

        // Recent-file keys are compared by name against each slot of the six lists, so the slot
        // comes from the key and not from the line's place in the file. SaveConfigFile walks the
        // same six lists.
        for (int list = 0; list < 6; ++list)
            for (int index = 0; index < GetRecentListSize(list); ++index)
                if (KeyIs(key, GetRecentKeyName(list, index)))
                    SetRecentEntry(list, index, value);
    }
    return crt_close(handle);
}

namespace {
// Set when a line of the file being saved could not be written whole.
bool g_configWriteFailed = false;

// A short write counts as a failure just as an error does. The flag stays set while later lines
// are still tried, so SaveConfigFile need test it only once, at the end.
void WriteConfigLine(int handle, const CString& line)
{
    if (crt_write(handle, line.GetString(), (unsigned)line.GetLength()) != line.GetLength())
        g_configWriteFailed = true;
}
} // namespace

// The lines are formatted into strings sized to fit, so that no value (a
// border of 1e300 inches, say) can overrun a buffer or lose its line end.
void WriteConfigDouble(int handle, const char* key, double value)
{
    CString line;
    // Three decimals are kept, so a value comes back rounded after a save and a load: 0.12345 is
    // written as 0.123. The line ends in CR LF because ReadTextLine ends lines at the CR.
    line.Format("%s=%.3f\r\n", key, value);
    WriteConfigLine(handle, line);
}

void WriteConfigInt(int handle, const char* key, int value)
{
    CString line;
    line.Format("%s=%d\r\n", key, value);
    WriteConfigLine(handle, line);
}

void WriteConfigString(int handle, const char* key, const char* value)
{
    CString line;
    // Null is written as an empty value. The text goes out as it is, so it must hold no CR:
    // ReadTextLine would end the line there and take the rest as a line of its own.
    line.Format("%s=%s\r\n", key, value ? value : "");
    WriteConfigLine(handle, line);
}

void SaveConfigFile()
{
    // The new file is written beside the old one and takes its place only
    // when complete, so that a full disk cannot leave a half-written file.
    CString path;
    GetProgramFilePath(&path, "tavel.cnf");
    // Being in the same folder, the new file is on the same volume as the old one, so MoveFileEx
    // can put it in place by renaming.
    CString newPath = path + ".new";
    int handle = CreateFileHandle(newPath);
    if (handle < 0) {
        ShowError("Failed to open the configuration file");
        return;
    }
    // The flag is shared by every caller of the WriteConfig functions, so a failure left from
    // earlier writing must be cleared before this file's first line.
    g_configWriteFailed = false;
    WriteConfigDouble(handle, "print_border_left", g_store.printBorderLeft);
    WriteConfigDouble(handle, "print_border_right", g_store.printBorderRight);
    WriteConfigDouble(handle, "print_border_top", g_store.printBorderTop);
    WriteConfigDouble(handle, "print_border_bottom", g_store.printBorderBottom);
    WriteConfigInt(handle, "new_width", GetNewDesignWidth());
    WriteConfigInt(handle, "new_height", GetNewDesignHeight());
    WriteConfigInt(handle, "new_angle", GetNewDesignAngle());
    WriteConfigString(handle, "undo", g_store.undo ? "on" : "off");
    WriteConfigInt(handle, "bstitch_lines", g_store.bstitchLines);
    WriteConfigInt(handle, "screen_bstitch_lines", g_store.screenBstitchLines);
    WriteConfigInt(handle, "bstitch_lines_percent", g_store.bstitchLinesPercent);
    WriteConfigInt(handle, "screen_bstitch_lines_percent", g_store.screenBstitchLinesPercent);
    WriteConfigInt(handle, "grid10_lines", g_store.grid10Lines);
    WriteConfigInt(handle, "grid5_lines", g_store.grid5Lines);
    WriteConfigInt(handle, "grid1_lines", g_store.grid1Lines);
    WriteConfigInt(handle, "grid10_weight", g_store.grid10Weight);
    WriteConfigInt(handle, "grid5_weight", g_store.grid5Weight);
    WriteConfigInt(handle, "grid1_weight", g_store.grid1Weight);
    WriteConfigInt(handle, "bs_grid10_weight", g_store.bsGrid10Weight);
    WriteConfigInt(handle, "bs_grid5_weight", g_store.bsGrid5Weight);
    WriteConfigInt(handle, "bs_grid1_weight", g_store.bsGrid1Weight);
    WriteConfigInt(handle, "centre_lines", g_store.centreLines);
    WriteConfigInt(handle, "centre_colour", g_store.centreColour);
    WriteConfigString(handle, "verify_bs_edits",
                      g_store.verifyBsEdits == 1 ? "on" : g_store.verifyBsEdits == 2 ? "on2" : "off");
    WriteConfigString(handle, "palette", g_store.palette);
    WriteConfigString(handle, "ini_file", g_store.iniFile);
    WriteConfigString(handle, "work_dir", g_store.workDir);
    WriteConfigInt(handle, "undo_mem", g_store.undoMem);
    WriteConfigInt(handle, "display_stroke", g_store.displayStroke);
    WriteConfigDouble(handle, "gamma_correct", g_store.gammaCorrect);
    // Written only when 0, since a fresh store already holds 1 and reads a missing line as that.
    if (g_store.templateIsUser == 0)
        WriteConfigInt(handle, "template_is_user", g_store.templateIsUser);
    // Each slot gets a line, empty ones too, under the key name by which LoadConfigFile finds the
    // slot again.
    for (int list = 0; list < 6; ++list)
        for (int index = 0; index < GetRecentListSize(list); ++index)
            WriteConfigString(handle, GetRecentKeyName(list, index), GetRecentEntry(list, index));
    // The close comes first in the condition so that it runs even after a failed write; tested the
    // other way round, the handle would stay open and the deletion below could fail. A close that
    // reports an error also makes the file incomplete.
    bool complete = crt_close(handle) == 0 && !g_configWriteFailed;
    if (!complete) {
        DeleteFile(newPath);
        ShowError("Failed to save file to disk.\nPlease check that there is sufficient space available");
    } else if (!MoveFileEx(newPath, path, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFile(newPath);
        ShowError("Failed to open the configuration file");
    }
}

void CheckPrintBordersForPage(double pageWidth, double pageHeight)
{
    // Equality counts as too large, since it leaves no printable area: 4 and 4 inches on a page 8
    // inches wide are reset. One direction being too large clears all four borders, and the zeros
    // stay in memory until the next save.
    if (g_store.printBorderLeft + g_store.printBorderRight >= pageWidth
        || g_store.printBorderTop + g_store.printBorderBottom >= pageHeight) {
        ShowErrorMessage("The print borders are larger than the page size\nThey are being reset to zero");
        g_store.printBorderLeft = 0.0;
        g_store.printBorderRight = 0.0;
        g_store.printBorderTop = 0.0;
        g_store.printBorderBottom = 0.0;
    }
}
