/*
 * Builds the gallery form in code, from fixed pixel positions and sample data. CreateGalleryForm
 * makes the form and passes one TGalleryBuilder through the Build functions, which create controls
 * owned by the form and place them on it or on a group or bar inside it. The status bar and tool
 * bar come first, because the menu and the button row keep pointers to them in their click
 * handlers. Those handlers hold plain pointers to controls, so the controls must live as long as
 * the form. Some steps find a control again by its name, so names must match between the place
 * that creates and the place that looks up.
 */
#include "tools/gallery/gallery_form.h"

// Sections: placing controls; menus; the three columns of the form; the
// tool bar, button row and status bar; the form.
//
// The form is 812 by 525 client pixels: a tool bar on top, three columns
// 250/260/270 pixels wide with 8-pixel gutters, a row of buttons under a
// separating line, and the status bar.

#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/controls/bevel.h"
#include "platform/controls/bit_btn.h"
#include "platform/controls/button.h"
#include "platform/controls/check_box.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/edit.h"
#include "platform/controls/forms.h"
#include "platform/controls/group_box.h"
#include "platform/controls/header_control.h"
#include "platform/controls/image.h"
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
#include "tools/gallery/gallery_glyphs.h"

namespace {

// A column starts 8 pixels after the one before it ends: 8 + 250 + 8 = 266 and 266 + 260 + 8 =
// 534. Column C ends at 534 + 270 = 804, which leaves 8 pixels to the form's right edge.
constexpr int kColumnA = 8, kColumnB = 266, kColumnC = 534;
// The tool bar's 30 pixels plus a gap of 8; a change to the bar's height has to be carried over
// here.
constexpr int kTop = 38;  // under the tool bar
// The columns end at 456, the separating line is at 464 and the buttons take 472 to 497, which
// leaves 8 pixels above the 20-pixel status bar at 505.
constexpr int kButtonRowTop = 472;

// ---- Placing controls --------------------------------------------------------------------

class TGalleryBuilder {
 public:
  // The builder does not own the form. It lives on the stack of CreateGalleryForm, so an event
  // handler must capture the form or a control, not the builder.
  explicit TGalleryBuilder(TForm* Form) : FForm(Form) {}

  // The form is the owner whatever the parent is, so FindComponent on the form also finds controls
  // nested in a group or bar. Left and Top count from the parent's client area, not from the
  // form's.
  template <class T>
  T* Place(TWinControl* Parent, const char* Name, int Left, int Top, int Width, int Height) {
    auto* control = new T(FForm);
    control->SetName(Name);
    control->SetParent(Parent);
    control->SetBounds(Left, Top, Width, Height);
    return control;
  }
  // An auto-sized label; with FocusControl its accelerator focuses that control.
  TLabel* Caption(TWinControl* Parent, const char* Name, const String& Text, int Left, int Top,
                  TWinControl* FocusControl = nullptr) {
    // The size is just a starting value; the auto-sized label takes its real size from the caption
    // set next.
    auto* label = Place<TLabel>(Parent, Name, Left, Top, 65, 17);
    label->SetCaption(Text);
    label->SetFocusControl(FocusControl);
    return label;
  }
  TMenuItem* MenuItem(TMenuItem* Parent, const char* Name, const String& Caption,
                      TShortCut ShortCut = 0) {
    auto* item = new TMenuItem(FForm);
    // Separators come with a null name and stay unnamed, so they cannot clash with each other.
    if (Name && *Name) item->SetName(Name);
    item->SetCaption(Caption);
    item->SetShortCut(ShortCut);
    // The form owns the item, while Parent decides where it appears: items show in the order they
    // are added.
    Parent->Add(item);
    return item;
  }
  // A caption of a single "-" is what makes a menu item a separating line.
  TMenuItem* Separator(TMenuItem* Parent) { return MenuItem(Parent, nullptr, "-"); }

  TForm* Form() const { return FForm; }

