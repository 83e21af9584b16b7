#include "view/fabric_types.h"

int GetNoFabricType()
{
    return 0;
}
