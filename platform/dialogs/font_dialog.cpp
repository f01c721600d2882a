/*
 * Lets the user pick a font in a modal dialog. The form fills its lists from the component's font
 * and options, and ReadFont turns the state of the controls back into a font. That one method
 * serves the sample, the Apply button and the final OK, so the three agree. Lists and tables are
 * linked by position: an item's index in a combo box is its index in the table or vector behind
 * it, so their orders must stay in step. OK is checked in the form's Command, while Apply is
 * handled in the component's WndProc.
 */
#include "platform/dialogs/font_dialog.h"

// Sections: choices; the dialog window; TFontDialog.

#include <algorithm>
#include <array>

#include "platform/controls/application.h"
#include "platform/controls/combo_box.h"
#include "platform/dialogs/dialog_form.h"
#include "platform/dialogs/dialog_ids.h"
#include "platform/dialogs/message_box.h"
#include "platform/rtl/conversions.h"
#include "platform/windows/win_api.h"

// ---- Choices -----------------------------------------------------------------------------

namespace {

struct TNamedColor {
  const char* Name;
  TColor Color;
};

constexpr std::array<TNamedColor, 16> FontColors = {{
    {"Black", clBlack},
    {"Maroon", clMaroon},
    {"Green", clGreen},
    {"Olive", clOlive},
    {"Navy", clNavy},
    {"Purple", clPurple},
    {"Teal", clTeal},
    {"Gray", clGray},
    {"Silver", clSilver},
    {"Red", clRed},
    {"Lime", clLime},
    {"Yellow", clYellow},
    {"Blue", clBlue},
    {"Fuchsia", clFuchsia},
    {"Aqua", clAqua},
    {"White", clWhite},
}};

struct TScript {
  const char* Name;
  Byte Charset;
};

// The position here is the item index in the script list. InitDialog falls back to index 1 for a
// character set that is not listed, so the default entry must stay second.
constexpr std::array<TScript, 10> Scripts = {{
    {"Western", ANSI_CHARSET},
    {"Default (UTF-8)", DEFAULT_CHARSET},
    {"Central European", EASTEUROPE_CHARSET},
    {"Cyrillic", RUSSIAN_CHARSET},
    {"Greek", GREEK_CHARSET},
    {"Turkish", TURKISH_CHARSET},
    {"Baltic", BALTIC_CHARSET},
    {"Hebrew", HEBREW_CHARSET},
    {"Arabic", ARABIC_CHARSET},
    {"Symbol", SYMBOL_CHARSET},
}};

// The index is a pair of bits: 1 for italic and 2 for bold. StyleIndex builds it and ReadFont
// takes it apart, so the order cannot change alone.
constexpr std::array<const char*, 4> StyleNames = {"Regular", "Italic", "Bold", "Bold Italic"};
constexpr std::array<int, 16> StandardSizes = {8,  9,  10, 11, 12, 14, 16, 18,
                                               20, 22, 24, 26, 28, 36, 48, 72};

// Bold alone gives 2, "Bold"; bold with italic gives 2 + 1 = 3, "Bold Italic". Strikeout and
// underline do not count, as they have their own check boxes.
int StyleIndex(TFontStyles Style) {
  return (Style.Contains(fsBold) ? 2 : 0) + (Style.Contains(fsItalic) ? 1 : 0);
}

}  // namespace

// ---- The dialog window -----------------------------------------------------------------

class TFontDialogForm : public TDialogForm {
  DECLARE_CLASS(TFontDialogForm, TDialogForm)

 public:
  explicit TFontDialogForm(TFontDialog* Dialog);

  // Writes the choice into Font (which keeps what the dialog does not offer).
  void ReadFont(TFont* Font);

 protected:
  void InitDialog() override;
  void Command(int Id, int Code, HWND Control) override;

 private:
  void DrawColorItem(TWinControl* Control, int Index, TRect Place, TOwnerDrawState State);
  void UpdateSample();
  bool ValidSize(int& Size);
  int ComboIndexOf(TComboBox* Combo, const String& Text);

  TFontDialog* FDialog;
  TComboBox* FFamilies;
  TComboBox* FStyles;
  TComboBox* FSizes;
  TComboBox* FColors;
  TComboBox* FScripts;
  TCheckBox* FStrikeOut;
  TCheckBox* FUnderline;
  TDialogLabel* FSample;
  // Runs parallel to the items of FColors. It can hold one entry more than FontColors, for a
  // colour that is not in the table.
  std::vector<TColor> FColorValues;
};

REGISTER_CLASS(TFontDialogForm)

