#pragma once
// The translated common dialogs: TPOpenDialog, TPSaveDialog, TPPrintDialog,
// TPPrinterSetupDialog, TPFindDialog, TPReplaceDialog, TPFontDialog and
// TPColorDialog. Each adds to its class library dialog a published string
// property for every visible text of the dialog (Caption...), a Title where
// the base has none, and a font for the dialog's controls, so a translation
// component on the form translates the dialog like any other component.
//
// While the dialog is up, the component writes its texts into the dialog's
// controls once per focus gain: the first time the dialog's trigger message
// arrives after WM_SETFOCUS (the moment when its controls exist and it is
// the active window), and again whenever the dialog is activated while it is
// up, it writes the Title, every caption that is not empty (cut to 255
// characters; an empty caption leaves the dialog's own text), and hands the
// listed controls its font. So a language switched while the dialog is up
// shows once the dialog has the focus again. Controls are found by their
// standard identifiers (dialog_ids.h), a few unnamed labels as the neighbour
// of a known control in the dialog's child order.
//
// One template, TPTranslatedDialog, does all of that for every dialog; a
// dialog class is its table of captions (the X-macro list beside the class:
// name, default text, control), the controls that take the font, and the
// message at which it writes. The tables live in pdialogs.cpp (what all
// share, and the file dialogs), pdialogs_print.cpp, pdialogs_find.cpp and
// pdialogs_font.cpp (font and colour).

#include <vector>

#include "platform/dialogs/color_dialog.h"
#include "platform/dialogs/find_dialog.h"
#include "platform/dialogs/font_dialog.h"
#include "platform/dialogs/open_dialog.h"
#include "platform/dialogs/print_dialog.h"
#include "platform/graphics/font.h"
#include "platform/windows/window_data.h"

// A control of a dialog: the first child with identifier Id, then Offset
// steps along the child order (-1: the window just before it, 1: just after).
struct TPDialogControl {
  int Id;
  int Offset = 0;
};

// One caption property: its name, its default text and the control it labels.
struct TPDialogCaption {
  const char* Name;
  const char* Default;
  TPDialogControl Control;
};

// The file dialogs send the font at once; the others post it, so that it
// arrives after the messages being handled now.
enum class TFontDelivery { Sent, Posted };

// What tells one translated dialog from another.
struct TPDialogTexts {
  // In the order they are published and written.
  std::vector<TPDialogCaption> Captions;
  std::vector<TPDialogControl> FontControls;
  // The message after a focus gain at which the texts are written.
  UINT Trigger;
  TFontDelivery Delivery;
  // The name of the font property: "Font", or "DisplayFont" where Font is taken.
  const char* FontProperty;
  // The default of the Title property this class adds; null when the class
  // library dialog has a Title of its own.
  const char* Title;
};

// A table of controls as TPDialogTexts holds it. The tables are constant
// arrays, so they are ready even for a registration that runs before the
// program's other static initialisers.
template <size_t N>
std::vector<TPDialogControl> ControlList(const TPDialogControl (&Controls)[N]) {
  return std::vector<TPDialogControl>(Controls, Controls + N);
}

// ---- Writing into a dialog window ---------------------------------------------------------

// Whether Message is the moment to write the texts, once per focus gain:
// the class's trigger message after WM_SETFOCUS, or the dialog's activation
// while it is up. A dialog activated again hands the focus straight back to
// its control, so its window gets no WM_SETFOCUS, and no trigger follows.
bool TimeToRelabel(const TMessage& Message, HWND Dialog, UINT Trigger, bool& CaptionsSet);
// The window of a control; null when the dialog has no such control.
HWND FindDialogControl(HWND Dialog, TPDialogControl Control);
// A missing control is skipped; Text is cut to 255 characters.
void SetDialogControlText(HWND Dialog, TPDialogControl Control, const String& Text);
// Hands each control the font (WM_SETFONT, no redraw); missing ones are skipped.
void GiveDialogFont(HWND Dialog, const std::vector<TPDialogControl>& Controls, TFont* Font,
                    TFontDelivery Delivery);
