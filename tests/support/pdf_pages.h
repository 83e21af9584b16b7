// The output of a shell command, and what pdfinfo reads from a PDF file,
// for the tests of printed output.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <vector>

// Every byte the command writes, binary output (an image) included.
inline std::string CommandOutput(const std::string& command)
{
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        size_t read = 0;
        while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            text.append(buffer.data(), read);
        pclose(pipe);
    }
    return text;
}

// The value of one "Name:   value" line of pdfinfo's report.
inline std::string PdfInfoField(const std::string& report, const std::string& name)
{
    size_t at = report.find(name);
    if (at == std::string::npos)
        return {};
    size_t start = report.find_first_not_of(' ', at + name.size());
    return report.substr(start, report.find('\n', start) - start);
}

// The page count pdfinfo reads from a PDF file, -1 when it reads none.
inline int PdfPageCount(const std::string& nativePath)
{
    const std::string info = CommandOutput("pdfinfo '" + nativePath + "' 2>&1");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// A word of the first page as poppler finds it: its text and the centre
// of its box, in points.
struct PdfWordBox {
    std::string text;
    double x = 0, y = 0;
};

inline std::vector<PdfWordBox> PageOneWordBoxes(const std::string& pdf)
{
    const std::string words = CommandOutput("pdftotext -f 1 -l 1 -bbox '" + pdf + "' - 2>/dev/null");
    std::vector<PdfWordBox> found;
    for (size_t at = words.find("<word "); at != std::string::npos; at = words.find("<word ", at + 1)) {
        double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
        char text[64] = "";
        if (std::sscanf(words.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\">%63[^<]",
                        &xMin, &yMin, &xMax, &yMax, text) == 5)
            found.push_back({text, (xMin + xMax) / 2, (yMin + yMax) / 2});
    }
    return found;
}

// The gray pixels of one page of a PDF file as poppler renders it.
struct PdfGrayPage {
    int width = 0, height = 0;
    std::string pixels;
    bool Dark(int x, int y) const { return (unsigned char)pixels[(size_t)y * width + x] < 160; }
};

// Page (1 the first) at the resolution, in dots an inch; empty when
// poppler renders nothing.
inline PdfGrayPage RenderPdfGrayPage(const std::string& pdf, int page, int dpi)
{
    const std::string p = std::to_string(page);
    const std::string pgm = CommandOutput("pdftoppm -gray -r " + std::to_string(dpi) + " -f " + p + " -l " + p +
                                          " '" + pdf + "' 2>/dev/null");
    PdfGrayPage image;
    int max = 0, used = 0;
    if (std::sscanf(pgm.c_str(), "P5 %d %d %d%n", &image.width, &image.height, &max, &used) == 3)
        image.pixels = pgm.substr((size_t)used + 1);
    return image;
}

// The colour pixels of one page of a PDF file as poppler renders it.
struct PdfRgbPage {
    int width = 0, height = 0;
    std::string pixels; // red, green and blue bytes, row by row
    unsigned char Red(int i) const { return (unsigned char)pixels[3 * (size_t)i]; }
    unsigned char Green(int i) const { return (unsigned char)pixels[3 * (size_t)i + 1]; }
    unsigned char Blue(int i) const { return (unsigned char)pixels[3 * (size_t)i + 2]; }
    // How many pixels the test, given red, green and blue, accepts.
    template <typename Test>
    int Count(Test test) const
    {
        int count = 0;
        for (int i = 0; i < width * height; ++i)
            count += test(Red(i), Green(i), Blue(i)) ? 1 : 0;
        return count;
    }
};

// Page (1 the first) at the resolution, in dots an inch; empty when
// poppler renders nothing.
inline PdfRgbPage RenderPdfRgbPage(const std::string& pdf, int page, int dpi)
{
    const std::string p = std::to_string(page);
    const std::string ppm =
        CommandOutput("pdftoppm -r " + std::to_string(dpi) + " -f " + p + " -l " + p + " '" + pdf + "' 2>/dev/null");
    PdfRgbPage image;
    int max = 0, used = 0;
    if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &image.width, &image.height, &max, &used) == 3 &&
        ppm.size() == (size_t)used + 1 + (size_t)image.width * image.height * 3)
        image.pixels = ppm.substr((size_t)used + 1);
    else
        image.width = image.height = 0;
    return image;
}