TFontDialogForm::TFontDialogForm(TFontDialog* Dialog) : TDialogForm(nullptr), FDialog(Dialog) {
  TFontDialogOptions Options = Dialog->Options();
  bool Effects = Options.Contains(fdEffects);
  SetCaption("Font");
  HandleNeeded();
  SetClientSize(432, 304);

  AddLabel(stc1, "&Font:", 8, 8, 150, 13);
  FFamilies = AddComboBox(cmb1, csSimple, 8, 24, 150, 132);
  FStrikeOut = AddCheckBox(chx1, "Stri&keout", 18, 182, 120);
  FUnderline = AddCheckBox(chx2, "&Underline", 18, 202, 120);
  AddLabel(stc4, "&Color:", 18, 224, 120, 13);
  FColors = AddComboBox(cmb4, csOwnerDrawFixed, 18, 239, 130);
  // Room for the 16 named colours and the "Custom" entry that InitDialog may add.
  FColors->SetDropDownCount(17);
  FColors->OnDrawItem = [this](TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State) {
    DrawColorItem(Control, Index, Rect, State);
  };
  AddLabel(stc2, "Font st&yle:", 166, 8, 110, 13);
  FStyles = AddComboBox(cmb2, csSimple, 166, 24, 110, 132);
  FSample = AddLabel(stc5, "AaBbYyZz", 174, 182, 154, 44);
  FSample->SetAlignment(taCenter);
  FSample->SetWordWrap(false);
  FSample->SetShowAccelChar(false);
  AddLabel(stc3, "&Size:", 284, 8, 52, 13);
  FSizes = AddComboBox(cmb3, csSimple, 284, 24, 52, 132);
  // OK gets no modal result here, unlike Cancel: Command checks the input first and sets mrOk
  // itself.
  TButton* Ok = AddButton(IDOK, "OK", 348, 24);
  TButton* Cancel = AddButton(IDCANCEL, "Cancel", 348, 53);
  Cancel->SetModalResult(mrCancel);
  AddButton(psh3, "&Apply", 348, 82)->SetVisible(Options.Contains(fdApplyButton));
  AddButton(pshHelp, "&Help", 348, 111)->SetVisible(Options.Contains(fdShowHelp));
  AddLabel(stc7, "Sc&ript:", 166, 236, 170, 13);
  FScripts = AddComboBox(cmb5, csDropDownList, 166, 251, 170);
  FScripts->SetDropDownCount(10);
  AddLabel(stc6, "", 8, 282, 416, 16);
  AddGroup(grp1, "Effects", 8, 164, 150, 106);
  AddGroup(grp2, "Sample", 166, 164, 170, 68);
  // Hidden effects are still filled in by InitDialog and read by ReadFont, so the font's strikeout
  // and underline pass through unchanged.
  for (int Id : {grp1, chx1, chx2, stc4, cmb4}) ShowItem(Id, Effects);
  SetDefaultButton(Ok);
  SetCancelButton(Cancel);
  SetInitialControl(FFamilies);
}

// Finds a whole item, ignoring case, so "Arial" does not match "Arial Black". The start of -1
// searches the list from its top, and a negative result means that there is no such item.
int TFontDialogForm::ComboIndexOf(TComboBox* Combo, const String& Text) {
  return int(SendMessage(Combo->Handle(), CB_FINDSTRINGEXACT, WPARAM(-1),
                         reinterpret_cast<LPARAM>(Text.c_str())));
}

