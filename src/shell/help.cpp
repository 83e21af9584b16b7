#include "shell/help.h"

#include <string>

namespace {

// The context of the next help request: a command id or a keyword. No
// help viewer is attached yet, so a request only keeps what it asked for.
int g_helpCommand = 0;
std::string g_helpKeyword;

} // namespace

int ShowContextHelp()
{
    return 0;
}

void ShowHelpKeyword(const char* keyword)
{
    g_helpKeyword = keyword ? keyword : "";
}

void SetHelpContext(int commandId, const char* keyword)
{
    g_helpCommand = keyword ? 0 : commandId;
    g_helpKeyword = keyword ? keyword : "";
}
