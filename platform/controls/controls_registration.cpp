/*
 * Touches the class object of each control, form, menu and helper class in one pass, after the
 * graphics classes they build on. The results of the calls are dropped; making the call is what
 * counts. A flag lets the pass run once, and the last step hands the application its help viewer.
 */
#include "platform/controls/controls_registration.h"

#include "platform/controls/application.h"
#include "platform/controls/bevel.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/combo_drop_list.h"
#include "platform/controls/control.h"
#include "platform/controls/edit.h"
#include "platform/controls/forms.h"
#include "platform/controls/group_box.h"
#include "platform/controls/header_control.h"
#include "platform/controls/help_viewer.h"
#include "platform/controls/image.h"
#include "platform/controls/item_list.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/list_view.h"
#include "platform/controls/memo.h"
#include "platform/controls/menus.h"
#include "platform/controls/outline.h"
#include "platform/controls/panel.h"
#include "platform/controls/radio_button.h"
#include "platform/controls/radio_group.h"
#include "platform/controls/speed_button.h"
#include "platform/controls/status_bar.h"
#include "platform/controls/string_grid.h"
#include "platform/controls/tab_set.h"
#include "platform/controls/win_control.h"
#include "platform/graphics/graphics_registration.h"

// Naming each class here also gives the linker a reference to it. An object file in a static
// library is linked only when something refers to it, so a control that just registers itself in
// its own source could be left out. A new control class therefore needs a line here as well as its
// own registration.
void RegisterControlsArea() {
  static bool registered = false;
  if (registered) return;
  // Set before the work starts, so a call that comes back here during registration returns at
  // once.
  registered = true;
  // Graphics comes first, as controls hold fonts, colours and canvases.
  RegisterGraphicsArea();
  TApplication::StaticClass();
  TScreen::StaticClass();
  TBevel::StaticClass();
  TBitBtn::StaticClass();
  TButtonControl::StaticClass();
  TButton::StaticClass();
  TCheckBox::StaticClass();
  TCustomComboBox::StaticClass();
  TComboBox::StaticClass();
  TComboDropList::StaticClass();
  TControl::StaticClass();
  TGraphicControl::StaticClass();
  TCustomEdit::StaticClass();
  TEdit::StaticClass();
  TCustomForm::StaticClass();
  TForm::StaticClass();
  TCustomGroupBox::StaticClass();
  TGroupBox::StaticClass();
  THeaderSection::StaticClass();
  THeaderSections::StaticClass();
  THeaderControl::StaticClass();
  TImage::StaticClass();
  TItemListStrings::StaticClass();
  TCustomLabel::StaticClass();
  TLabel::StaticClass();
  TCustomListBox::StaticClass();
  TListBox::StaticClass();
  TListColumn::StaticClass();
  TListColumns::StaticClass();
  TListItem::StaticClass();
  TListItems::StaticClass();
  TCustomListView::StaticClass();
  TListView::StaticClass();
  TCustomMemo::StaticClass();
  TMemo::StaticClass();
  TMenuItem::StaticClass();
  TMenu::StaticClass();
  TMainMenu::StaticClass();
  TPopupMenu::StaticClass();
  TOutlineNode::StaticClass();
  TCustomOutline::StaticClass();
  TOutline::StaticClass();
  TCustomPanel::StaticClass();
  TPanel::StaticClass();
  TRadioButton::StaticClass();
  TCustomRadioGroup::StaticClass();
  TRadioGroup::StaticClass();
  TSpeedButton::StaticClass();
  TStatusPanel::StaticClass();
  TStatusPanels::StaticClass();
  TStatusBar::StaticClass();
  TCustomGrid::StaticClass();
  TDrawGrid::StaticClass();
  TStringGrid::StaticClass();
  TTabSet::StaticClass();
  TWinControl::StaticClass();
  TCustomControl::StaticClass();
  // Passing the function's address keeps the application free of a direct call to the viewer.
  TApplication::SetHelpViewer(&ShowHelpTopic);
}
