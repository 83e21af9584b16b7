#include "fuzz/targets/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

FuzzInput::FuzzInput(const uint8_t* data, size_t size) : m_stream(OpenStream(nullptr, 65, FALSE))
{
    if (size > 0)
        WriteBytesAt(m_stream, 0, data, (int)size);
    RewindStream(m_stream);
}

FuzzInput::~FuzzInput()
{
    CloseStream(m_stream);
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
    return 256 * size + (size_t)(cells * 4 / 127) + (size_t)height * 4 + (1u << 20);
}

const FuzzTarget* FindFuzzTarget(const char* name)
{
    for (const FuzzTarget& target : GetFuzzTargets())
        if (std::strcmp(target.name, name) == 0)
            return &target;
    return nullptr;
}

void FuzzCheck(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

ModalHook AnswerEveryModal()
{
    return [](const ModalRequest& request) -> std::optional<INT_PTR> { return ModalCancelResult(request); };
}
