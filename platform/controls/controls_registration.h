#pragma once
// Registers every control, form and menu class and the areas below them, and makes the help viewer
// the application's. A program linked with the static libraries calls it when it starts (the shared
// platform library calls it when loaded), so the form reader finds these classes by name; a second
// call does nothing.

void RegisterControlsArea();
