// Fuzz target of the imaging control's picture files: the bytes are read
// as a picture file; a picture read must hold the size it reports, within
// the control's bound, and every row of it.
#include "fuzz/targets/fuzz_support.h"
#include "fuzz/targets/fuzz_targets.h"
#include "fuzz/targets/support_files.h"

#include "platform/imaging/imaging_control.h"

#include <vector>

namespace {

void RunImagingPicture(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzFile(data, size);
    CLead control;
    if (control.Load(path.c_str()) != 0) {
        FuzzCheck(!control.HasPicture(), "a refused file leaves no picture");
        return;
    }
    const int w = (int)control.GetBitmapWidth(), h = (int)control.GetBitmapHeight();
    FuzzCheck(w >= 1 && h >= 1 && (long long)w * h <= IMAGING_MAX_PIXELS, "a picture read is within the bound");
    std::vector<BYTE> row((size_t)w * 3);
    FuzzCheck(control.GetRowRgb(h - 1, row.data()) && !control.GetRowRgb(h, row.data()), "every row is there");
}

// Small pictures saved by the control itself in each of its formats.
void SeedImagingPicture(std::vector<FuzzBytes>* out)
{
    const BYTE rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};
    CLead control;
    control.SetPictureFromRgb(3, 2, rgb);
    const std::string path = WriteFuzzFile(nullptr, 0);
    for (int format : {IMAGING_FORMAT_BMP, IMAGING_FORMAT_JPEG, IMAGING_FORMAT_TIFF}) {
        if (control.Save(path.c_str(), format, format == IMAGING_FORMAT_TIFF ? 8 : 24) != 0)
            continue;
        out->push_back(ReadFuzzFile());
    }
}

} // namespace

void AddImagingFuzzTargets(std::vector<FuzzTarget>* targets)
{
    targets->push_back({"imaging_picture", RunImagingPicture, SeedImagingPicture});
}
