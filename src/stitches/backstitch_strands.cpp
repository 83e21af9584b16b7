/*
 * Keeps two file-local strand counts, each replaced as given by its setter.
 */
#include "stitches/backstitch_strands.h"

namespace {

int g_thin = 1;
int g_thick = 2;

} // namespace

void SetThinBackstitchStrands(int strands)
{
    g_thin = strands;
}

void SetThickBackstitchStrands(int strands)
{
    g_thick = strands;
}

