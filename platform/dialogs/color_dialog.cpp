/*
 * Runs the colour dialog. Execute builds the form and passes it to RunDialog with a callback that
 * copies the chosen and the custom colours out. InitDialog loads the saved colours and the
 * starting one; after that the user's actions reach Command, which works out the colour in both
 * models and hands it to ShowColor. ShowColor stores it in FCurrent and FHls and brings the
 * sample, spectrum, bar and edit boxes into line. The mixing controls stay hidden until Expand.
 */
#include "platform/dialogs/color_dialog.h"

// Sections: the dialog window; TColorDialog.

#include <array>

#include "platform/controls/application.h"
#include "platform/dialogs/color_controls.h"
#include "platform/dialogs/dialog_form.h"
#include "platform/dialogs/dialog_ids.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/string_list.h"
#include "platform/windows/win_api.h"

// ---- The dialog window ---------------------------------------------------------------

namespace {

// Six rows of eight, light to dark, greys at the bottom; as RGB.
constexpr std::array<uint32_t, 48> BasicColors = {
    0xFF8080, 0xFFFF80, 0x80FF80, 0x00FF80, 0x80FFFF, 0x0080FF, 0xFF80C0, 0xFF80FF,
    0xFF0000, 0xFFFF00, 0x80FF00, 0x00FF40, 0x00FFFF, 0x0080C0, 0x8080C0, 0xFF00FF,
    0x804040, 0xFF8040, 0x00FF00, 0x008080, 0x004080, 0x8080FF, 0x800040, 0xFF0080,
    0x800000, 0xFF8000, 0x008000, 0x008040, 0x0000FF, 0x0000A0, 0x800080, 0x8000FF,
    0x400000, 0x804000, 0x004000, 0x004040, 0x000080, 0x000040, 0x400040, 0x400080,
    0x000000, 0x808000, 0x808040, 0x808080, 0x408080, 0xC0C0C0, 0x404040, 0xFFFFFF,
};

constexpr int NarrowWidth = 222;
constexpr int FullWidth = 446;
constexpr int DialogHeight = 296;
// Lies beyond NarrowWidth, so the mixing half has no room in the window until Expand widens it to
// FullWidth.
constexpr int MixLeft = 228;

TColor FromRgb(uint32_t Rgb) {
  // The table has red in the high byte and RGB puts it in the low one: 0xFF8040 becomes 0x4080FF.
  return TColor(RGB(BYTE(Rgb >> 16), BYTE(Rgb >> 8), BYTE(Rgb)));
}

String CustomColorName(int Index) {
  // Index 0 gives "ColorA" and 15 gives "ColorP". Reading and writing the saved list both go
  // through this name.
  return String("Color") + char('A' + Index);
}

}  // namespace

// The dialog's window. It reads its starting values from FDialog and does not write to it; Execute
// fetches the results through Current and CustomColors.
class TColorDialogForm : public TDialogForm {
  DECLARE_CLASS(TColorDialogForm, TDialogForm)

 public:
  explicit TColorDialogForm(TColorDialog* Dialog);

  COLORREF Current() const { return FCurrent; }
  const std::vector<TColor>& CustomColors() const { return FCustom->Colors(); }

 protected:
  void InitDialog() override;
  void Command(int Id, int Code, HWND Control) override;

 private:
  void Expand();
  // Shows Color everywhere but in the edit boxes of the model it came from.
  void ShowColor(COLORREF Color, const THls& Hls, bool HlsEdits, bool RgbEdits);
  int EditValue(int Id, int Max);

  TColorDialog* FDialog;
  TColorGrid* FBasic;
  TColorGrid* FCustom;
  TColorSpectrum* FSpectrum;
  TLuminanceBar* FLuminance;
  TColorSample* FSample;
  // The controls that are hidden at first and that Expand shows together.
  std::vector<TControl*> FMixingHalf;
  COLORREF FCurrent = 0;
  // Kept beside FCurrent because RGB cannot hold every triple: hue 20 with saturation 0 is a grey,
  // and converting it back would give hue 160.
  THls FHls;
  // The custom cell, 0 to 15, that the Add button fills next.
  int FNextCustom = 0;
  bool FExpanded = false;
  // True while ShowColor writes to the controls; Command ignores what arrives meanwhile.
  bool FShowing = false;
};

