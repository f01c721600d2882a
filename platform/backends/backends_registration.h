#pragma once
// Registers the controls (RegisterControlsArea) and makes the headless
// backend show the windows until InitBackend brings up a screen. A program
// linked with the static libraries calls it when it starts (RunProgram does);
// the shared platform library calls it when loaded; a second call does nothing.

void RegisterBackendsArea();
