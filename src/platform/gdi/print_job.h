// Print jobs on printer contexts: StartDoc, StartPage, EndPage, EndDoc and
// AbortDoc are the drawing layer's (gdi.h); this adds the abort procedure,
// which the job asks at every page whether to go on.
#pragma once

#include "platform/gdi/gdi.h"

typedef BOOL (*ABORTPROC)(HDC, int);

#define SP_APPABORT (-2)

// Sets the procedure asked (with the context and 0) before each page ends;
// when it answers FALSE the document is abandoned: the page is not ended,
// the output is discarded and EndPage answers SP_APPABORT. Null removes
// it. SP_ERROR for a context that is not a printer's.
int SetAbortProc(HDC dc, ABORTPROC proc);