REGISTER_CLASS(TColorDialogForm)

TColorDialogForm::TColorDialogForm(TColorDialog* Dialog) : TDialogForm(nullptr), FDialog(Dialog) {
  TColorDialogOptions Options = Dialog->Options();
  SetCaption("Color");
  HandleNeeded();
  SetClientSize(NarrowWidth, DialogHeight);

  AddLabel(IDC_STATIC, "&Basic colors:", 6, 6, 206, 13);
  FBasic = Add<TColorGrid>(COLOR_BOX1, 6, 22, 208, 132);
  std::vector<TColor> Basic;
  for (uint32_t Rgb : BasicColors) Basic.push_back(FromRgb(Rgb));
  FBasic->SetColors(Basic);
  AddLabel(IDC_STATIC, "&Custom colors:", 6, 162, 206, 13);
  FCustom = Add<TColorGrid>(COLOR_CUSTOM1, 6, 178, 208, 44);
  // Sixteen cells exist from the start, so the loops over 0 to 15 here and in Execute stay within
  // the vector.
  FCustom->SetColors(std::vector<TColor>(16, clWhite));
  TButton* Mix = AddButton(COLOR_MIX, "&Define Custom Colors >>", 6, 232, 208, 23);
  Mix->SetEnabled(!Options.Contains(cdPreventFullOpen));
  TButton* Ok = AddButton(IDOK, "OK", 6, 264, 66, 23);
  Ok->SetModalResult(mrOk);
  TButton* Cancel = AddButton(IDCANCEL, "Cancel", 78, 264, 66, 23);
  Cancel->SetModalResult(mrCancel);
  AddButton(pshHelp, "&Help", 150, 264, 64, 23)->SetVisible(Options.Contains(cdShowHelp));
  SetDefaultButton(Ok);
  SetCancelButton(Cancel);
  SetInitialControl(FBasic);

  FSpectrum = Add<TColorSpectrum>(COLOR_RAINBOW, MixLeft, 6, 180, 152);
  FLuminance = Add<TLuminanceBar>(COLOR_LUMSCROLL, MixLeft + 186, 6, 26, 152);
  FSample = Add<TColorSample>(COLOR_CURRENT, MixLeft, 166, 64, 42);
  TDialogLabel* ColorLabel = AddLabel(COLOR_SOLID_LEFT, "Color", MixLeft, 210, 34, 13);
  TDialogLabel* SolidLabel = AddLabel(COLOR_SOLID_RIGHT, "S&olid", MixLeft + 34, 210, 32, 13);
  ColorLabel->SetAlignment(taCenter);
  SolidLabel->SetAlignment(taCenter);
  FMixingHalf = {FSpectrum, FLuminance, FSample, ColorLabel, SolidLabel};
  struct TField {
    int Label, Edit;
    const char* Text;
    int X, Y;
  };
  const TField Fields[] = {
      {COLOR_HUEACCEL, COLOR_HUE, "Hu&e:", MixLeft + 72, 168},
      {COLOR_SATACCEL, COLOR_SAT, "&Sat:", MixLeft + 72, 194},
      {COLOR_LUMACCEL, COLOR_LUM, "&Lum:", MixLeft + 72, 220},
      {COLOR_REDACCEL, COLOR_RED, "&Red:", MixLeft + 144, 168},
      {COLOR_GREENACCEL, COLOR_GREEN, "&Green:", MixLeft + 144, 194},
      {COLOR_BLUEACCEL, COLOR_BLUE, "Bl&ue:", MixLeft + 144, 220},
  };
  for (const TField& Field : Fields) {
    TDialogLabel* Label = AddLabel(Field.Label, Field.Text, Field.X, Field.Y + 4, 34, 13);
    Label->SetAlignment(taRightJustify);
    TEdit* Edit = AddEdit(Field.Edit, Field.X + 36, Field.Y, 32);
    // Three digits hold the largest values, 240 and 255; EditValue cuts down anything higher.
    Edit->SetMaxLength(3);
    FMixingHalf.push_back(Label);
    FMixingHalf.push_back(Edit);
  }
  FMixingHalf.push_back(AddButton(COLOR_ADD, "&Add to Custom Colors", MixLeft, 264, 212, 23));
  for (TControl* Control : FMixingHalf) Control->SetVisible(false);
}