// One relabelling of the dialog window Wnd: the title (when there is one and
// it is not empty), the captions that are not empty in table order, then the font.
void WriteDialogTexts(HWND Wnd, const TPDialogTexts& Texts, const String* Title,
                      const std::vector<String>& Captions, TFont* Font);

// ---- The translated dialog ----------------------------------------------------------------

// A class library dialog with the translatable texts that Texts describes.
template <class TBase>
class TPTranslatedDialog : public TBase {
 public:
  TPTranslatedDialog(TComponent* AOwner, const TPDialogTexts& Texts)
      : TBase(AOwner), FTexts(Texts), FFont(new TFont) {
    for (const TPDialogCaption& Caption : Texts.Captions) FCaptions.emplace_back(Caption.Default);
    if (Texts.Title) FOwnTitle = Texts.Title;
  }
  ~TPTranslatedDialog() override { delete FFont; }

  const String& CaptionText(size_t Index) const { return FCaptions[Index]; }
  void SetCaptionText(size_t Index, const String& Value) { FCaptions[Index] = Value; }
  // The font of the dialog's controls, owned by the component.
  TFont* DialogFont() const { return FFont; }
  void SetDialogFont(TFont* Value) {
    if (Value != FFont) FFont->Assign(Value);
  }

 protected:
  // Publishes the captions, the font and the added Title, in that order.
  template <class T>
  static void PublishTexts(TClassBuilder<T>& c, const TPDialogTexts& Texts) {
    for (size_t i = 0; i < Texts.Captions.size(); ++i)
      c.Property(
          Texts.Captions[i].Name, [i](const T& Dialog) { return Dialog.CaptionText(i); },
          [i](T& Dialog, const String& Value) { Dialog.SetCaptionText(i, Value); });
    c.Property(
        Texts.FontProperty, [](const T& Dialog) { return Dialog.DialogFont(); },
        [](T& Dialog, TFont* Value) { Dialog.SetDialogFont(Value); });
    if (Texts.Title)
      c.Property(
          "Title", [](const T& Dialog) { return Dialog.FOwnTitle; },
          [](T& Dialog, const String& Value) { Dialog.FOwnTitle = Value; });
  }

  void WndProc(TMessage& Message) override {
    TBase::WndProc(Message);
    HWND Wnd = this->Handle();
    if (TimeToRelabel(Message, Wnd, FTexts.Trigger, FCaptionsSet))
      WriteDialogTexts(Wnd, FTexts, FTexts.Title ? &FOwnTitle : nullptr, FCaptions, FFont);
  }

  // The added Title (classes whose Texts name one).
  String FOwnTitle;

 private:
  const TPDialogTexts& FTexts;
  std::vector<String> FCaptions;
  TFont* FFont;
  bool FCaptionsSet = false;
};

// Beside a dialog class: an index and a reader and writer per caption of its X-macro list.
#define PDIALOG_CAPTION_INDEX(Name, Default, ...) k##Name,
#define PDIALOG_CAPTION_ACCESSORS(Name, Default, ...) \
  const String& Name() const {                        \
    return CaptionText(k##Name);                      \
  }                                                   \
  void Set##Name(const String& Value) {               \
    SetCaptionText(k##Name, Value);                   \
  }
// What every dialog class declares: its constructor, registration and
// table, and the accessors of the captions in its list.
#define PDIALOG_MEMBERS(Self, Captions)        \
 public:                                       \
  explicit Self(TComponent* AOwner);           \
  static void Publish(TClassBuilder<Self>& c); \
  static const TPDialogTexts& Texts();         \
  Captions(PDIALOG_CAPTION_ACCESSORS)          \
                                               \
      private : enum : size_t {                \
        Captions(PDIALOG_CAPTION_INDEX)        \
      };
// In a dialog's table: the caption entry.
#define PDIALOG_CAPTION_ENTRY(Name, Default, ...) {#Name, Default, __VA_ARGS__},

// The reader and writer of the font property under its own name.
#define PDIALOG_FONT(Name)       \
  TFont* Name() const {          \
    return DialogFont();         \
  }                              \
  void Set##Name(TFont* Value) { \
    SetDialogFont(Value);        \
  }

