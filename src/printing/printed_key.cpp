#include "printing/printed_key.h"

int DrawPrintKey(COutputDevice*, int y, int, int, int, int, BOOL, int* keyPages)
{
    if (keyPages)
        *keyPages = 1;
    return y;
}

int DrawAbbreviatedKey(COutputDevice*, int, int, int, int, int, int, BOOL)
{
    return 0;
}
