#include "platform/base/vector_state.h"

void ClearUpperVectorState()
{
#if defined(__x86_64__) || defined(__i386__)
    // The instruction exists only where the processor and the system both
    // support the wide registers; it leaves the narrow registers' values
    // as they are, so it is safe between any two statements.
    static const bool wide = __builtin_cpu_supports("avx");
    if (wide)
        __asm__ volatile("vzeroupper");
#endif
}