 private:
  TForm* FForm;
};

// ---- Menus --------------------------------------------------------------------------------

void BuildMainMenu(TGalleryBuilder& b, TStatusBar* StatusBar, TPanel* ToolBar) {
  // Both bars must exist before this runs, because the View items keep pointers to them.
  auto* menu = new TMainMenu(b.Form());
  menu->SetName("MainMenu");
  TMenuItem* root = menu->Items();

  TMenuItem* file = b.MenuItem(root, "FileMenu", "&File");
  b.MenuItem(file, "FileNew", "&New", scCtrl | 'N');
  b.MenuItem(file, "FileOpen", "&Open...", scCtrl | 'O');
  b.MenuItem(file, "FileSave", "&Save", scCtrl | 'S');
  b.MenuItem(file, "FileSaveAs", "Save &As...");
  b.Separator(file);
  b.MenuItem(file, "FilePrint", "&Print...", scCtrl | 'P')->SetEnabled(false);
  b.Separator(file);
  TMenuItem* exit = b.MenuItem(file, "FileExit", "E&xit");
  TForm* form = b.Form();
  // Captures the form itself, as the builder is gone by the time the item is clicked.
  exit->OnClick = [form](TObject*) { form->Close(); };

  TMenuItem* edit = b.MenuItem(root, "EditMenu", "&Edit");
  b.MenuItem(edit, "EditUndo", "&Undo", scCtrl | 'Z');
  b.Separator(edit);
  b.MenuItem(edit, "EditCut", "Cu&t", scCtrl | 'X');
  b.MenuItem(edit, "EditCopy", "&Copy", scCtrl | 'C');
  b.MenuItem(edit, "EditPaste", "&Paste", scCtrl | 'V');
  b.Separator(edit);
  b.MenuItem(edit, "EditSelectAll", "Select &All", scCtrl | 'A');

  TMenuItem* view = b.MenuItem(root, "ViewMenu", "&View");
  // Check marks that show and hide the bars.
  auto toggle = [](TMenuItem* Item, TControl* Bar) {
    Item->SetChecked(true);
    // The mark is flipped first and the bar then follows the mark, so the two stay in step as long
    // as nothing else hides or shows the bar. The mark starts checked because the bars start
    // visible.
    Item->OnClick = [Item, Bar](TObject*) {
      Item->SetChecked(!Item->Checked());
      Bar->SetVisible(Item->Checked());
    };
  };
  toggle(b.MenuItem(view, "ViewToolBar", "&Tool Bar"), ToolBar);
  toggle(b.MenuItem(view, "ViewStatusBar", "&Status Bar"), StatusBar);
  b.Separator(view);
  // One of four ways to show the files, as radio items.
  TMenuItem* details = nullptr;
  for (auto [name, caption] :
       {std::pair{"ViewLargeIcons", "Lar&ge Icons"}, std::pair{"ViewSmallIcons", "S&mall Icons"},
        std::pair{"ViewList", "&List"}, std::pair{"ViewDetails", "&Details"}}) {
    TMenuItem* item = b.MenuItem(view, name, caption);
    item->SetRadioItem(true);
    // A shared group index makes the four items exclusive: checking one clears the others, so the
    // handler has to check no more than its own item.
    item->SetGroupIndex(1);
    item->OnClick = [item](TObject*) { item->SetChecked(true); };
    // Overwritten on each pass, so after the loop it holds the last item, ViewDetails. Another
    // item added at the end of the list would get the initial mark instead.
    details = item;
  }
  // Matches the file list, which BuildColumnC sets to vsReport.
  details->SetChecked(true);
  b.Separator(view);
  TMenuItem* arrange = b.MenuItem(view, "ViewArrange", "Arrange &Icons");
  b.MenuItem(arrange, "ArrangeByName", "by &Name");
  b.MenuItem(arrange, "ArrangeByType", "by &Type");
  b.MenuItem(arrange, "ArrangeBySize", "by Si&ze");
  b.MenuItem(arrange, "ArrangeByDate", "by &Date");
  b.MenuItem(view, "ViewFullScreen", "&Full Screen")->SetEnabled(false);
  b.MenuItem(view, "ViewRefresh", "&Refresh");

  TMenuItem* help = b.MenuItem(root, "HelpMenu", "&Help");
  b.MenuItem(help, "HelpContents", "&Contents");
  b.MenuItem(help, "HelpSearch", "&Search for Help On...");
  b.Separator(help);
  b.MenuItem(help, "HelpAbout", "&About Control Gallery...");

  b.Form()->SetMenu(menu);
}

// Made before column C, which attaches the returned menu to the file list; the form owns it.
TPopupMenu* BuildFilePopup(TGalleryBuilder& b) {
  auto* popup = new TPopupMenu(b.Form());
  popup->SetName("FilePopup");
  TMenuItem* root = popup->Items();
  // The default item is drawn in bold, marking what a double-click would stand for.
  b.MenuItem(root, "PopupOpen", "&Open")->SetDefault(true);
  b.MenuItem(root, "PopupRename", "Re&name");
  b.Separator(root);
  b.MenuItem(root, "PopupDelete", "&Delete");
  b.Separator(root);
  b.MenuItem(root, "PopupProperties", "P&roperties");
  return popup;
}

// ---- Column A: details, contact, paper, about ---------------------------------------------------

struct TSwatch {
  const char* Name;
  TColor Color;
};
// The position in this table is also the item index in ColourCombo: BuildColumnA adds the names in
// this order and DrawSwatchItem looks the colour up by index. Sorting or inserting items in the
// combo alone would pair names with wrong colours.
constexpr TSwatch kSwatches[] = {
    {"Black", clBlack},   {"Maroon", clMaroon},   {"Green", clGreen}, {"Olive", clOlive},
    {"Navy", clNavy},     {"Purple", clPurple},   {"Teal", clTeal},   {"Gray", clGray},
    {"Silver", clSilver}, {"Red", clRed},         {"Lime", clLime},   {"Yellow", clYellow},
    {"Blue", clBlue},     {"Fuchsia", clFuchsia}, {"Aqua", clAqua},   {"White", clWhite}};

// Draws one row of ColourCombo: a colour sample and then the name. Index goes straight into
// kSwatches, so it must be from 0 to 15.
void DrawSwatchItem(TComboBox* Combo, int Index, TRect Item, TOwnerDrawState State) {
  TCanvas* canvas = Combo->Canvas();
  // Fills the row with the brush as the combo hands it over; this has to come before the brush
  // takes the sample's colour.
  canvas->FillRect(Item);
  // The sample is 22 pixels wide and 4 lower than the row: a 15-pixel row gives a box 11 pixels
  // high.
  TRect swatch = Rect(Item.left + 3, Item.top + 2, Item.left + 25, Item.bottom - 2);
  canvas->Brush()->SetColor(kSwatches[Index].Color);
  canvas->Pen()->SetColor(clBlack);
  canvas->Rectangle(swatch);
  // Without the clear style the text would be painted on a background in the sample's colour.
  canvas->Brush()->SetStyle(bsClear);
  // Centres by the height of a fixed string, so the names line up alike in every row. A 13-pixel
  // text in a 15-pixel row starts (15 - 13) / 2 = 1 pixel down.
  int textTop = Item.top + (Item.Height() - canvas->TextHeight("Wg")) / 2;
  canvas->TextOut(swatch.right + 5, textTop, Combo->Items()->Strings(Index));
}

void BuildColumnA(TGalleryBuilder& b) {
  TForm* form = b.Form();
  auto* details = b.Place<TGroupBox>(form, "DetailsGroup", kColumnA, kTop, 250, 184);
  details->SetCaption("Personal details");
  // Coordinates inside the group box: a field ends at 84 + 156 = 240, leaving the same 10 pixels
  // on the right as the labels have on the left. Rows are 27 pixels apart, and a label sits 3
  // pixels below the top of its field to line up with the text.
  constexpr int labelLeft = 10, fieldLeft = 84, fieldWidth = 156;

  auto* name = b.Place<TEdit>(details, "NameEdit", fieldLeft, 20, fieldWidth, 21);
  name->SetTextProp("Anna Kowalska");
  // The label is made after its field, because Caption needs the control that the accelerator
  // Alt+N should focus.
  b.Caption(details, "NameLabel", "&Name:", labelLeft, 23, name);

  auto* country =
      b.Place<TComboBox>(details, GalleryDropDownComboName, fieldLeft, 47, fieldWidth, 21);
  for (const char* c : {"Australia", "Canada", "France", "Germany", "Greece", "Ireland", "Poland",
                        "Russia", "United Kingdom", "United States"})
    country->Items()->Add(c);
  // Ten countries with eight shown at once, so the open list has to scroll.
  country->SetDropDownCount(8);
  // Indexes count from 0, so 8 is "United Kingdom". The items must be added before one is
  // selected.
  country->SetItemIndex(8);
  b.Caption(details, "CountryLabel", "&Country:", labelLeft, 50, country);

  auto* role = b.Place<TComboBox>(details, "RoleCombo", fieldLeft, 74, fieldWidth, 21);
  // This style allows a choice from the list but no typing, so the text is one of the five roles.
  role->SetStyle(csDropDownList);
  for (const char* r : {"Analyst", "Designer", "Developer", "Manager", "Tester"})
    role->Items()->Add(r);
  role->SetItemIndex(2);
  b.Caption(details, "RoleLabel", "&Role:", labelLeft, 77, role);

  auto* colour = b.Place<TComboBox>(details, "ColourCombo", fieldLeft, 101, fieldWidth, 22);
  // Owner drawing with a fixed row height: the combo leaves its rows to OnDrawItem, and
  // SetItemHeight holds for all of them.
  colour->SetStyle(csOwnerDrawFixed);
  colour->SetItemHeight(15);
  for (const TSwatch& s : kSwatches) colour->Items()->Add(s.Name);
  // Index 4 in kSwatches is Navy.
  colour->SetItemIndex(4);
  // The parameter Rect hides the function of the same name inside this lambda; DrawSwatchItem,
  // which calls that function, is outside its reach.
  colour->OnDrawItem = [colour](TWinControl*, int Index, TRect Rect, TOwnerDrawState State) {
    DrawSwatchItem(colour, Index, Rect, State);
  };
  b.Caption(details, "ColourLabel", "Colo&ur:", labelLeft, 104, colour);

  auto* newsletter = b.Place<TCheckBox>(details, "NewsletterCheck", labelLeft, 132, 230, 17);
  newsletter->SetCaption("Subscribe to ne&wsletter");
  newsletter->SetChecked(true);
  auto* statistics = b.Place<TCheckBox>(details, "StatisticsCheck", labelLeft, 154, 230, 17);
  statistics->SetCaption("Share usage &statistics");
  // Allows the third, grayed state, which is then set as the starting one.
  statistics->SetAllowGrayed(true);
  statistics->SetState(cbGrayed);

  // Two groups share the column's width: 121 + 8 + 121 = 250, so the paper group starts 129 pixels
  // to the right of this one.
  auto* contact = b.Place<TGroupBox>(form, "ContactGroup", kColumnA, 228, 121, 88);
  contact->SetCaption("Contact by");
  int top = 20;
  for (auto [name, caption] :
       {std::pair{"MailRadio", "E-&mail"}, std::pair{"PhoneRadio", "&Telephone"},
        std::pair{"PostRadio", "&Post"}}) {
    auto* radio = b.Place<TRadioButton>(contact, name, 10, top, 100, 17);
    radio->SetCaption(caption);
    // True for the first button alone, as the tops run 20, 42, 64. If the starting top changes,
    // this comparison must change with it, or no button starts checked.
    radio->SetChecked(top == 20);
    top += 22;
  }

  auto* paper = b.Place<TRadioGroup>(form, "PaperGroup", kColumnA + 129, 228, 121, 88);
  paper->SetCaption("Paper si&ze");
  // Four items in two columns make two rows, which fit the same 88 pixels as the three radio
  // buttons beside them.
  paper->SetColumns(2);
  for (const char* p : {"A4", "A5", "Letter", "Legal"}) paper->Items()->Add(p);
  paper->SetItemIndex(0);

  // An about box: the icon and a few words, framed.
  b.Place<TBevel>(form, "AboutBevel", kColumnA, 324, 250, 132)->SetShape(bsFrame);
  // The bevel is a frame and not a container: the icon and the labels are children of the form, in
  // form coordinates, so moving the bevel does not move them.
  auto* icon = b.Place<TImage>(form, "AppIcon", kColumnA + 12, 336, 32, 32);
  icon->Picture()->Icon()->SetImage(GalleryIcon());
  TLabel* title = b.Caption(form, "TitleLabel", "Control Gallery", kColumnA + 56, 338);
  // The label's own font object is changed in place, so the other labels keep theirs.
  TFont* bold = title->Font();
  bold->SetStyle(TFontStyles{fsBold});
  bold->SetSize(10);
  // Wrapping measures the text against the width the label has when it is switched on.
  auto* blurb = b.Place<TLabel>(form, "AboutLabel", kColumnA + 56, 360, 182, 17);
  blurb->SetCaption(
      "Every control of the platform on one form, drawn by the shared look painter. Right-click "
      "the file list for its menu.");
  // Setting the caption has stretched the auto-sized label to one long line, so the width goes
  // back to 182 before wrapping is switched on.
  blurb->SetWidth(182);
  blurb->SetWordWrap(true);
  auto* version = b.Place<TLabel>(form, "VersionLabel", kColumnA + 56, 432, 182, 17);
  // With auto-sizing the label would shrink to its text and leave no room to align in; fixed at
  // 182 pixels, the text ends at the column's inner right edge.
  version->SetAutoSize(false);
  version->SetAlignment(taRightJustify);
  version->SetCaption("Version 1.0");
}

// ---- Column B: font, notes, tasks, alignment ----------------------------------------------------

std::vector<String> TabFields(const String& Text) {
  // Splits at tabs and keeps empty fields, so n tabs give n + 1 fields: "Review the
  // dialogs\tPiotr\t19 May" gives three, and an empty text gives one empty field.
  std::vector<String> fields;
  size_t start = 0;
  for (size_t tab; (tab = Text.find('\t', start)) != String::npos; start = tab + 1)
    fields.push_back(Text.substr(start, tab - start));
  // The rest after the last tab, or the whole text when there is none, which the loop does not
  // add.
  fields.push_back(Text.substr(start));
  return fields;
}

void BuildColumnB(TGalleryBuilder& b) {
  TForm* form = b.Form();
  auto* family = b.Place<TComboBox>(form, "FontCombo", kColumnB, 56, 150, 122);
  family->SetStyle(csSimple);
  // Place set the height while the combo still had its default style. A csSimple combo keeps its
  // list open under the edit field, so here 122 covers both parts.
  family->SetHeight(122);
  for (const char* f : {"Arial", "Courier New", "MS Sans Serif", "Symbol", "Times New Roman",
                        "Verdana", "Wingdings"})
    family->Items()->Add(f);
  // Index 2 is "MS Sans Serif"; in the size list below, index 2 is "10".
  family->SetItemIndex(2);
  b.Caption(form, "FontLabel", "Font famil&y:", kColumnB, 40, family);

  // Starts 8 pixels after the 150-pixel font combo and ends with the column: 158 + 102 = 260.
  auto* size = b.Place<TListBox>(form, "SizeList", kColumnB + 158, 56, 102, 122);
  for (const char* s : {"8", "9", "10", "11", "12", "14", "16", "18", "20", "24", "28"})
    size->Items()->Add(s);
  size->SetItemIndex(2);
  b.Caption(form, "SizeLabel", "S&ize:", kColumnB + 158, 40, size);

  auto* notes = b.Place<TMemo>(form, "NotesMemo", kColumnB, 202, 260, 86);
  // Long lines wrap at the memo's width, so a vertical scroll bar is enough.
  notes->SetWordWrap(true);
  notes->SetScrollBars(ssVertical);
  notes->SetTextProp(
      "Met at the spring conference in Leeds.\r\n"
      "Prefers e-mail; usually replies within a day.\r\n"
      "Follow up in May about the translation tables and the new forms.\r\n"
      "Send the printed catalogue.");
  b.Caption(form, "NotesLabel", "N&otes:", kColumnB, 186, notes);

  // A header over an owner-drawn list: each item's fields sit under their sections.
  auto* header = b.Place<THeaderControl>(form, "TaskHeader", kColumnB, 312, 260, 18);
  // A header control docks to the top of its parent unless told otherwise.
  header->SetAlign(alNone);
  // Getting a parent in Place had already docked the header to the top, so its position and size
  // are given again once the docking is off.
  header->SetBounds(kColumnB, 312, 260, 18);
  // The section widths add up to the list's width: 138 + 62 + 60 = 260. The order of the sections
  // must match the order of the tab-separated fields in the task texts.
  for (auto [text, width] :
       {std::pair{"Task", 138}, std::pair{"Owner", 62}, std::pair{"Due", 60}}) {
    THeaderSection* section = header->Sections()->Add();
    section->SetText(text);
    section->SetWidth(width);
  }
  auto* tasks = b.Place<TListBox>(form, "TaskList", kColumnB, 330, 260, 70);
  // The list touches the header above it, as 312 + 18 = 330. Four rows of 16 pixels need 64 of its
  // 70, so no scrolling is needed.
  tasks->SetStyle(lbOwnerDrawFixed);
  tasks->SetItemHeight(16);
  for (const char* t : {"Translate the menus\tAnna\t12 May", "Review the dialogs\tPiotr\t19 May",
                        "Print the catalogue\tMary\t2 June", "Send the invoices\tAnna\t9 June"})
    tasks->Items()->Add(t);
  tasks->SetItemIndex(1);
  // Reads the section positions at every paint instead of storing them, so the columns follow the
  // header whenever the list is next drawn. Header and list are captured as pointers and must live
  // equally long.
  tasks->OnDrawItem = [tasks, header](TWinControl*, int Index, TRect Item, TOwnerDrawState) {
    TCanvas* canvas = tasks->Canvas();
    // Clears the whole row first, as the cells below leave gaps between them.
    canvas->FillRect(Item);
    std::vector<String> fields = TabFields(tasks->Items()->Strings(Index));
    int textTop = Item.top + (Item.Height() - canvas->TextHeight("Wg")) / 2;
    // Stops at the shorter of the two counts: a task with too few fields leaves the last cells
    // blank, and surplus fields are not drawn.
    for (int i = 0; i < header->Sections()->Count() && i < static_cast<int>(fields.size()); ++i) {
      THeaderSection* section = header->Sections()->Items(i);
      // Insets the text 4 pixels on the left and 2 on the right. The Owner section spans 138 to
      // 200, so its cell spans 142 to 198 from the row's left edge; TextRect clips there, keeping
      // long text out of the next column.
      TRect cell = Rect(Item.left + section->Left() + 4, Item.top, Item.left + section->Right() - 2,
                        Item.bottom);
      canvas->TextRect(cell, cell.left, textTop, fields[static_cast<size_t>(i)]);
    }
  };
  b.Caption(form, "TaskLabel", "Tas&ks:", kColumnB, 296, tasks);

  // The three alignments of a label, inside a lowered box.
  b.Place<TBevel>(form, "AlignmentBevel", kColumnB, 408, 260, 48);
  const std::pair<const char*, TAlignment> alignments[] = {
      {"Left", taLeftJustify}, {"Centred", taCenter}, {"Right", taRightJustify}};
  int left = kColumnB + 8;
  for (auto [caption, alignment] : alignments) {
    // Kept in a variable so that the pointer from c_str() stays valid during Place; the first name
    // is "LeftAlignedLabel".
    String name = String(caption) + "AlignedLabel";
    auto* label = b.Place<TLabel>(form, name.c_str(), left, 424, 80, 17);
    // Alignment shows only in a label wider than its text, so the 80-pixel width must be kept.
    label->SetAutoSize(false);
    label->SetAlignment(alignment);
    label->SetCaption(caption);
    // 80 pixels of label and a gap of 4: the labels start at 274, 358 and 442.
    left += 84;
  }
}

// ---- Column C: files, order, departments --------------------------------------------------------

void BuildColumnC(TGalleryBuilder& b, TPopupMenu* FilePopup) {
  TForm* form = b.Form();
  auto* files = b.Place<TListView>(form, "FileList", kColumnC, 56, 270, 102);
  files->SetViewStyle(vsReport);
  // The widths add up to 118 + 56 + 92 = 266, which leaves 4 of the list's 270 pixels for its
  // border.
  for (auto [caption, width, alignment] :
       {std::tuple{"Name", 118, taLeftJustify}, std::tuple{"Size", 56, taRightJustify},
        std::tuple{"Type", 92, taLeftJustify}}) {
    TListColumn* column = files->Columns()->Add();
    column->SetCaption(caption);
    column->SetWidth(width);
    column->SetAlignment(alignment);
  }
  const char* rows[][3] = {{"Annual report.doc", "48 KB", "Document"},
                           {"Budget 1998.xls", "23 KB", "Worksheet"},
                           {"Company logo.bmp", "12 KB", "Bitmap Image"},
                           {"Readme.txt", "2 KB", "Text Document"},
                           {"Setup.exe", "356 KB", "Application"}};
  for (auto& row : rows) {
    TListItem* item = files->Items()->Add();
    // The caption fills the first column and the sub-items fill the next ones in the order added,
    // so the fields of a row must follow the column order.
    item->SetCaption(row[0]);
    item->SubItems()->Add(row[1]);
    item->SubItems()->Add(row[2]);
  }
  // Selects the second row, "Budget 1998.xls"; the rows must exist by now.
  files->SetSelected(files->Items()->Item(1));
  files->SetPopupMenu(FilePopup);
  b.Caption(form, "FileLabel", "Fi&les:", kColumnC, 40, files);

  auto* order = b.Place<TStringGrid>(form, "OrderGrid", kColumnC, 166, 270, 106);
  // The grid gets its size before its cells are filled. Scroll bars can be left out because
  // everything fits: the columns take 108 + 38 + 54 + 58 = 258 of 270 pixels and the rows 5 * 19 =
  // 95 of 106.
  order->SetColCount(4);
  order->SetRowCount(5);
  order->SetFixedCols(0);
  order->SetFixedRows(1);
  order->SetDefaultRowHeight(19);
  order->SetScrollBars(ssNone);
  const int widths[] = {108, 38, 54, 58};
  for (int c = 0; c < 4; ++c) order->SetColWidths(c, widths[c]);
  const char* cells[][4] = {{"Item", "Qty", "Price", "Total"},
                            {"Paper, A4 ream", "4", "4.50", "18.00"},
                            {"Ink cartridge", "2", "21.90", "43.80"},
                            {"Stapler", "1", "7.25", "7.25"},
                            {"Envelopes (50)", "3", "3.10", "9.30"}};
  // The table is indexed by row first and SetCells takes the column first, hence the swapped
  // order: cells[1][0], "Paper, A4 ream", goes to column 0, row 1. The limits 5 and 4 must match
  // both the table and the grid's counts.
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 4; ++c) order->SetCells(c, r, cells[r][c]);

