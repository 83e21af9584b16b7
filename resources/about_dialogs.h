#pragma once

// The About boxes of the products.
void RegisterAboutDialogTemplates();