// The reader and writer of the Title property the dialog adds.
#define PDIALOG_TITLE                  \
  const String& Title() const {        \
    return FOwnTitle;                  \
  }                                    \
  void SetTitle(const String& Value) { \
    FOwnTitle = Value;                 \
  }

// ---- TPOpenDialog and TPSaveDialog ---------------------------------------------------------

#define PDIALOG_OPEN_CAPTIONS(X)                 \
  X(CaptionFileName, "Filename:", {stc3})        \
  X(CaptionTypeList, "File type:", {stc2})       \
  X(CaptionDirectory, "Directory", {IDC_STATIC}) \
  X(CaptionDrives, "Drives", {stc4})             \
  X(CaptionOK, "&OK", {IDOK})                    \
  X(CaptionCancel, "&Cancel", {IDCANCEL})        \
  X(CaptionHelp, "&Help", {pshHelp})             \
  X(CaptionReadOnly, "&Read only", {chx1})       \
  X(CaptionNetwork, "&Network", {psh14})

// Its Title is the class library dialog's own, "Open" here.
class TPOpenDialog : public TPTranslatedDialog<TOpenDialog> {
  DECLARE_CLASS(TPOpenDialog, TOpenDialog)

  PDIALOG_MEMBERS(TPOpenDialog, PDIALOG_OPEN_CAPTIONS)
 public:
  PDIALOG_FONT(Font)
};

#define PDIALOG_SAVE_CAPTIONS(X)                 \
  X(CaptionFileName, "Filename:", {stc3})        \
  X(CaptionTypeList, "File type:", {stc2})       \
  X(CaptionDirectory, "Directory", {IDC_STATIC}) \
  X(CaptionDrives, "Drives", {stc4})             \
  X(CaptionOK, "&OK", {IDOK})                    \
  X(CaptionCancel, "&Cancel", {IDCANCEL})        \
  X(CaptionHelp, "&Help", {pshHelp})             \
  X(CaptionReadOnly, "Read only", {chx1})        \
  X(CaptionNetwork, "&Network", {psh14})

// Its Title is the class library dialog's own, "Save" here.
class TPSaveDialog : public TPTranslatedDialog<TSaveDialog> {
  DECLARE_CLASS(TPSaveDialog, TSaveDialog)

  PDIALOG_MEMBERS(TPSaveDialog, PDIALOG_SAVE_CAPTIONS)
 public:
  PDIALOG_FONT(Font)
};

// ---- TPPrintDialog and TPPrinterSetupDialog ------------------------------------------------

#define PDIALOG_PRINT_CAPTIONS(X)               \
  X(CaptionPrinter, "Printer", {grp4})          \
  X(CaptionPrinterName, "Printer name", {stc6}) \
  X(CaptionType, "Type", {stc7})                \
  X(CaptionWhere, "Where", {stc10})             \
  X(CaptionComment, "Comment", {stc9})          \
  X(CaptionStatus, "Status", {stc8})            \
  X(CaptionCopies, "Copies", {grp2})            \
  X(CaptionNrOfCopies, "Nr", {stc5})            \
  X(CaptionProperties, "&Properties", {psh2})   \
  X(CaptionRange, "Range", {grp1})              \
  X(CaptionRangeAll, "All", {rad1})             \
  X(CaptionRangeSelection, "Selection", {rad2}) \
  X(CaptionRangePages, "Pages", {rad3})         \
  X(CaptionRangeFrom, "From", {stc2})           \
  X(CaptionRangeTo, "To", {stc3})               \
  X(CaptionQuality, "Quality", {stc4})          \
  X(CaptionFileOption, "File", {chx1})          \
  X(CaptionOK, "&OK", {IDOK})                   \
  X(CaptionCancel, "&Cancel", {IDCANCEL})       \
  X(CaptionSetup, "&Setup", {psh1})             \
  X(CaptionHelp, "&Help", {pshHelp})            \
  X(CaptionCollate, "Collate", {chx2})

