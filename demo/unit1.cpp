/*
 * Implements the demo form: entering a memo selects its language, and the menu is drawn by the
 * form itself so that its captions appear in the right script. After each translation
 * Polyverb1Translated marks the menu items owner-drawn and gives Label6's font the language's
 * character set. Windows then sends measure and draw messages, which WndProc passes to
 * MeasureMenuItem and DrawMenuItem. Both find the caption from the native item ID and use Label6's
 * font, so that font is the state linking translation and menu.
 */
#include "demo/unit1.h"

#include "platform/graphics/canvas.h"
#include "platform/graphics/charset.h"
#include "platform/graphics/color.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/text_output.h"
#include "platform/rtl/form_file.h"
#include "platform/windows/win_api.h"

REGISTER_CLASS(TForm1)

TForm1* Form1 = nullptr;

// The form file, turned into bytes at build time from unit1.pfm.
extern const char Unit1FormFile[];
extern const unsigned long Unit1FormFileSize;

namespace {

// Registers the form file during static initialisation; the comma expression only gives the
// constant a value. The explicit size keeps any zero bytes in the data.
[[maybe_unused]] const bool FormFileRegistered =
    (RegisterFormResource("TForm1", String(Unit1FormFile, Unit1FormFileSize)), true);

struct TDemoLanguage {
  const char* Name;
  Byte Charset;
};

// In the order of the memos. Polish texts are stored in code page 1250, so
// they are read as Eastern European, not Baltic (1257): Baltic shows
// "tłumaczący" as "t³umacz¹cy" and has no "ś" for "Wyjść".
constexpr TDemoLanguage DemoLanguages[] = {
    {"English", ANSI_CHARSET},
    {"Polish", EASTEUROPE_CHARSET},
    {"Greek", GREEK_CHARSET},
    {"Russian", RUSSIAN_CHARSET},
};

// Gives a font a new character set the way the system does it: through its
// logical description and a font made from that.
void SetFontCharset(TFont* Font, int Charset) {
  // Everything but the character set is carried over from the current font, so face, size and
  // style stay. A negative Charset, as DemoLanguageCharset returns for an unknown name, keeps the
  // old set too.
  LOGFONT logFont;
  GetObject(Font->Handle(), sizeof logFont, &logFont);
  if (Charset >= 0) logFont.lfCharSet = static_cast<BYTE>(Charset);
  Font->SetHandle(CreateFontIndirect(logFont));
}

// The form's canvas has a device context only while the form paints; menu
// items are measured outside of that, on a memory device context.
class TMeasuringCanvas {
 public:
  explicit TMeasuringCanvas(TCanvas* Canvas) : FCanvas(Canvas) {
    // A canvas that already has a context keeps it. FDC then stays null, which tells the
    // destructor to leave the canvas alone.
    if (FCanvas->HandleAllocated()) return;
    FDC = CreateCompatibleDC(nullptr);
    FCanvas->SetHandle(FDC);
  }
  ~TMeasuringCanvas() {
    if (!FDC) return;
    // Detached first, so the canvas never holds a deleted context.
    FCanvas->SetHandle(nullptr);
    DeleteDC(FDC);
  }
  // A copy would delete the same context twice.
  TMeasuringCanvas(const TMeasuringCanvas&) = delete;
  TMeasuringCanvas& operator=(const TMeasuringCanvas&) = delete;

 private:
  TCanvas* FCanvas;
  HDC FDC = nullptr;
};

}  // namespace

int DemoLanguageCharset(const String& LanguageName) {
  for (const TDemoLanguage& language : DemoLanguages)
    if (LanguageName == language.Name) return language.Charset;
  return -1;
}

// ---- Registration -----------------------------------------------------------------

