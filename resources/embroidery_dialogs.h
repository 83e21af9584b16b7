// Templates of the machine embroidery dialogs: Save As Machine Format
// (428) and its settings form (4504), Reduce Jumps (478), Satin Stitch
// Settings (4500) and Machine Print (473).
#pragma once

void RegisterEmbroideryDialogTemplates();