void TColorDialogForm::InitDialog() {
  TStrings* Saved = FDialog->CustomColors();
  for (int I = 0; I < 16; ++I) {
    String Value = Saved->Values(CustomColorName(I));
    // The saved text is bare hex digits, so "$" goes in front to have it read as hex. A missing
    // entry leaves the cell white, and text that does not parse gives white as well.
    if (!Value.empty())
      FCustom->SetCellColor(I, TColor(StrToIntDef("$" + Value, 0xFFFFFF) & 0xFFFFFF));
  }
  // Turns a system colour into a real one and drops the top byte, so that it can be compared with
  // the cells.
  COLORREF Start = COLORREF(ColorToRGB(FDialog->Color())) & 0xFFFFFF;
  for (int I = 0; I < int(FBasic->Colors().size()); ++I)
    if (COLORREF(FBasic->Colors()[size_t(I)]) == Start) {
      FBasic->SetSelected(I);
      break;
    }
  // The custom cells are searched only when no basic cell matched, so at most one grid shows a
  // selection.
  if (FBasic->Selected() < 0)
    for (int I = 0; I < 16; ++I)
      if (COLORREF(FCustom->Colors()[size_t(I)]) == Start) {
        FCustom->SetSelected(I);
        break;
      }
  ShowColor(Start, RgbToHls(Start), true, true);
  // cdPreventFullOpen wins when both options are set.
  if (FDialog->Options().Contains(cdFullOpen) && !FDialog->Options().Contains(cdPreventFullOpen))
    Expand();
}

void TColorDialogForm::Expand() {
  if (FExpanded) return;
  FExpanded = true;
  SetClientSize(FullWidth, DialogHeight);
  for (TControl* Control : FMixingHalf) Control->SetVisible(true);
  // Nothing folds the dialog back, so the button has no further use.
  EnableItem(COLOR_MIX, false);
}

void TColorDialogForm::ShowColor(COLORREF Color, const THls& Hls, bool HlsEdits, bool RgbEdits) {
  // SetDlgItemInt makes an edit box send EN_CHANGE before the call returns. Without the flag,
  // Command would work out a colour from boxes of which some still hold old values.
  FShowing = true;
  FCurrent = Color;
  FHls = Hls;
  FSample->SetSampleColor(TColor(Color));
  FSpectrum->SetHueSat(Hls.Hue, Hls.Sat);
  FLuminance->SetColor(Hls);
  HWND Dialog = Handle();
  if (HlsEdits) {
    SetDlgItemInt(Dialog, COLOR_HUE, UINT(Hls.Hue), FALSE);
    SetDlgItemInt(Dialog, COLOR_SAT, UINT(Hls.Sat), FALSE);
    SetDlgItemInt(Dialog, COLOR_LUM, UINT(Hls.Lum), FALSE);
  }
  if (RgbEdits) {
    SetDlgItemInt(Dialog, COLOR_RED, GetRValue(Color), FALSE);
    SetDlgItemInt(Dialog, COLOR_GREEN, GetGValue(Color), FALSE);
    SetDlgItemInt(Dialog, COLOR_BLUE, GetBValue(Color), FALSE);
  }
  FShowing = false;
}

int TColorDialogForm::EditValue(int Id, int Max) {
  BOOL Translated = FALSE;
  UINT Value = GetDlgItemInt(Handle(), Id, &Translated, FALSE);
  // An empty box counts as 0, and a number above the limit is cut: 500 as a hue gives 239.
  return Translated ? std::min<int>(int(Value), Max) : 0;
}