class TPPrintDialog : public TPTranslatedDialog<TPrintDialog> {
  DECLARE_CLASS(TPPrintDialog, TPrintDialog)

  PDIALOG_MEMBERS(TPPrintDialog, PDIALOG_PRINT_CAPTIONS)
 public:
  PDIALOG_FONT(Font)
  PDIALOG_TITLE
};

#define PDIALOG_PRINTER_SETUP_CAPTIONS(X)      \
  X(CaptionPrinter, "Printer", {grp4})         \
  X(CaptionPrinterName, "Name", {stc6})        \
  X(CaptionType, "Type", {stc7})               \
  X(CaptionWhere, "Where", {stc10})            \
  X(CaptionComment, "Comment", {stc9})         \
  X(CaptionStatus, "Status", {stc8})           \
  X(CaptionProperties, "&Properties", {psh2})  \
  X(CaptionDefault, "Default", {rad3})         \
  X(CaptionDefaultText, "", {stc1})            \
  X(CaptionSpecific, "", {rad4})               \
  X(CaptionOrientation, "Orientation", {grp1}) \
  X(CaptionPortrait, "Portrait", {rad1})       \
  X(CaptionLandscape, "Landscape", {rad2})     \
  X(CaptionPaper, "Paper", {grp2})             \
  X(CaptionSize, "Size", {stc2})               \
  X(CaptionSource, "Source", {stc3})           \
  X(CaptionOK, "&OK", {IDOK})                  \
  X(CaptionCancel, "&Cancel", {IDCANCEL})      \
  X(CaptionOptions, "&Options", {psh1})        \
  X(CaptionHelp, "&Help", {pshHelp})

class TPPrinterSetupDialog : public TPTranslatedDialog<TPrinterSetupDialog> {
  DECLARE_CLASS(TPPrinterSetupDialog, TPrinterSetupDialog)

  PDIALOG_MEMBERS(TPPrinterSetupDialog, PDIALOG_PRINTER_SETUP_CAPTIONS)
 public:
  PDIALOG_FONT(Font)
  PDIALOG_TITLE
};

// ---- TPFindDialog and TPReplaceDialog ------------------------------------------------------

#define PDIALOG_FIND_CAPTIONS(X)             \
  X(CaptionFind, "Find text", FindWhatLabel) \
  X(CaptionMatchWord, "Match word", {chx1})  \
  X(CaptionMatchCase, "Match case", {chx2})  \
  X(CaptionDirection, "Direction", {grp1})   \
  X(CaptionUp, "Up", {rad1})                 \
  X(CaptionDown, "Down", {rad2})             \
  X(CaptionFindNext, "&Find next", {IDOK})   \
  X(CaptionCancel, "&Cancel", {IDCANCEL})    \
  X(CaptionHelp, "&Help", {pshHelp})

class TPFindDialog : public TPTranslatedDialog<TFindDialog> {
  DECLARE_CLASS(TPFindDialog, TFindDialog)

  PDIALOG_MEMBERS(TPFindDialog, PDIALOG_FIND_CAPTIONS)
 public:
  PDIALOG_FONT(Font)
  PDIALOG_TITLE
};

