/*
 * Reports rejected array operations on stderr and lets the program continue, and defines the
 * run-time classes of the three ready-made arrays.
 */
#include "platform/base/collections.h"

#include <cstdio>

void ReportCollectionError(const char* operation, int index, int size)
{
    std::fprintf(stderr, "tavel: array %s rejected: index %d, size %d\n", operation, index, size);
}

IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_DYNAMIC(CObArray, CObject)
IMPLEMENT_DYNAMIC(CStringArray, CObject)
