#pragma once
// TTabSet: a row of tabs along the bottom edge of what sits above it (a
// notebook, a grid), in the classic look: the tabs hang from the top edge,
// the selected one in front and open to the page above. Clicking a tab
// selects it. When the tabs do not fit, two arrow buttons at the right end
// scroll them.

#include <memory>

#include "platform/controls/win_control.h"
#include "platform/rtl/string_list.h"

// Fired before TabIndex changes; setting AllowChange to false keeps the old tab.
DECLARE_EVENT(TTabChangeEvent, void(TObject* Sender, int NewTab, bool& AllowChange));

class TTabSet : public TCustomControl {
  DECLARE_CLASS(TTabSet, TCustomControl)

 public:
  explicit TTabSet(TComponent* AOwner);
  ~TTabSet() override;
  static void Publish(TClassBuilder<TTabSet>& c);

  // Owned by the tab set; SetTabs copies. Tabs.Objects are free for the program.
  TStrings* Tabs() const { return FTabs; }
  void SetTabs(TStrings* Value);
  // The selected tab, -1 for none. A change, by a click or by the program,
  // asks OnChange first and fires OnClick after; an index outside the tabs
  // is ignored.
  int TabIndex() const { return FTabIndex; }
  void SetTabIndex(int Value);
  // The first tab shown.
  int FirstIndex() const { return FFirstIndex; }
  void SetFirstIndex(int Value);
  TColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(TColor Value);
  TColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(TColor Value);
  TColor UnselectedColor() const { return FUnselectedColor; }
  void SetUnselectedColor(TColor Value);
  // Pixels before the first tab and after the last.
  int StartMargin() const { return FStartMargin; }
  void SetStartMargin(int Value);
  int EndMargin() const { return FEndMargin; }
  void SetEndMargin(int Value);

  // The tab at a client point, -1 for none; and a shown tab's outline box
  // (empty when it is scrolled out of view).
  int TabAtPos(TPoint Pos);
  TRect TabRect(int Index);

  TTabChangeEvent OnChange;

 protected:
  void Paint() override;
  void WndProc(TMessage& Message) override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void FontChanged() override;
  void Loaded() override;

 private:
  void TabsChanged(TObject* Sender);
  // The tabs shown from FirstIndex, each with its box; false when some do not fit.
  bool Layout(std::vector<TRect>& Boxes);
  TRect ScrollerRect(bool Left);
  int Slant() const;

  TStringList* FTabs;
  int FTabIndex = -1;
  int FFirstIndex = 0;
  TColor FBackgroundColor = clBtnFace;
  TColor FSelectedColor = clBtnFace;
  TColor FUnselectedColor = clWindow;
  int FStartMargin = 5;
  int FEndMargin = 5;
};