  auto* outline = b.Place<TOutline>(form, "DepartmentOutline", kColumnC, 280, 270, 155);
  // Add and AddChild return the new item's index, which serves as the parent for later calls. The
  // items are added in the order they are displayed, so none is inserted ahead of an item whose
  // index is still needed.
  int company = outline->Add(0, "Harbour Street Books");
  int sales = outline->AddChild(company, "Sales");
  outline->AddChild(sales, "North region");
  outline->AddChild(sales, "South region");
  int research = outline->AddChild(company, "Research");
  outline->AddChild(research, "Language tools");
  outline->AddChild(research, "Graphics");
  outline->AddChild(company, "Administration");
  // Expanded before the selection, so the selected branch is not hidden inside a closed parent.
  outline->FullExpand();
  outline->SetSelectedItem(research);

  // The tabs hang directly under the outline, as 280 + 155 = 435, and end at 456 with the other
  // columns.
  auto* tabs = b.Place<TTabSet>(form, "OutlineTabs", kColumnC, 435, 270, 21);
  for (const char* t : {"Departments", "People", "Projects"}) tabs->Tabs()->Add(t);
  tabs->SetTabIndex(0);
}

// ---- Tool bar, button row, status bar -----------------------------------------------------------

TPanel* BuildToolBar(TGalleryBuilder& b) {
  auto* bar = b.Place<TPanel>(b.Form(), "ToolBar", 0, 0, 812, 30);
  // Docked to the top, the bar takes its width from the form; the height of 30 is what counts.
  bar->SetAlign(alTop);
  bar->SetCaption("");
  // Group 0 is a plain push button. Buttons with the same non-zero group release one another, so
  // an independent toggle needs a number of its own.
  struct TTool {
    const char* Name;
    TGalleryGlyph Glyph;
    int Group;
    int Gap;  // space before the button
  };
  const TTool tools[] = {
      {"NewButton", TGalleryGlyph::NewFile, 0, 6},
      {"OpenButton", TGalleryGlyph::OpenFolder, 0, 0},
      {"SaveButton", TGalleryGlyph::SaveDisk, 0, 0},
      {"BoldButton", TGalleryGlyph::Bold, 1, 8},
      {"ItalicButton", TGalleryGlyph::Italic, 2, 0},
      {"UnderlineButton", TGalleryGlyph::Underline, 3, 0},
      {"LeftButton", TGalleryGlyph::AlignLeft, 4, 8},
      {"CentreButton", TGalleryGlyph::AlignCentre, 4, 0},
      {"RightButton", TGalleryGlyph::AlignRight, 4, 0},
  };
  // Runs along the bar: a gap goes before a button and 23 pixels for the button itself after it.
  // The first three start at 6, 29 and 52, the next three at 83, 106 and 129, and the last three
  // at 160, 183 and 206.
  int left = 0;
  for (const TTool& tool : tools) {
    left += tool.Gap;
    auto* button = b.Place<TSpeedButton>(bar, tool.Name, left, 4, 23, 22);
    button->Glyph()->SetImage(GalleryGlyph(tool.Glyph));
    // Bold, italic and underline each stay down on their own; the
    // alignments are one group of which one is always down.
    if (tool.Group != 0) {
      button->SetGroupIndex(tool.Group);
      // Groups 1 to 3 may have no button down; group 4 may not. The test goes by number, so a new
      // toggle numbered 5 would not be able to come up again.
      button->SetAllowAllUp(tool.Group < 4);
    }
    left += 23;
  }
  // The buttons are pressed after their groups are set, since a speed button stays down only as a
  // member of a group. The lookup result is used unchecked, so these names must match the table
  // above.
  static_cast<TSpeedButton*>(b.Form()->FindComponent("BoldButton"))->SetDown(true);
  static_cast<TSpeedButton*>(b.Form()->FindComponent("LeftButton"))->SetDown(true);
  return bar;
}

