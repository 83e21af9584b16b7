#include "shell/web_pages.h"

#include "platform/framework/desktop_services.h"

#include <cstring>
#include <strings.h>

namespace {

bool IsAddress(const char* text)
{
    return strstr(text, "://") != nullptr || strncasecmp(text, "www.", 4) == 0;
}

bool IsHtmlFile(const char* path)
{
    const char* dot = strrchr(path, '.');
    return dot && (strcasecmp(dot, ".htm") == 0 || strcasecmp(dot, ".html") == 0);
}

} // namespace

BOOL OpenInBrowser(const char* fileOrAddress, int /*showCommand*/)
{
    if (!fileOrAddress || !*fileOrAddress)
        return FALSE;
    if (IsAddress(fileOrAddress))
        return OpenAddressInBrowser(fileOrAddress);
    // Only pages go to the desktop from here: any other file would be run
    // by whatever program the desktop has for it.
    if (!IsHtmlFile(fileOrAddress))
        return FALSE;
    return OpenFileOnDesktop(fileOrAddress);
}
