#pragma once
// Registers the rtl's classes (persistent objects, components, collections, string lists).
// A program linked with the static libraries calls it when it starts (the
// shared platform library calls it when loaded), so the form reader finds
// these classes by name; a second call does nothing.

void RegisterRtlArea();
