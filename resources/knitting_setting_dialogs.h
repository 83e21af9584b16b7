// Dialog templates of the knitting settings: tension squares, stitch
// counts, garment information, new picture knit, body profiles and crochet
// stitch properties.
#pragma once

void RegisterKnittingSettingDialogTemplates();