void TForm1::Publish(TClassBuilder<TForm1>& c) {
  c.Field("Label1", &TForm1::Label1);
  c.Field("Label2", &TForm1::Label2);
  c.Field("Label3", &TForm1::Label3);
  c.Field("Label4", &TForm1::Label4);
  c.Field("Label5", &TForm1::Label5);
  c.Field("Label6", &TForm1::Label6);
  c.Field("Memo1", &TForm1::Memo1);
  c.Field("Memo2", &TForm1::Memo2);
  c.Field("Memo3", &TForm1::Memo3);
  c.Field("Memo4", &TForm1::Memo4);
  c.Field("Polyverb1", &TForm1::Polyverb1);
  c.Field("MainMenu1", &TForm1::MainMenu1);
  c.Field("File1", &TForm1::File1);
  c.Field("Open1", &TForm1::Open1);
  c.Field("N1", &TForm1::N1);
  c.Field("Exit1", &TForm1::Exit1);
  c.Field("Edit1", &TForm1::Edit1);
  c.Field("Copy1", &TForm1::Copy1);
  c.Field("Language1", &TForm1::Language1);
  c.Field("Help1", &TForm1::Help1);
  c.Field("About1", &TForm1::About1);
  c.Field("PopupMenu1", &TForm1::PopupMenu1);
  c.Field("Test11", &TForm1::Test11);
  c.Field("Test21", &TForm1::Test21);
  c.Field("Test31", &TForm1::Test31);
  c.Method<TNotifyEvent>("FormCreate", &TForm1::FormCreate);
  c.Method<TNotifyEvent>("Memo1Enter", &TForm1::Memo1Enter);
  c.Method<TNotifyEvent>("Memo2Enter", &TForm1::Memo2Enter);
  c.Method<TNotifyEvent>("Memo3Enter", &TForm1::Memo3Enter);
  c.Method<TNotifyEvent>("Memo4Enter", &TForm1::Memo4Enter);
  c.Method<TTranslatedEvent>("Polyverb1Translated", &TForm1::Polyverb1Translated);
}

// ---- Events -----------------------------------------------------------------------

void TForm1::FormCreate(TObject*) {
  // Must be in the order of DemoLanguages, as both are read with the same index.
  TMemo* memos[] = {Memo1, Memo2, Memo3, Memo4};
  for (size_t i = 0; i < std::size(memos); ++i)
    SetFontCharset(memos[i]->Font(), DemoLanguages[i].Charset);
}

void TForm1::Memo1Enter(TObject*) {
  Polyverb1->SetLanguage("English", false);
}
void TForm1::Memo2Enter(TObject*) {
  Polyverb1->SetLanguage("Polish", false);
}
void TForm1::Memo3Enter(TObject*) {
  Polyverb1->SetLanguage("Greek", false);
}
void TForm1::Memo4Enter(TObject*) {
  Polyverb1->SetLanguage("Russian", false);
}

void TForm1::Polyverb1Translated(TObject*, const String& LanguageName, bool) {
  MENUITEMINFO info;
  info.cbSize = sizeof info;
  // Only the type is set, so the items' IDs and submenus stay as they are.
  info.fMask = MIIM_TYPE;
  info.fType = MFT_OWNERDRAW;
  TMenuItem* bar = MainMenu1->Items();
  for (int i = 0; i < bar->Count(); ++i) {
    TMenuItem* top = bar->Items(i);
    // FALSE means the item is looked up by ID, not by position.
    SetMenuItemInfo(MainMenu1->Handle(), MenuItemID(top), FALSE, &info);
    // Separators, whose caption is "-", are left for the system to draw.
    for (int j = 0; j < top->Count(); ++j)
      if (TMenuItem* child = top->Items(j); child->Caption() != "-")
        SetMenuItemInfo(top->Handle(), MenuItemID(child), FALSE, &info);
  }
  SetFontCharset(Label6->Font(), DemoLanguageCharset(LanguageName));
  // Windows does not show changes to a menu bar until it is redrawn.
  DrawMenuBar(Handle());
}

// ---- The owner-drawn menu ---------------------------------------------------------

UINT TForm1::MenuItemID(TMenuItem* Item) {
  // Asks the native menu for the item's ID by position, falling back to Command when the item has
  // no parent, is hidden or cannot be queried.
  TMenuItem* parent = Item->Parent();
  if (!parent || !Item->Visible()) return Item->Command();
  // Top-level items live in the main menu's handle, deeper ones in their parent's popup.
  HMENU menu = parent == MainMenu1->Items() ? MainMenu1->Handle() : parent->Handle();
  // Hidden items are not counted: with the second of three items hidden, the third is at position
  // 1.
  UINT position = 0;
  for (int i = 0; i < parent->Count() && parent->Items(i) != Item; ++i)
    if (parent->Items(i)->Visible()) ++position;
  MENUITEMINFO info;
  info.cbSize = sizeof info;
  info.fMask = MIIM_ID;
  if (!GetMenuItemInfo(menu, position, TRUE, &info)) return Item->Command();
  return info.wID;
}

