// Every test runs in a process of its own, so what a process does before
// its test starts is paid once per test. Under GCC, AddressSanitizer
// registers UndefinedBehaviorSanitizer's own check descriptors (".Lubsan_data"
// and ".Lubsan_type", a few hundred thousand per test program, most of them
// copies from inline functions of the headers) as globals, each with its
// red zone poisoned at start. Only the sanitizer runtime reads those
// descriptors, so their red zones can catch nothing, yet registering them
// was about a fifth of a test process's start.
//
// The constructors the compiler adds to each file call
// __asan_register_globals in this program, which wins over the runtime's
// definition; this one hands the runtime every global but those
// descriptors, so the program's own globals and string literals keep their
// red zones.
// Built, without instrumentation of its own, only into GCC's sanitized
// test programs (tests/CMakeLists.txt).
#if defined(TAVEL_FILTER_SANITIZER_GLOBALS)

#include <dlfcn.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

namespace {

// The runtime's record of one global (its interface version 8).
struct AsanGlobal {
    uintptr_t begin;
    uintptr_t size;
    uintptr_t sizeWithRedZone;
    const char* name;
    const char* moduleName;
    uintptr_t hasDynamicInit;
    void* location;
    uintptr_t odrIndicator;
};

using RegisterFunction = void (*)(AsanGlobal*, uintptr_t);

// The records handed on, kept for the life of the process: the runtime
// keeps pointers into them, and unregistering looks them up again.
struct KeptGlobals {
    KeptGlobals* next;
    const AsanGlobal* original;
    uintptr_t count;
    AsanGlobal* globals;
};

// Zero-initialised, so usable from the compiler's constructors, which run
// before any constructor of the program.
KeptGlobals* g_kept = nullptr;
char* g_arenaNext = nullptr;
char* g_arenaEnd = nullptr;

// Memory that stays for the process's life, from pages of its own: the
// allocator would set up a size class for each size asked, and the records
// point at no heap block that leak checking must see.
void* Keep(size_t size)
{
    size = (size + 15) & ~size_t(15);
    if ((size_t)(g_arenaEnd - g_arenaNext) < size) {
        const size_t chunk = size > (size_t(4) << 20) ? size : size_t(4) << 20;
        void* pages = mmap(nullptr, chunk, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages == MAP_FAILED)
            return nullptr;
        g_arenaNext = static_cast<char*>(pages);
        g_arenaEnd = g_arenaNext + chunk;
    }
    void* block = g_arenaNext;
    g_arenaNext += size;
    return block;
}

RegisterFunction RuntimeFunction(const char* name)
{
    return reinterpret_cast<RegisterFunction>(dlsym(RTLD_NEXT, name));
}

bool IsSanitizerDescriptor(const AsanGlobal& global)
{
    static const char kPrefix[] = "*.Lubsan_";
    for (size_t i = 0; i + 1 < sizeof kPrefix; ++i) {
        if (global.name[i] != kPrefix[i])
            return false;
    }
    return true;
}

// A record that does not look like the layout above leaves the array to
// the runtime as it came.
bool LooksLikeGlobals(const AsanGlobal* globals, uintptr_t count)
{
    for (uintptr_t i = 0; i < count; ++i) {
        if (!globals[i].name || !globals[i].begin || globals[i].size > globals[i].sizeWithRedZone)
            return false;
    }
    return true;
}

const KeptGlobals* FindKept(const AsanGlobal* original)
{
    for (const KeptGlobals* kept = g_kept; kept; kept = kept->next) {
        if (kept->original == original)
            return kept;
    }
    return nullptr;
}

} // namespace

extern "C" void __asan_register_globals(AsanGlobal* globals, uintptr_t count)
{
    static RegisterFunction registerGlobals = RuntimeFunction("__asan_register_globals");
    if (!registerGlobals)
        std::abort();
    if (!LooksLikeGlobals(globals, count)) {
        registerGlobals(globals, count);
        return;
    }
    uintptr_t own = 0;
    for (uintptr_t i = 0; i < count; ++i)
        own += IsSanitizerDescriptor(globals[i]) ? 0 : 1;
    auto* kept = static_cast<KeptGlobals*>(Keep(sizeof(KeptGlobals)));
    auto* ownGlobals = static_cast<AsanGlobal*>(Keep(own * sizeof(AsanGlobal)));
    if (!kept || !ownGlobals) {
        registerGlobals(globals, count);
        return;
    }
    kept->globals = ownGlobals;
    kept->original = globals;
    kept->count = 0;
    for (uintptr_t i = 0; i < count; ++i) {
        if (!IsSanitizerDescriptor(globals[i]))
            kept->globals[kept->count++] = globals[i];
    }
    kept->next = g_kept;
    g_kept = kept;
    if (kept->count)
        registerGlobals(kept->globals, kept->count);
}

extern "C" void __asan_unregister_globals(AsanGlobal* globals, uintptr_t count)
{
    static RegisterFunction unregisterGlobals = RuntimeFunction("__asan_unregister_globals");
    if (!unregisterGlobals)
        std::abort();
    if (const KeptGlobals* kept = FindKept(globals)) {
        if (kept->count)
            unregisterGlobals(kept->globals, kept->count);
        return;
    }
    unregisterGlobals(globals, count);
}

#endif
