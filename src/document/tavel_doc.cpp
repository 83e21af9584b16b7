#include "document/tavel_doc.h"

IMPLEMENT_DYNCREATE(CTavelDoc, CDocument)
