/*
 * Keeps the program's identity in one variable, which reads as the cross-stitch product until it
 * is set.
 */
#include "shell/product.h"

namespace {
ProductIdentity g_identity = kProductCrossStitch;
}

ProductIdentity GetProductIdentity()
{
    return g_identity;
}

void SetProductIdentity(ProductIdentity identity)
{
    g_identity = identity;
}

CString* GetProductName(CString* out)
{
    if (out)
        *out = g_identity == kProductLace ? "Merrowin" : "Tavelle";
    return out;
}
