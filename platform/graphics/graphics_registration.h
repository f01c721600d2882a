#pragma once
// Registers the graphics classes (fonts, pens, brushes, pictures, canvases) and the rtl's.
// A program linked with the static libraries calls it when it starts (the
// shared platform library calls it when loaded), so the form reader finds
// these classes by name; a second call does nothing.

void RegisterGraphicsArea();