TStatusBar* BuildStatusBar(TGalleryBuilder& b) {
  auto* status = b.Place<TStatusBar>(b.Form(), "StatusBar", 0, 0, 812, 20);
  status->SetAlign(alBottom);
  // The panel order matters: the Apply and Discard handlers write to panel 0, "Ready" at the
  // start. The file count and size are fixed text that agrees with the file list, 48 + 23 + 12 + 2
  // + 356 = 441, and must be changed along with it.
  for (auto [text, width] : {std::pair{"Ready", 436}, std::pair{"5 files, 441 KB", 150},
                             std::pair{"Modified", 90}, std::pair{"NUM", 60}}) {
    TStatusPanel* panel = status->Panels()->Add();
    panel->SetText(text);
    panel->SetWidth(width);
  }
  return status;
}

void BuildButtonRow(TGalleryBuilder& b, TStatusBar* StatusBar) {
  TForm* form = b.Form();
  b.Place<TBevel>(form, "ButtonRowLine", kColumnA, kButtonRowTop - 8, 796, 2)->SetShape(bsTopLine);
  // Enter applies and Esc discards without closing; OK and Cancel close.
  auto* apply = b.Place<TButton>(form, "ApplyButton", kColumnA, kButtonRowTop, 75, 25);
  apply->SetCaption("&Apply");
  apply->SetDefault(true);
  // Keeps a pointer to the status bar and replaces the text of its first panel; the form stays
  // open.
  apply->OnClick = [StatusBar](TObject*) {
    StatusBar->Panels()->Items(0)->SetText("Settings applied");
  };
  auto* discard = b.Place<TButton>(form, "DiscardButton", kColumnA + 83, kButtonRowTop, 75, 25);
  discard->SetCaption("&Discard");
  discard->SetCancel(true);
  discard->OnClick = [StatusBar](TObject*) {
    StatusBar->Panels()->Items(0)->SetText("Changes discarded");
  };

  const std::pair<const char*, TBitBtnKind> kinds[] = {
      {"OkButton", bkOK}, {"CancelButton", bkCancel}, {"HelpButton", bkHelp}};
  // Aligns the three buttons to the right: 812 less the margin, three widths and two gaps is 563.
  // They start at 563, 646 and 729, and the last ends at 804, level with column C.
  int left = 812 - 8 - 3 * 75 - 2 * 8;
  for (auto [name, kind] : kinds) {
    auto* button = b.Place<TBitBtn>(form, name, left, kButtonRowTop, 75, 25);
    // The kind brings the button's caption and glyph and also its Default or Cancel setting, so
    // anything that should differ has to be set after this call.
    button->SetKind(kind);
    left += 83;
  }
  // The Apply and Discard buttons answer Enter and Esc.
  auto* ok = static_cast<TBitBtn*>(form->FindComponent("OkButton"));
  // Undoes the Default that bkOK brought, which would compete with Apply for the Enter key.
  ok->SetDefault(false);
  ok->OnClick = [form](TObject*) { form->Close(); };
  auto* cancel = static_cast<TBitBtn*>(form->FindComponent("CancelButton"));
  // In the same way gives Esc back to Discard, as bkCancel had claimed it.
  cancel->SetCancel(false);
  cancel->OnClick = [form](TObject*) { form->Close(); };
}

}  // namespace

