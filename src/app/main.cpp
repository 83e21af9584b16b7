// The program's entry point: the application object starts the program.
#include "shell/tavel_app.h"

namespace {
CTavelApp theApp;
}

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