void TFontDialogForm::InitDialog() {
  TFontDialogOptions Options = FDialog->Options();
  TFont* Font = FDialog->Font();
  FFamilies->Items()->Assign(Screen->Fonts());
  for (const char* Name : StyleNames) FStyles->Items()->Add(Name);
  bool Limited = Options.Contains(fdLimitSize);
  for (int Size : StandardSizes) {
    // A limit of 0 is skipped. With limits 10 and 20 the list offers 10, 11, 12, 14, 16, 18 and
    // 20.
    if (Limited && FDialog->MinFontSize() > 0 && Size < FDialog->MinFontSize()) continue;
    if (Limited && FDialog->MaxFontSize() > 0 && Size > FDialog->MaxFontSize()) continue;
    FSizes->Items()->Add(IntToStr(Size));
  }
  for (const TNamedColor& Entry : FontColors) {
    FColors->Items()->Add(Entry.Name);
    FColorValues.push_back(Entry.Color);
  }
  // A system colour is turned into its current RGB value first, so that it can match a named one.
  // A colour without a match is stored as the font has it, not converted.
  Longint Wanted = ColorToRGB(Font->Color());
  auto Known = std::find_if(FColorValues.begin(), FColorValues.end(),
                            [&](TColor C) { return Longint(C) == Wanted; });
  if (Known == FColorValues.end()) {
    FColors->Items()->Add("Custom");
    FColorValues.push_back(Font->Color());
    // push_back may move the vector's storage and make the old iterator invalid, so it is taken
    // anew. With 16 named colours the custom one gets index 16.
    Known = FColorValues.end() - 1;
  }
  FColors->SetItemIndex(int(Known - FColorValues.begin()));
  for (const TScript& Script : Scripts) FScripts->Items()->Add(Script.Name);
  auto Script = std::find_if(Scripts.begin(), Scripts.end(),
                             [&](const TScript& S) { return S.Charset == Font->Charset(); });
  FScripts->SetItemIndex(Script == Scripts.end() ? 1 : int(Script - Scripts.begin()));

  // When the face is not to be preselected the field stays empty, which ReadFont takes as "keep
  // the font's name". Style and size below follow the same scheme.
  if (!Options.Contains(fdNoFaceSel)) {
    int Family = ComboIndexOf(FFamilies, Font->Name());
    // A family that is not installed goes in as plain text, so it is kept unless the user changes
    // it.
    if (Family >= 0)
      FFamilies->SetItemIndex(Family);
    else
      FFamilies->SetTextProp(Font->Name());
  }
  if (!Options.Contains(fdNoStyleSel)) FStyles->SetItemIndex(StyleIndex(Font->Style()));
  if (!Options.Contains(fdNoSizeSel)) {
    String Size = IntToStr(Font->Size());
    // A size outside the list, such as 13, is likewise put in the edit field as text.
    int Index = ComboIndexOf(FSizes, Size);
    if (Index >= 0)
      FSizes->SetItemIndex(Index);
    else
      FSizes->SetTextProp(Size);
  }
  FStrikeOut->SetChecked(Font->Style().Contains(fsStrikeOut));
  FUnderline->SetChecked(Font->Style().Contains(fsUnderline));
  SetDlgItemText(Handle(), stc6, "An outline font: it looks the same on the screen and on paper.");
  UpdateSample();
}

void TFontDialogForm::DrawColorItem(TWinControl* Control, int Index, TRect Place,
                                    TOwnerDrawState State) {
  TCanvas* Canvas = FColors->Canvas();
  // The background is painted before the index test, so a call without a valid item still clears
  // its area.
  Canvas->FillRect(Place);
  if (Index < 0 || Index >= int(FColorValues.size())) return;
  TColor Text = Canvas->Font()->Color();
  TRect Swatch = Rect(Place.left + 2, Place.top + 2, Place.left + 24, Place.bottom - 2);
  Canvas->Brush()->SetColor(FColorValues[size_t(Index)]);
  Canvas->FillRect(Swatch);
  Canvas->Brush()->SetColor(clBlack);
  Canvas->FrameRect(Swatch);
  // The clear brush lets the name be drawn without a filled box behind it. The solid style is put
  // back at the end for the fills of the next item.
  Canvas->Brush()->SetStyle(bsClear);
  Canvas->Font()->SetColor(Text);
  TRect Label = Rect(Swatch.right + 4, Place.top, Place.right, Place.bottom);
  // Centres the name by height: in an item 16 high, text 13 high starts (16 - 13) / 2 = 1 below
  // the top.
  Canvas->TextRect(Label, Label.left, Place.top + (Place.Height() - Canvas->TextHeight("Ag")) / 2,
                   FColors->Items()->Strings(Index));
  Canvas->Brush()->SetStyle(bsSolid);
}

// Changes Font in place and skips what has no usable choice, so Font must already hold the values
// to fall back on.
void TFontDialogForm::ReadFont(TFont* Font) {
  String Name = FFamilies->Text();
  if (!Name.empty()) Font->SetName(Name);
  // Starts from an empty set, so clearing a check box removes that effect.
  TFontStyles Style;
  int StyleChoice = FStyles->ItemIndex();
  // With no style selected, bold and italic come from Font itself. This has to be read before
  // SetStyle replaces them.
  if (StyleChoice < 0) StyleChoice = StyleIndex(Font->Style());
  if (StyleChoice & 2) Style.Include(fsBold);
  if (StyleChoice & 1) Style.Include(fsItalic);
  if (FStrikeOut->Checked()) Style.Include(fsStrikeOut);
  if (FUnderline->Checked()) Style.Include(fsUnderline);
  Font->SetStyle(Style);
  // Text that is not a number becomes 0, and the old size then stays.
  int Size = StrToIntDef(FSizes->Text(), 0);
  if (Size > 0) Font->SetSize(Size);
  int Color = FColors->ItemIndex();
  if (Color >= 0 && Color < int(FColorValues.size())) Font->SetColor(FColorValues[size_t(Color)]);
  int Script = FScripts->ItemIndex();
  if (Script >= 0) Font->SetCharset(Scripts[size_t(Script)].Charset);
}

