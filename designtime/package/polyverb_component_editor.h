#pragma once
// TPolyverbEditor: the verbs of a translation component's context menu in
// the designer: "About ...", "Help Contents" and "Edit Languages". A double
// click keeps the host's default (the first verb).

#include "platform/designer/component_editor.h"
#include "platform/rtl/types.h"

class TPolyverbEditor : public TComponentEditor {
  DECLARE_COMPONENT_EDITOR(TPolyverbEditor, TComponentEditor)
 public:
  int GetVerbCount() override;
  String GetVerb(int Index) override;
  void ExecuteVerb(int Index) override;
};

// The package's help file, POLYVERB.HLP: beside the package when it lies
// there, else the one of the sources it was built from.
String PackageHelpFile();
