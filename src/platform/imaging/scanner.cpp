// Scanning through SANE: the list of scanners, the choice of one in the
// Select Source dialog, and a scan read into the control's picture.
#include "platform/imaging/imaging_control.h"

#include "platform/windows/cdialog.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/window_styles.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <algorithm>
#include <cstring>

namespace {

// One choice for the whole process, shared by all CLead objects. It may name a scanner that is
// gone by now, so Acquire checks it against the devices it finds.
std::string g_selectedSource;

// SANE is started for each use and stopped after it, so that a scanner
// plugged in meanwhile is found and no device stays open between scans.
class SaneSession {
public:
    SaneSession() { m_ok = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD; }
    ~SaneSession()
    {
        // The device has to be closed before sane_exit ends the library, and sane_exit is owed
        // only when sane_init succeeded.
        if (m_handle)
            sane_close(m_handle);
        if (m_ok)
            sane_exit();
    }
    SaneSession(const SaneSession&) = delete;
    SaneSession& operator=(const SaneSession&) = delete;

    bool IsOk() const { return m_ok; }
    std::vector<std::string> Devices() const
    {
        std::vector<std::string> names;
        const SANE_Device** list = nullptr;
        // SANE_TRUE asks for devices attached to this machine only. A failure gives an empty list,
        // which callers cannot tell from having no scanner.
        if (!m_ok || sane_get_devices(&list, SANE_TRUE) != SANE_STATUS_GOOD || !list)
            return names;
        for (int i = 0; list[i]; ++i)
            if (list[i]->name)
                names.emplace_back(list[i]->name);
        return names;
    }
    bool Open(const std::string& name) { return sane_open(name.c_str(), &m_handle) == SANE_STATUS_GOOD; }
    SANE_Handle Handle() const { return m_handle; }

private:
    bool m_ok = false;
    SANE_Handle m_handle = nullptr;
};

// Asks for colour where the scanner offers it; otherwise its own mode
// stands.
void PreferColourMode(SANE_Handle handle)
{
    SANE_Int count = 0;
    // Option 0 holds the number of options, itself included: a count of 5 means that options 1 to
    // 4 are looked at below.
    if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD)
        return;
    for (SANE_Int i = 1; i < count && i < 1000; ++i) {
        const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle, i);
        if (!option || !option->name || std::strcmp(option->name, SANE_NAME_SCAN_MODE) != 0)
            continue;
        if (option->type != SANE_TYPE_STRING || option->constraint_type != SANE_CONSTRAINT_STRING_LIST ||
            !SANE_OPTION_IS_SETTABLE(option->cap) || option->size <= 0)
            return;
        for (const SANE_String_Const* mode = option->constraint.string_list; mode && *mode; ++mode) {
            if (std::strcmp(*mode, SANE_VALUE_SCAN_MODE_COLOR) == 0) {
                // The driver takes option->size bytes through this pointer, so the buffer has that
                // full size and not just the word's length. The last byte stays zero.
                std::vector<char> value((size_t)option->size, '\0');
                std::strncpy(value.data(), *mode, value.size() - 1);
                sane_control_option(handle, i, SANE_ACTION_SET_VALUE, value.data(), nullptr);
                return;
            }
        }
        return;
    }
}

int StatusToResult(SANE_Status status)
{
    return status == SANE_STATUS_CANCELLED ? IMAGING_SCAN_CANCELLED : IMAGING_SCAN_FAILED;
}

// The sample at index i of a row of the given depth, as a byte.
BYTE SampleAt(const BYTE* row, int i, int depth)
{
    // Bits run from the highest down: sample 10 is bit 0x20 of byte 1, and gives 0 when set, 255
    // when clear.
    if (depth == 1) // 1 is black in SANE's line art
        return (row[i / 8] & (0x80 >> (i % 8))) ? 0 : 255;
    if (depth == 16)
        return row[i * 2 + 1]; // the high byte, in the machine's order
    return row[i];
}

