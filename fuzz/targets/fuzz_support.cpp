/*
 * Gives the fuzz targets memory streams to read from and write to, a bitmap to draw on, and a
 * check that ends the process when it fails. It also sets up a temporary folder for the process
 * and points the program's environment variables into it, so this has to run before anything reads
 * them. The folder is removed at normal exit.
 */
#include "fuzz/targets/fuzz_support.h"

#include "document/tavel_doc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

std::string g_processFolder;

void RemoveProcessFolder()
{
    // The error_code overload reports failure without throwing, which matters in an exit handler.
    std::error_code ignored;
    std::filesystem::remove_all(g_processFolder, ignored);
}

} // namespace

FuzzInput::FuzzInput(const uint8_t* data, size_t size) : m_stream(OpenStream(nullptr, 65, FALSE))
{
    if (size > 0)
        WriteBytesAt(m_stream, 0, data, (int)size);
    // Readers start at the first byte, wherever the write left the position.
    RewindStream(m_stream);
}

FuzzInput::~FuzzInput()
{
    CloseStream(m_stream);
}

FuzzCanvas::FuzzCanvas(int width, int height)
    : m_dc(CreateCompatibleDC(nullptr)), m_bitmap(CreateBitmap(width, height, 1, 32, nullptr)),
      m_old(SelectObject(m_dc, m_bitmap))
{
}

FuzzCanvas::~FuzzCanvas()
{
    // GDI does not delete a bitmap properly while it is selected, so the old one goes back first.
    SelectObject(m_dc, m_old);
    DeleteObject(m_bitmap);
    DeleteDC(m_dc);
}

FuzzBytes WrittenBytes(const std::function<void(CStream*)>& write)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    write(stream);
    FuzzBytes bytes((size_t)GetStreamLength(stream));
    if (!bytes.empty())
        ReadBytesAt(stream, 0, bytes.data(), (int)bytes.size());
    CloseStream(stream);
    return bytes;
}

size_t DesignSaveBound(size_t size, long long cells, int height)
{
    // For 100 bytes read and a 20 x 16 grid: 25600 + 10 + 64 + 1048576 = 1074250.
    return 256 * size + (size_t)(cells * 4 / 127) + (size_t)height * 4 + (1u << 20);
}

const FuzzTarget* FindFuzzTarget(const char* name)
{
    for (const FuzzTarget& target : GetFuzzTargets())
        if (std::strcmp(target.name, name) == 0)
            return &target;
    return nullptr;
}

std::string MakeFuzzProcessFolder()
{
    std::error_code error;
    std::string root = (std::filesystem::temp_directory_path(error) / "tavel-fuzz-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so root then holds the real path.
    if (error || !mkdtemp(root.data()))
        return {};
    g_processFolder = root;
    std::atexit(RemoveProcessFolder);
    setenv("TAVEL_HOME", (root + "/program").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    // Later temporary files land in this folder too and go with it.
    setenv("TMPDIR", root.c_str(), 1);
    return root;
}

void MakeFirstDocumentOfProcess()
{
    CTavelDoc first;
}

void FuzzCheck(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    // Aborting, unlike an exception, cannot be caught on the way up.
    std::abort();
}

ModalHook AnswerEveryModal()
{
    return [](const ModalRequest& request) -> std::optional<INT_PTR> { return ModalCancelResult(request); };
}
