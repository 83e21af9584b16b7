// Fabric textures drawn under a chart.
#pragma once

// The fabric type "None": no texture.
int GetNoFabricType();