// Reads every frame of one scan into rows of red, green and blue.
int ReadScan(SANE_Handle handle, std::vector<BYTE>& rgb, int& width, int& height, int& bits)
{
    width = height = 0;
    bits = 24;
    rgb.clear();
    // A scanner sends either one frame holding everything or one frame each for red, green and
    // blue; last_frame ends the loop early.
    for (int frameCount = 0; frameCount < 3; ++frameCount) {
        SANE_Status status = sane_start(handle);
        if (status != SANE_STATUS_GOOD)
            return StatusToResult(status);
        SANE_Parameters p{};
        if (sane_get_parameters(handle, &p) != SANE_STATUS_GOOD)
            return IMAGING_SCAN_FAILED;
        const int channels = p.format == SANE_FRAME_RGB ? 3 : 1;
        // Later frames are laid over the same rows, so they must have the first one's width.
        if (p.pixels_per_line <= 0 || (p.depth != 1 && p.depth != 8 && p.depth != 16) ||
            p.format > SANE_FRAME_BLUE || (width && p.pixels_per_line != width))
            return IMAGING_SCAN_FAILED;
        // Rounded up to whole bytes: 10 line-art pixels need (10 + 7) / 8 = 2. The scanner's line
        // may be longer through padding but not shorter, or SampleAt would read past the row.
        const long long needed = ((long long)p.pixels_per_line * channels * p.depth + 7) / 8;
        if (p.bytes_per_line < needed || p.bytes_per_line > 64 * 1024 * 1024)
            return IMAGING_SCAN_FAILED;
        width = p.pixels_per_line;
        // Acquire passes this on with the picture; rgb holds three bytes a pixel whatever it says.
        // Grey of 16 bits counts as 8, since SampleAt keeps one byte.
        bits = p.format == SANE_FRAME_GRAY ? (p.depth == 1 ? 1 : 8) : 24;
        // A hand scanner does not know its length: rows are read until the
        // end, up to the control's bound.
        const long long maxRows = IMAGING_MAX_PIXELS / width;
        // An unknown length comes as -1 and passes here; the check on y in the loop bounds it
        // instead.
        if (p.lines > maxRows)
            return IMAGING_SCAN_FAILED;
        std::vector<BYTE> row((size_t)p.bytes_per_line);
        size_t filled = 0;
        int y = 0;
        std::vector<BYTE> buffer(65536);
        for (;;) {
            SANE_Int got = 0;
            status = sane_read(handle, buffer.data(), (SANE_Int)buffer.size(), &got);
            if (status == SANE_STATUS_EOF)
                break;
            if (status != SANE_STATUS_GOOD) {
                sane_cancel(handle);
                return StatusToResult(status);
            }
            for (SANE_Int k = 0; k < got;) {
                // A block from sane_read need not end where a row ends. With rows of 100 bytes,
                // 65536 bytes make 655 rows and leave 36 in row; the next block first adds the
                // missing 64. A row still incomplete when the frame ends is dropped.
                const size_t take = std::min((size_t)(got - k), row.size() - filled);
                std::memcpy(row.data() + filled, buffer.data() + k, take);
                filled += take;
                k += (SANE_Int)take;
                if (filled < row.size())
                    continue;
                filled = 0;
                if (y >= maxRows || (p.lines > 0 && y >= p.lines)) {
                    sane_cancel(handle);
                    return IMAGING_SCAN_FAILED;
                }
                // Grows only for rows no earlier frame reached, so the channels already stored
                // survive. New samples are 0 until their own frame fills them.
                if ((size_t)(y + 1) * width * 3 > rgb.size())
                    rgb.resize((size_t)(y + 1) * width * 3, 0);
                BYTE* out = rgb.data() + (size_t)y * width * 3;
                for (int x = 0; x < width; ++x) {
                    if (p.format == SANE_FRAME_RGB) {
                        for (int c = 0; c < 3; ++c)
                            out[x * 3 + c] = SampleAt(row.data(), x * 3 + c, p.depth);
                    } else if (p.format == SANE_FRAME_GRAY) {
                        out[x * 3] = out[x * 3 + 1] = out[x * 3 + 2] = SampleAt(row.data(), x, p.depth);
                    } else {
                        // The formats for red, green and blue are consecutive, so a green frame
                        // gives offset 1 and writes only the middle byte of each pixel.
                        out[x * 3 + (p.format - SANE_FRAME_RED)] = SampleAt(row.data(), x, p.depth);
                    }
                }
                ++y;
            }
        }
        height = std::max(height, y);
        if (p.last_frame)
            break;
    }
    // SANE wants sane_cancel after a scan that went well too. It waits until the last frame,
    // because it would end the scan with frames still to come.
    sane_cancel(handle);
    if (width <= 0 || height <= 0)
        return IMAGING_SCAN_FAILED;
    rgb.resize((size_t)width * height * 3, 0);
    return 0;
}

constexpr int kSourceList = 100;

