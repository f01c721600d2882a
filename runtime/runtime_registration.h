#pragma once
// Registers the translation component, its combo box and the translated
// common dialogs, with every platform class they build on. A program linked
// with the static runtime calls it when it starts; the shared runtime
// library calls it when loaded; a second call does nothing.

void RegisterPolyverbRuntime();
