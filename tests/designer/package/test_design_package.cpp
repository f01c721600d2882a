// A design package for the designer's tests: a palette page with a
// non-visual gadget and a label of its own, property editors for the
// gadget and a component editor with two verbs. It is loaded with dlopen
// and uses the platform of the program that loads it.

#include "platform/controls/forms.h"
#include "platform/controls/label.h"
#include "platform/designer/component_editor.h"
#include "platform/designer/form_designer.h"
#include "platform/designer/palette.h"
#include "platform/designer/property_editor_registry.h"
#include "platform/designer/standard_editors.h"
#include "platform/graphics/bitmap.h"
#include "platform/rtl/component.h"

namespace {

class TTestGadget : public TComponent {
  DECLARE_CLASS(TTestGadget, TComponent)

 public:
  using TComponent::TComponent;
  static void Publish(TClassBuilder<TTestGadget>& c) {
    c.Property("Caption", &TTestGadget::FCaption, &TTestGadget::SetCaption);
    c.Property("Target", &TTestGadget::FTarget, &TTestGadget::FTarget);
  }
  void SetCaption(const String& Value) { FCaption = Value; }
  String FCaption;
  TComponent* FTarget = nullptr;
};
REGISTER_CLASS(TTestGadget)

class TTestLabel : public TLabel {
  DECLARE_CLASS(TTestLabel, TLabel)

 public:
  using TLabel::TLabel;
};
REGISTER_CLASS(TTestLabel)

// The gadget's caption comes from a "dialog" that answers at once.
class TGadgetCaptionProperty : public TStringProperty {
  DECLARE_PROPERTY_EDITOR(TGadgetCaptionProperty, TStringProperty)
 public:
  TPropertyAttributes GetAttributes() override { return {paDialog}; }
  void Edit() override { SetStrValue("Edited by dialog"); }
};

// The gadget's target: only the form's labels.
class TGadgetTargetProperty : public TComponentProperty {
  DECLARE_PROPERTY_EDITOR(TGadgetTargetProperty, TComponentProperty)
 public:
  void GetValues(const TGetStrProc& Proc) override {
    Designer()->GetComponentNames(TLabel::StaticClass(), Proc);
  }
};

class TGadgetEditor : public TComponentEditor {
  DECLARE_COMPONENT_EDITOR(TGadgetEditor, TComponentEditor)
 public:
  int GetVerbCount() override { return 2; }
  String GetVerb(int Index) override {
    switch (Index) {
      case 0:
        return "Reset Caption";
      case 1:
        return "Say Hello";
      default:
        return {};
    }
  }
  void ExecuteVerb(int Index) override {
    auto* gadget = static_cast<TTestGadget*>(Component());
    if (Index == 0) gadget->SetCaption("Reset");
    if (Index == 1) gadget->SetCaption("Hello from " + Designer()->Form()->Name());
    if (Index == 0 || Index == 1) Designer()->Modified();
  }
};

}  // namespace

extern "C" void Register() {
  RegisterComponents("Test Page", {TTestGadget::StaticClass(), TTestLabel::StaticClass()});
  RegisterPropertyEditor(TypeInfo<String>(), TTestGadget::StaticClass(), "Caption",
                         TGadgetCaptionProperty::StaticClass());
  RegisterPropertyEditor(TypeInfo<TComponent*>(), TTestGadget::StaticClass(), "Target",
                         TGadgetTargetProperty::StaticClass());
  RegisterComponentEditor(TTestGadget::StaticClass(), TGadgetEditor::StaticClass());
  TBitmap glyph;
  glyph.SetSize(16, 16);
  glyph.Canvas()->Brush()->SetColor(clRed);
  glyph.Canvas()->FillRect({0, 0, 16, 16});
  RegisterComponentGlyph(TTestGadget::StaticClass(), &glyph);
}
