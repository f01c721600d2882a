#pragma once
// TForm1: the demo's one form. Four memos switch its translation component
// among English, Polish, Greek and Russian; the main menu draws itself in
// the character set of the current language, since each language's texts
// are bytes of its own Windows code page.

#include "platform/controls/forms.h"
#include "platform/controls/label.h"
#include "platform/controls/memo.h"
#include "platform/controls/menus.h"
#include "runtime/polyverb.h"

class TForm1 : public TForm {
  DECLARE_CLASS(TForm1, TForm)

 public:
  using TForm::TForm;
  static void Publish(TClassBuilder<TForm1>& c);

  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TLabel* Label4 = nullptr;
  TLabel* Label5 = nullptr;
  TLabel* Label6 = nullptr;
  TMemo* Memo1 = nullptr;
  TMemo* Memo2 = nullptr;
  TMemo* Memo3 = nullptr;
  TMemo* Memo4 = nullptr;
  TPolyverb* Polyverb1 = nullptr;
  TMainMenu* MainMenu1 = nullptr;
  TMenuItem* File1 = nullptr;
  TMenuItem* Open1 = nullptr;
  TMenuItem* N1 = nullptr;
  TMenuItem* Exit1 = nullptr;
  TMenuItem* Edit1 = nullptr;
  TMenuItem* Copy1 = nullptr;
  TMenuItem* Language1 = nullptr;
  TMenuItem* Help1 = nullptr;
  TMenuItem* About1 = nullptr;
  TPopupMenu* PopupMenu1 = nullptr;
  TMenuItem* Test11 = nullptr;
  TMenuItem* Test21 = nullptr;
  TMenuItem* Test31 = nullptr;

  void FormCreate(TObject* Sender);
  void Memo1Enter(TObject* Sender);
  void Memo2Enter(TObject* Sender);
  void Memo3Enter(TObject* Sender);
  void Memo4Enter(TObject* Sender);
  // After every completed switch: makes the main menu owner-drawn (the
  // Language entries are new each time) and gives Label6, and so the menu,
  // the language's character set.
  void Polyverb1Translated(TObject* Sender, const String& LanguageName, bool Successful);

  // The caption of the main-menu item with that identifier, searched in the
  // menu bar and one level below it; empty when none has it.
  String FindMenuCaption(UINT ID);
  // The identifier a main-menu item has in its menu: what WM_MEASUREITEM and
  // WM_DRAWITEM carry and what a look-up by command finds. The platform's
  // menus give an item that opens a submenu the submenu's number, not its
  // Command, so the identifier is read from the menu.
  UINT MenuItemID(TMenuItem* Item);

 protected:
  void WndProc(TMessage& Message) override;

 private:
  bool IsMenuBarItem(UINT ID);
  void MeasureMenuItem(MEASUREITEMSTRUCT& Item);
  void DrawMenuItem(DRAWITEMSTRUCT& Item);
};

// The character set a language's texts are written for; -1 for a language
// the demo does not know.
int DemoLanguageCharset(const String& LanguageName);

// The main form, as the program's start-up creates it.
extern TForm1* Form1;