void TColorDialogForm::Command(int Id, int Code, HWND Control) {
  if (FShowing) return;
  switch (Id) {
    case COLOR_BOX1:
    case COLOR_CUSTOM1: {
      // A choice in one grid clears the other, so only one cell in the dialog stays marked.
      TColorGrid* Grid = Id == COLOR_BOX1 ? FBasic : FCustom;
      (Id == COLOR_BOX1 ? FCustom : FBasic)->SetSelected(-1);
      if (Grid->Selected() < 0) return;
      // Clicking a custom cell also makes it the next one that Add overwrites.
      if (Id == COLOR_CUSTOM1) FNextCustom = Grid->Selected();
      COLORREF Color = COLORREF(Grid->Colors()[size_t(Grid->Selected())]);
      ShowColor(Color, RgbToHls(Color), true, true);
      return;
    }
    case COLOR_RAINBOW:
    case COLOR_LUMSCROLL: {
      // Starts from the stored triple and changes only what this control sets. Dragging the
      // luminance up to white and down again therefore brings back the same hue and saturation.
      THls Hls = FHls;
      if (Id == COLOR_RAINBOW) Hls.Hue = FSpectrum->Hue(), Hls.Sat = FSpectrum->Sat();
      if (Id == COLOR_LUMSCROLL) Hls.Lum = FLuminance->Lum();
      ShowColor(HlsToRgb(Hls), Hls, true, true);
      return;
    }
    case COLOR_HUE:
    case COLOR_SAT:
    case COLOR_LUM:
      if (Code == EN_CHANGE) {
        // The notice concerns one box, but a colour needs all three, so each is read again. The
        // false below leaves these boxes as the user typed them.
        THls Hls{EditValue(COLOR_HUE, HLSMAX - 1), EditValue(COLOR_SAT, HLSMAX),
                 EditValue(COLOR_LUM, HLSMAX)};
        ShowColor(HlsToRgb(Hls), Hls, false, true);
      }
      return;
    case COLOR_RED:
    case COLOR_GREEN:
    case COLOR_BLUE:
      if (Code == EN_CHANGE) {
        COLORREF Color = RGB(BYTE(EditValue(COLOR_RED, 255)), BYTE(EditValue(COLOR_GREEN, 255)),
                             BYTE(EditValue(COLOR_BLUE, 255)));
        ShowColor(Color, RgbToHls(Color), true, false);
      }
      return;
    case COLOR_MIX:
      if (Code == BN_CLICKED) Expand();
      return;
    case COLOR_ADD:
      if (Code != BN_CLICKED) return;
      // Fills the cell, marks it and moves on to the next; after cell 15 the count returns to 0.
      FCustom->SetCellColor(FNextCustom, TColor(FCurrent));
      FBasic->SetSelected(-1);
      FCustom->SetSelected(FNextCustom);
      FNextCustom = (FNextCustom + 1) % 16;
      return;
    case pshHelp:
      if (Code == BN_CLICKED) Application->HelpContext(FDialog->HelpContext());
      return;
    default:
      return;
  }
}

// ---- TColorDialog ---------------------------------------------------------------------------

REGISTER_CLASS(TColorDialog)

void TColorDialog::Publish(TClassBuilder<TColorDialog>& c) {
  c.Property("Color", &TColorDialog::Color, &TColorDialog::SetColor, clBlack);
  c.Property("CustomColors", &TColorDialog::CustomColors, &TColorDialog::SetCustomColors);
  c.Property("Options", &TColorDialog::Options, &TColorDialog::SetOptions, TColorDialogOptions{});
}

TColorDialog::TColorDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), FCustomColors(new TStringList) {}

TColorDialog::~TColorDialog() {
  delete FCustomColors;
}

void TColorDialog::SetCustomColors(TStrings* Value) {
  // Copies the contents, so FCustomColors stays the list that the constructor made and the
  // destructor deletes.
  FCustomColors->Assign(Value);
}

bool TColorDialog::Execute() {
  auto* Form = new TColorDialogForm(this);
  // The callback reads from Form, so it has to run while the form still exists.
  return RunDialog(Form, [&] {
    FColor = TColor(Form->Current());
    // Each cell is saved as six hex digits of its TColor value, the format InitDialog reads. Red
    // is in the low byte, so pure red is saved as "0000FF".
    const std::vector<TColor>& Custom = Form->CustomColors();
    for (int I = 0; I < 16; ++I)
      FCustomColors->SetValues(CustomColorName(I), IntToHex(Integer(Custom[size_t(I)]), 6));
  });
}