void TFontDialogForm::UpdateSample() {
  // The choice is tried on a temporary copy, so the component's font stays as it was while the
  // user experiments.
  TFont Chosen;
  Chosen.Assign(FDialog->Font());
  ReadFont(&Chosen);
  FSample->SetFont(&Chosen);
}

// Returns false after telling the user and moving the focus to the size field. Size receives the
// parsed number, or 0 when the text is not one.
bool TFontDialogForm::ValidSize(int& Size) {
  Size = StrToIntDef(FSizes->Text(), 0);
  int Min = 1, Max = 999;
  if (FDialog->Options().Contains(fdLimitSize)) {
    if (FDialog->MinFontSize() > 0) Min = FDialog->MinFontSize();
    if (FDialog->MaxFontSize() > 0) Max = FDialog->MaxFontSize();
  }
  // An empty field passes because ReadFont then keeps the old size. "abc" parses to 0 and fails
  // against the minimum of 1; with limits 8 and 72, "6" fails too.
  if (FSizes->Text().empty() || (Size >= Min && Size <= Max)) return true;
  String Text = "The size must be a whole number of points from " + IntToStr(Min) + " to " +
                IntToStr(Max) + ".";
  MessageBox(Handle(), Text.c_str(), "Font", MB_OK | MB_ICONEXCLAMATION);
  FSizes->SetFocus();
  return false;
}

void TFontDialogForm::Command(int Id, int Code, HWND Control) {
  switch (Id) {
    case IDOK: {
      if (Code != BN_CLICKED) return;
      int Size;
      // Returning without a modal result keeps the dialog open for another try.
      if (!ValidSize(Size)) return;
      if (FDialog->Options().Contains(fdForceFontExist) &&
          ComboIndexOf(FFamilies, FFamilies->Text()) < 0) {
        MessageBox(Handle(),
                   "There is no font with that name.\nChoose a font from the list of fonts.",
                   "Font", MB_OK | MB_ICONEXCLAMATION);
        FFamilies->SetFocus();
        return;
      }
      SetModalResult(mrOk);
      return;
    }
    case pshHelp:
      if (Code == BN_CLICKED) Application->HelpContext(FDialog->HelpContext());
      return;
    case cmb1:
    case cmb2:
    case cmb3:
    case cmb4:
    case cmb5:
      // Covers both picking from a list and typing in an edit field.
      if (Code == CBN_SELCHANGE || Code == CBN_EDITCHANGE) UpdateSample();
      return;
    case chx1:
    case chx2:
      if (Code == BN_CLICKED) UpdateSample();
      return;
    default:
      return;
  }
}

// ---- TFontDialog ---------------------------------------------------------------------------

REGISTER_CLASS(TFontDialog)

void TFontDialog::Publish(TClassBuilder<TFontDialog>& c) {
  c.Property("Font", &TFontDialog::Font, &TFontDialog::SetFont);
  c.Property("Device", &TFontDialog::Device, &TFontDialog::SetDevice, fdScreen);
  c.Property("MinFontSize", &TFontDialog::MinFontSize, &TFontDialog::SetMinFontSize, 0);
  c.Property("MaxFontSize", &TFontDialog::MaxFontSize, &TFontDialog::SetMaxFontSize, 0);
  c.Property("Options", &TFontDialog::Options, &TFontDialog::SetOptions,
             TFontDialogOptions{fdEffects});
  c.Property("OnApply", &TFontDialog::OnApply, &TFontDialog::OnApply);
}

// The component owns this font from construction to destruction. SetFont copies into it, so the
// pointer that Font returns stays the same.
TFontDialog::TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFont(new TFont) {}

TFontDialog::~TFontDialog() {
  delete FFont;
}

bool TFontDialog::Execute() {
  auto* Form = new TFontDialogForm(this);
  // The callback reads the controls, so it has to run while the form still exists.
  return RunDialog(Form, [&] { Form->ReadFont(FFont); });
}

void TFontDialog::WndProc(TMessage& Message) {
  TCommonDialog::WndProc(Message);
  // BN_CLICKED is 0, the same high word a menu command carries. A non-zero LParam, the control's
  // window, tells a button's click apart.
  if (Message.Msg == WM_COMMAND && LOWORD(Message.WParam) == psh3 &&
      HIWORD(Message.WParam) == BN_CLICKED && Message.LParam) {
    // The font is updated before the event, so an OnApply handler can use Font at once.
    if (auto* Form = dynamic_cast<TFontDialogForm*>(DialogForm())) Form->ReadFont(FFont);
    DoApply(Handle());
  }
}
