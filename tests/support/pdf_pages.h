// The output of a shell command, and the page count pdfinfo reads from a
// PDF file (-1 when it reads none), for the tests of printed output.
#pragma once

#include <array>
#include <cstdio>
#include <string>

inline std::string CommandOutput(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 256> buffer{};
        while (fgets(buffer.data(), (int)buffer.size(), pipe))
            text += buffer.data();
        pclose(pipe);
    }
    return text;
}

inline int PdfPageCount(const std::string& nativePath)
{
    const std::string info = CommandOutput("pdfinfo '" + nativePath + "' 2>&1");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}
