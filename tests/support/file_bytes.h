// A file's bytes written and read back as they stand, for the tests that
// check what the program writes or how it reads what it finds.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

inline void WriteFileBytes(const std::string& path, const std::string& content)
{
    std::ofstream(path, std::ios::binary) << content;
}

inline std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
