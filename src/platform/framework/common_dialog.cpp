/*
 * Holds the last common dialog error in one static, initially 0.
 */
#include "platform/framework/common_dialog.h"

namespace {
DWORD& LastError()
{
    static DWORD error = 0;
    return error;
}
}

DWORD CommDlgExtendedError()
{
    return LastError();
}

void SetCommDlgExtendedError(DWORD error)
{
    LastError() = error;
}
