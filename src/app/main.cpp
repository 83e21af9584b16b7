// The program's entry point.
#include "platform/application_runtime.h"

int main(int argc, char** argv)
{
    PlatformStartup(argc, argv);
    int result = PlatformRunEmptyMainWindow("Tavelle");
    PlatformShutdown();
    return result;
}
