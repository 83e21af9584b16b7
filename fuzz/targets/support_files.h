// Files the file-based fuzz targets read: one scratch file per process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A small text list file of three colours in two columns.
inline constexpr char kSampleListFile[] = "80 240 120 X1 Sample Green\r\n0 0 240 Blanc White\r\n  * break\r\n"
                                          "160 240 240 2 Blue\r\n";

// Writes the bytes to the scratch file and answers its path in the
// program's own (Windows) form.
std::string WriteFuzzFile(const uint8_t* data, size_t size);
// The same under a design file's name, for targets that open the bytes as
// the program opens a design the user chose.
std::string WriteFuzzDesignFile(const uint8_t* data, size_t size);
// What the scratch file holds now, as a program's own save left it.
std::vector<uint8_t> ReadFuzzFile();
