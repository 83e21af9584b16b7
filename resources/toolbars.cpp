/*
 * Holds the button lists of the program's toolbars as constant arrays and ties each to an id, a
 * button size and a bitmap id in one table, which two lookups search from the top. Callers get a
 * pointer into that table, so nothing is allocated or freed and the pointer stays good for the
 * whole run. The order within a list matters, because an image's place in the strip follows from
 * it: zeros take an entry but no image.
 */
#include "resources/toolbars.h"

#include "platform/framework/framework_ids.h"

#include <iterator>

namespace {

// The standard toolbar while no design is open (and for the browser).
constexpr UINT kFrameButtons[] = {4000, 4001, 0, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, 0, 4072};
// The standard toolbar of ordinary designs and of garments.
constexpr UINT kStandardButtons[] = {4000, 4001, 4002, 0, 4010, 4012, 4013, 0, 4144, 4266, 0, 4100, 4030, 4134, 4136, 0, 4072};
constexpr UINT kGarmentButtons[] = {4000, 4001, 4002, 0, 4072};

// The document toolbars.
constexpr UINT kFileButtons[] = {4001, 4002, 4003, 4004, 4070, 0, 4005};
// Moving or adding a command shifts the image index of those behind it. Here 4109 is entry 6
// counted from 0, but image 5, since the zero before it has no image.
constexpr UINT kEditButtons[] = {4010, 4011, 4012, 4013, 4153, 0, 4109, 4110, 4111, 4112, 4113, 4142};
constexpr UINT kDrawButtons[] = {4023, 4025, 4027, 4030, 4134, 4135, 4185};
constexpr UINT kTextButtons[] = {4245, 4246, 4247, 4248, 4249, 4136};
constexpr UINT kViewsButtons[] = {4073, 4075, 4076, 4327, 4328, 4077, 0, 4089, 4090};
constexpr UINT kPaletteButtons[] = {4056, 4055, 4064, 4063, 4007};
constexpr UINT kToolsButtons[] = {4259, 4324, 0, 4088, 4342};
constexpr UINT kMotifButtons[] = {4237, 4236, 4035, 4434};
constexpr UINT kWindowButtons[] = {4071, ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, 4384};
constexpr UINT kConvertButtons[] = {4096, 4100, 4101, 4238, 4140, 4431, 4433};
constexpr UINT kBorderButtons[] = {4382, 4381, 4486, 4379, 4383};
constexpr UINT kObjectButtons[] = {4386, 4426, 4427, 4428, 4429};
constexpr UINT kPageLayoutEditButtons[] = {4310, 4311, 4312, 0, 4317, 4316, 0, 4318, 4315, 4314, 4319};
constexpr UINT kAnnotateButtons[] = {4174, 4175, 4305, 4304, 4306, 4176};

// The stitch tools of every design type; the frame shows those of the
// active design's type. Cross stitches and their parts come first, then
// the line stitches, knots and beads.
constexpr UINT kStitchButtons[] = {4389, 4137, 4234, 4439, 4401, 4402, 4400, 4406, 4407, 4408, 4399, 4403, 4404, 4405,
                                   4395, 4396, 4397, 4398, 4411, 4412, 4416, 4414, 4417, 0,
                                   4390, 4391, 4392, 4393, 4181, 4182, 4394, 4332, 4138, 4230, 4521, 0,
                                   4219, 4233, 4186, 4187, 4188, 4189, 4190, 4191, 4509, 0,
                                   4284, 4285, 4286, 4287, 4288, 4294, 4418, 4419, 4420, 4421, 4422, 0,
                                   4424, 4425, 0, 4510, 4511, 4512, 4540, 4541, 4542};
// Add to layer 1 .. 16, then Select layers to display.
constexpr UINT kLayerButtons[] = {4202, 4203, 4204, 4205, 4206, 4207, 4208, 4209, 4210,
                                  4211, 4212, 4213, 4214, 4215, 4216, 4217, 0, 4201};

// The count comes from std::size, so it includes the separators and follows the list when that is
// edited. The row for 128 has 17 entries, 4 of them zero, so its strip holds 13 images, 208 pixels
// wide at 16 each. Rows 240, 246 and 256 share one list, so an edit to it changes all three
// toolbars.
constexpr ToolbarTable kToolbars[] = {
    {128, 16, 15, 128, kStandardButtons, std::size(kStandardButtons)},
    {131, 16, 15, 131, kStitchButtons, std::size(kStitchButtons)},
    {239, 16, 15, 239, kLayerButtons, std::size(kLayerButtons)},
    {240, 16, 15, 240, kFrameButtons, std::size(kFrameButtons)},
    {246, 16, 15, 246, kFrameButtons, std::size(kFrameButtons)},
    {256, 16, 15, 256, kFrameButtons, std::size(kFrameButtons)},
    {292, 16, 15, 292, kEditButtons, std::size(kEditButtons)},
    {294, 16, 15, 294, kDrawButtons, std::size(kDrawButtons)},
    {298, 16, 15, 298, kPaletteButtons, std::size(kPaletteButtons)},
    {300, 16, 15, 300, kViewsButtons, std::size(kViewsButtons)},
    {302, 16, 15, 302, kTextButtons, std::size(kTextButtons)},
    {304, 16, 15, 304, kMotifButtons, std::size(kMotifButtons)},
    {306, 16, 15, 306, kToolsButtons, std::size(kToolsButtons)},
    {308, 16, 15, 308, kWindowButtons, std::size(kWindowButtons)},
    {310, 16, 15, 310, kFileButtons, std::size(kFileButtons)},
    {427, 16, 15, 427, kConvertButtons, std::size(kConvertButtons)},
    {442, 16, 15, 442, kBorderButtons, std::size(kBorderButtons)},
    {443, 16, 15, 443, kObjectButtons, std::size(kObjectButtons)},
    {457, 16, 15, 457, kAnnotateButtons, std::size(kAnnotateButtons)},
    {463, 16, 15, 463, kPageLayoutEditButtons, std::size(kPageLayoutEditButtons)},
    {465, 16, 15, 465, kGarmentButtons, std::size(kGarmentButtons)},
};

} // namespace

const ToolbarTable* FindToolbarTable(UINT id)
{
    // The loop variable must stay a reference: its address is returned, and a copy would be gone
    // after the return.
    for (const ToolbarTable& table : kToolbars) {
        // The first match wins, so a second row with the same id would never be found.
        if (table.id == id)
            return &table;
    }
    return nullptr;
}

const ToolbarTable* FindToolbarTableByBitmap(UINT bitmapId)
{
    for (const ToolbarTable& table : kToolbars) {
        // Zero means that a table has no strip, so it must not count as a match. Without the test,
        // asking for 0 would return the first table without a strip instead of null.
        if (bitmapId != 0 && table.bitmapId == bitmapId)
            return &table;
    }
    return nullptr;
}
