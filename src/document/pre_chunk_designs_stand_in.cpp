// Until the readers of designs of versions 1 to 9 are part of the program,
// such files are refused cleanly: Open reports them as not loaded.
#include "document/design_file.h"

BOOL ReadOlderDesign(CTavelDoc*, CStream*, int)
{
    return FALSE;
}
