#include "printing/key_layout_template.h"

CString BuildDefaultKeyLayout()
{
    return "<cross stitch key>";
}