// Searches the bar and one level below it. An unknown ID gives an empty string, and if several
// items share an ID the last one reached wins.
String TForm1::FindMenuCaption(UINT ID) {
  String caption;
  TMenuItem* bar = MainMenu1->Items();
  for (int i = 0; i < bar->Count(); ++i) {
    TMenuItem* top = bar->Items(i);
    if (MenuItemID(top) == ID) {
      caption = top->Caption();
      continue;
    }
    for (int j = 0; j < top->Count(); ++j)
      if (MenuItemID(top->Items(j)) == ID) caption = top->Items(j)->Caption();
  }
  return caption;
}

bool TForm1::IsMenuBarItem(UINT ID) {
  TMenuItem* bar = MainMenu1->Items();
  for (int i = 0; i < bar->Count(); ++i)
    if (MenuItemID(bar->Items(i)) == ID) return true;
  return false;
}

void TForm1::WndProc(TMessage& Message) {
  // The inherited handling comes first, so the sizes set below are the ones that remain.
  TForm::WndProc(Message);
  // Combo boxes and list boxes send these too; only menu items are ours.
  if (Message.Msg == WM_MEASUREITEM) {
    auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(Message.LParam);
    if (item && item->CtlType == ODT_MENU) MeasureMenuItem(*item);
  } else if (Message.Msg == WM_DRAWITEM) {
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(Message.LParam);
    if (item && item->CtlType == ODT_MENU) DrawMenuItem(*item);
  }
}

void TForm1::MeasureMenuItem(MEASUREITEMSTRUCT& Item) {
  String caption = FindMenuCaption(Item.itemID);
  // Must exist before the canvas is used for measuring; its destructor detaches the context again
  // on return.
  TMeasuringCanvas measuring(Canvas());
  // Measured in the font the item is drawn with, so every script fits.
  Canvas()->Font()->Assign(Label6->Font());
  // Zero stands for "not measured yet". A bar item with text 40 pixels wide gets 42 and skips the
  // next step; a popup item gets 40 plus the check mark's width plus 10.
  Item.itemWidth = 0;
  if (IsMenuBarItem(Item.itemID)) Item.itemWidth = Canvas()->TextWidth(caption) + 2;
  if (Item.itemWidth == 0)
    Item.itemWidth = Canvas()->TextWidth(caption) + GetSystemMetrics(SM_CXMENUCHECK) + 10;
  Item.itemHeight = (Canvas()->TextHeight(caption) | GetSystemMetrics(SM_CYMENUCHECK)) + 3;
}

void TForm1::DrawMenuItem(DRAWITEMSTRUCT& Item) {
  RECT rect = Item.rcItem;
  rect.top += 1;
  String caption = FindMenuCaption(Item.itemID);
  HDC dc = Item.hDC;
  // The same font as in MeasureMenuItem, so the text matches the measured width.
  SelectObject(dc, Label6->Font()->Handle());
  if (Item.itemState & ODS_SELECTED) {
    SetTextColor(dc, static_cast<COLORREF>(ColorToRGB(StringToColor("clHighLightText"))));
    SetBkColor(dc, static_cast<COLORREF>(ColorToRGB(StringToColor("clHighLight"))));
  }
  // An empty string with ETO_OPAQUE just fills the rectangle with the background colour. It has to
  // come before the check and caption, or it would cover them.
  ExtTextOut(dc, 0, 0, ETO_OPAQUE | ETO_CLIPPED, &rect, "", 0, nullptr);
  // The radio entries of the Language menu show their check as a letter.
  if (Item.itemState & ODS_CHECKED)
    ExtTextOut(dc, rect.left + 2, rect.top, ETO_CLIPPED, &rect, "O", 1, nullptr);
  // Popup items leave room for the check mark column; bar items have none and need only a small
  // margin.
  rect.left += IsMenuBarItem(Item.itemID) ? 6 : GetSystemMetrics(SM_CXMENUCHECK);
  // DrawText treats "&" as the accelerator prefix, so "&Open" appears with its O underlined.
  DrawText(dc, caption.c_str(), -1, &rect, 0);
}
