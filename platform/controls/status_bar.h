#pragma once
// TStatusBar: the strip along the bottom of a form that shows texts in
// panels, or one text over its whole width (SimplePanel). The panels are a
// collection (TStatusPanels) whose items publish Text, so a form file stores
// them as "Panels = < item ... end >" and a changed text repaints the bar.

#include "platform/controls/win_control.h"
#include "platform/rtl/collection.h"

class TStatusBar;

DECLARE_ENUM(TStatusPanelBevel, pbNone, pbLowered, pbRaised)
DECLARE_ENUM(TStatusPanelStyle, psText, psOwnerDraw)

class TStatusPanel : public TCollectionItem {
  DECLARE_CLASS(TStatusPanel, TCollectionItem)

 public:
  explicit TStatusPanel(TCollection* Collection);
  static void Publish(TClassBuilder<TStatusPanel>& c);
  void Assign(TPersistent* Source) override;
  String GetDisplayName() const override;

  const String& Text() const { return FText; }
  void SetText(const String& Value);
  // The last panel reaches the right edge whatever its width.
  int Width() const { return FWidth; }
  void SetWidth(int Value);
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TStatusPanelBevel Bevel() const { return FBevel; }
  void SetBevel(TStatusPanelBevel Value);
  TStatusPanelStyle Style() const { return FStyle; }
  void SetStyle(TStatusPanelStyle Value);

 private:
  String FText;
  int FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
  TStatusPanelBevel FBevel = pbLowered;
  TStatusPanelStyle FStyle = psText;
};

class TStatusPanels : public TTypedCollection<TStatusPanel> {
  DECLARE_CLASS(TStatusPanels, TCollection)

 public:
  explicit TStatusPanels(TStatusBar* StatusBar);
  TStatusBar* StatusBar() const { return FStatusBar; }

 protected:
  // A changed panel repaints the bar.
  void Update(TCollectionItem* Item) override;

 private:
  TStatusBar* FStatusBar;
};

DECLARE_EVENT(TDrawPanelEvent, void(TStatusBar* StatusBar, TStatusPanel* Panel, const TRect& Rect));

class TStatusBar : public TCustomControl {
  DECLARE_CLASS(TStatusBar, TCustomControl)

 public:
  explicit TStatusBar(TComponent* AOwner);
  ~TStatusBar() override;
  static void Publish(TClassBuilder<TStatusBar>& c);

  // Owned by the bar; SetPanels copies.
  TStatusPanels* Panels() const { return FPanels; }
  void SetPanels(TStatusPanels* Value) { FPanels->Assign(Value); }
  bool SimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool Value);
  const String& SimpleText() const { return FSimpleText; }
  void SetSimpleText(const String& Value);
  // The grip shows only on a form the user can resize.
  bool SizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool Value);

  // Where panel Index is drawn (its bevel included), in client coordinates.
  TRect PanelRect(int Index);
  // The panel at a client point, or -1.
  int PanelAt(int X, int Y);
  // Whether the grip is shown now, and where.
  bool GripShown();
  TRect GripRect();

  // Draws the panels of style psOwnerDraw inside their bevel.
  TDrawPanelEvent OnDrawPanel;

 protected:
  void WndProc(TMessage& Message) override;
  void TextChanged() override { Invalidate(); }
  void Paint() override;
  virtual void DrawPanel(TStatusPanel* Panel, const TRect& Rect) { OnDrawPanel(this, Panel, Rect); }

 private:
  void DrawPanelText(const String& Text, TRect Rect, TAlignment Alignment);

  TStatusPanels* FPanels;
  bool FSimplePanel = false;
  String FSimpleText;
  bool FSizeGrip = true;
};
