// The product identity the program runs under, fixed once at start-up
// before the application object exists: the cross-stitch product, the
// knitting product or the lace product.
#pragma once

#include "platform/base/cstring.h"

enum ProductIdentity {
    kProductCrossStitch = 0,
    kProductKnitting = 1,
    kProductLace = 2,
};

ProductIdentity GetProductIdentity();
void SetProductIdentity(ProductIdentity identity);

// "Merrowin" for the lace product, "Tavelle" otherwise: the caption of the
// shared message boxes.
CString* GetProductName(CString* out);