#define PDIALOG_REPLACE_CAPTIONS(X)                       \
  X(CaptionFind, "&Find", FindWhatLabel)                  \
  X(CaptionReplaceWith, "Replace with", ReplaceWithLabel) \
  X(CaptionMatchWord, "Match word", {chx1})               \
  X(CaptionMatchCase, "Match case", {chx2})               \
  X(CaptionReplace, "&Replace", {psh1})                   \
  X(CaptionReplaceAll, "Replace &all", {psh2})            \
  X(CaptionFindNext, "&Find next", {IDOK})                \
  X(CaptionCancel, "&Cancel", {IDCANCEL})                 \
  X(CaptionHelp, "&Help", {pshHelp})

class TPReplaceDialog : public TPTranslatedDialog<TReplaceDialog> {
  DECLARE_CLASS(TPReplaceDialog, TReplaceDialog)

  PDIALOG_MEMBERS(TPReplaceDialog, PDIALOG_REPLACE_CAPTIONS)
 public:
  PDIALOG_FONT(Font)
  PDIALOG_TITLE
};

// ---- TPFontDialog and TPColorDialog --------------------------------------------------------

#define PDIALOG_FONT_CAPTIONS(X)           \
  X(CaptionFont, "Font", {stc1})           \
  X(CaptionEffects, "Effects", {grp1})     \
  X(CaptionStrikeout, "Strikout", {chx1})  \
  X(CaptionUnderline, "Underline", {chx2}) \
  X(CaptionColor, "Color", {stc4})         \
  X(CaptionFontStyle, "Style", {stc2})     \
  X(CaptionSample, "Sample", {grp2})       \
  X(CaptionSize, "Size", {stc3})           \
  X(CaptionScript, "Script", {stc7})       \
  X(CaptionComment, "", {stc6})            \
  X(CaptionOK, "&OK", {IDOK})              \
  X(CaptionCancel, "&Cancel", {IDCANCEL})  \
  X(CaptionApply, "&Apply", {psh3})        \
  X(CaptionHelp, "&Help", {pshHelp})

// The font of the dialog's own texts is DisplayFont; Font stays the font being chosen.
class TPFontDialog : public TPTranslatedDialog<TFontDialog> {
  DECLARE_CLASS(TPFontDialog, TFontDialog)

  PDIALOG_MEMBERS(TPFontDialog, PDIALOG_FONT_CAPTIONS)
 public:
  PDIALOG_FONT(DisplayFont)
  PDIALOG_TITLE
};

#define PDIALOG_COLOR_CAPTIONS(X)              \
  X(CaptionBasic, "&Basic", {IDC_STATIC})      \
  X(CaptionCustom, "&Custom", CustomLabel)     \
  X(CaptionDefine, "&Define", {COLOR_MIX})     \
  X(CaptionOK, "&OK", {IDOK})                  \
  X(CaptionCancel, "&Cancel", {IDCANCEL})      \
  X(CaptionHelp, "&Help", {pshHelp})           \
  X(CaptionColor, "Color", ColorLabel)         \
  X(CaptionSolid, "Solid", SolidLabel)         \
  X(CaptionHue, "Hue", {COLOR_HUEACCEL})       \
  X(CaptionSat, "Sat", {COLOR_SATACCEL})       \
  X(CaptionLum, "Lum", {COLOR_LUMACCEL})       \
  X(CaptionRed, "Red", {COLOR_REDACCEL})       \
  X(CaptionGreen, "Green", {COLOR_GREENACCEL}) \
  X(CaptionBlue, "Blue", {COLOR_BLUEACCEL})    \
  X(CaptionAdd, "&Add", {COLOR_ADD})

class TPColorDialog : public TPTranslatedDialog<TColorDialog> {
  DECLARE_CLASS(TPColorDialog, TColorDialog)

  PDIALOG_MEMBERS(TPColorDialog, PDIALOG_COLOR_CAPTIONS)
 public:
  PDIALOG_FONT(Font)
  PDIALOG_TITLE
};

#undef PDIALOG_CAPTION_INDEX
#undef PDIALOG_MEMBERS
#undef PDIALOG_CAPTION_ACCESSORS
#undef PDIALOG_FONT
#undef PDIALOG_TITLE