// ---- The form -----------------------------------------------------------------------------------

TForm* CreateGalleryForm(TComponent* Owner) {
  TForm* form = TCustomForm::Create<TForm>(Owner);
  form->SetName("GalleryForm");
  form->SetCaption("Control Gallery");
  form->SetPosition(poScreenCenter);
  form->SetBounds(0, 0, 812, 525);
  TGalleryBuilder b(form);
  // The bars are made first for the functions that take them: the menu toggles both, and the
  // button row writes to the status bar.
  TStatusBar* status = BuildStatusBar(b);
  TPanel* toolBar = BuildToolBar(b);
  BuildMainMenu(b, status, toolBar);
  BuildColumnA(b);
  BuildColumnB(b);
  BuildColumnC(b, BuildFilePopup(b));
  BuildButtonRow(b, status);
  // The frame and the menu bar take their part of the window only once it exists.
  form->HandleNeeded();
  // SetBounds gave 812 by 525 to the whole window, frame and menu included. Now the client area
  // gets that size, which the fixed positions are worked out for, and the docked bars move to its
  // edges.
  form->SetClientSize(812, 525);
  // Done last, when column A has made the edit field and the window exists to take the focus.
  form->SetActiveControl(static_cast<TWinControl*>(form->FindComponent("NameEdit")));
  return form;
}
