#pragma once

/// Names the program to the desktop by its application id on GTK; elsewhere
/// does nothing. Call it before the first window is created.
void NameProgramOnGtk(const char* applicationId);
