// The remembered size of the next new design and the grid angle of the
// next lace design, kept in the configuration file.
#pragma once

// The stored width and height clamped to 1..2048.
int GetNewDesignWidth();
int GetNewDesignHeight();
// The stored angle clamped to 5..85.
int GetNewDesignAngle();
// Store the value unchanged.
void SetNewDesignWidth(int cells);
void SetNewDesignHeight(int cells);
// Stores the value; 0 is stored as 45.
void SetNewDesignAngle(int degrees);
