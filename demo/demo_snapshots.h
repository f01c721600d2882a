#pragma once
// The demo without a screen: the form is shown headless, switched to each
// language the way a person does it (focusing that language's memo), and
// rendered to PNG files twice per language, once with the Language menu
// dropped down and once with the File menu.

#include <vector>

#include "platform/rtl/types.h"

class TForm1;

struct TDemoSnapshot {
  String Language;
  // False when the language was current already: nothing switched and
  // OnTranslated did not fire.
  bool Switched = false;
  // What OnTranslated reported.
  bool Successful = false;
  String LanguageMenuPng;
  String FileMenuPng;
};

// English, Polish, Greek, Russian, in that order. The form must be the only
// form shown; Directory is made when missing. Raises what the file
// functions raise when a PNG cannot be written.
std::vector<TDemoSnapshot> TakeDemoSnapshots(TForm1* Form, const String& Directory);

// One line for people: "Russian: switched, Successful=True, <png> <png>".
String DescribeSnapshot(const TDemoSnapshot& Snapshot);
