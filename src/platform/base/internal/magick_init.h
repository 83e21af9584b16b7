#pragma once

// ImageMagick must be initialised once per process before any Magick++
// object is made. Every platform file that uses Magick++ calls this first;
// it is cheap after the first call and safe from any thread.
void EnsureImageMagickReady();