void RegisterSourceDialog()
{
    if (FindDialogTemplate(IMAGING_SOURCE_DIALOG))
        return;
    DialogTemplate dialog;
    dialog.id = IMAGING_SOURCE_DIALOG;
    dialog.caption = "Select Source";
    dialog.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    dialog.cx = 200;
    dialog.cy = 96;
    auto add = [&dialog](int id, const char* cls, const char* text, DWORD style, int x, int y, int cx, int cy) {
        DialogItemTemplate item;
        item.id = id;
        item.className = cls;
        item.text = text;
        item.style = style | WS_VISIBLE;
        item.x = x;
        item.y = y;
        item.cx = cx;
        item.cy = cy;
        dialog.controls.push_back(item);
    };
    add(-1, WC_STATIC, "Sources:", SS_LEFT, 7, 7, 120, 8);
    // Without LBS_SORT the rows keep the order of m_sources, which OnOK relies on when it uses the
    // selected row as an index.
    add(kSourceList, WC_LISTBOX, "", LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 7, 18, 128, 70);
    add(IDOK, WC_BUTTON, "Select", BS_DEFPUSHBUTTON | WS_TABSTOP, 143, 18, 50, 14);
    add(IDCANCEL, WC_BUTTON, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 143, 35, 50, 14);
    RegisterDialogTemplate(dialog);
}

// Shows the names it is given and keeps the picked one for Chosen, which stays empty unless the
// dialog was accepted with a row selected.
class CSourceDialog : public CDialog {
public:
    CSourceDialog(std::vector<std::string> sources, CWnd* parent)
        : CDialog(IMAGING_SOURCE_DIALOG, parent), m_sources(std::move(sources))
    {
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        int selected = 0;
        for (size_t i = 0; i < m_sources.size(); ++i) {
            SendDlgItemMessage(kSourceList, LB_ADDSTRING, 0, (LPARAM)m_sources[i].c_str());
            if (m_sources[i] == g_selectedSource)
                selected = (int)i;
        }
        SendDlgItemMessage(kSourceList, LB_SETCURSEL, (WPARAM)selected, 0);
        return TRUE;
    }
    void OnOK() override
    {
        // Read before CDialog::OnOK ends the dialog, while the list can still answer. LB_GETCURSEL
        // gives -1 when no row is selected, and m_chosen is then left empty.
        const int index = (int)SendDlgItemMessage(kSourceList, LB_GETCURSEL, 0, 0);
        if (index >= 0 && index < (int)m_sources.size())
            m_chosen = m_sources[(size_t)index];
        CDialog::OnOK();
    }
    const std::string& Chosen() const { return m_chosen; }

private:
    std::vector<std::string> m_sources;
    std::string m_chosen;
};

} // namespace

std::vector<std::string> CLead::ListScanSources()
{
    SaneSession session;
    return session.Devices();
}

std::string CLead::GetSelectedSource()
{
    return g_selectedSource;
}

void CLead::SetSelectedSource(const std::string& name)
{
    g_selectedSource = name;
}

int CLead::SelectSource(HWND owner)
{
    const std::vector<std::string> sources = ListScanSources();
    if (sources.empty())
        return IMAGING_SCAN_NO_DEVICE;
    RegisterSourceDialog();
    CSourceDialog dialog(sources, owner ? CWnd::FromHandle(owner) : nullptr);
    // Accepting without a selected row counts as cancelling, and the earlier choice stays.
    if (dialog.DoModal() != IDOK || dialog.Chosen().empty())
        return IMAGING_SCAN_CANCELLED;
    g_selectedSource = dialog.Chosen();
    return 0;
}

int CLead::Acquire(HWND)
{
    SaneSession session;
    if (!session.IsOk())
        return IMAGING_SCAN_NO_DEVICE;
    // A local copy: when the chosen scanner is not found, the first device serves for this scan
    // only, and g_selectedSource still names the chosen one for the next.
    std::string name = g_selectedSource;
    const std::vector<std::string> devices = session.Devices();
    if (name.empty() || std::find(devices.begin(), devices.end(), name) == devices.end()) {
        if (devices.empty())
            return IMAGING_SCAN_NO_DEVICE;
        name = devices.front();
    }
    if (!session.Open(name))
        return IMAGING_SCAN_NO_DEVICE;
    // The mode has to be set before ReadScan starts the scan, since the frame's format and line
    // length follow from it.
    PreferColourMode(session.Handle());
    std::vector<BYTE> rgb;
    int width = 0, height = 0, bits = 24;
    const int result = ReadScan(session.Handle(), rgb, width, height, bits);
    if (result != 0)
        return result;
    return SetPictureFromRgb(width, height, rgb.data(), bits);
}
