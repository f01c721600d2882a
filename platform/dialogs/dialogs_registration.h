#pragma once
// Registers the common dialog classes and the areas below them.
// A program linked with the static libraries calls it when it starts (the
// shared platform library calls it when loaded), so the form reader finds
// these classes by name; a second call does nothing.

void RegisterDialogsArea();
