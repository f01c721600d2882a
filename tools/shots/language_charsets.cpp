/*
 * Switches a form's fonts and menu captions to a character set and back. The constructor records
 * each font's designed set; Apply sets the fonts from that record, then walks the menus and
 * rewrites their captions in place. The record must therefore be made before the first Apply.
 */
#include "tools/shots/language_charsets.h"

#include "platform/controls/forms.h"
#include "platform/controls/menus.h"
#include "platform/graphics/charset.h"
#include "platform/windows/menus.h"

TLanguageCharsets::TLanguageCharsets(TForm* Form) : FForm(Form) {
  FFonts.push_back({Form->Font(), Form->Font()->Charset()});
  for (int i = 0; i < Form->ComponentCount(); ++i)
    if (auto* control = dynamic_cast<TControl*>(Form->Components(i));
        control && !control->ParentFont())
      FFonts.push_back({control->Font(), control->Font()->Charset()});
}

void TLanguageCharsets::Apply(int Charset) {
  for (const auto& [font, designed] : FFonts)
    font->SetCharset(Charset < 0 ? designed : static_cast<Byte>(Charset));
  for (int i = 0; i < FForm->ComponentCount(); ++i)
    if (auto* menu = dynamic_cast<TMenu*>(FForm->Components(i)))
      ApplyToMenu(menu->Items(), menu->Handle(), Charset);
}

// The menu's entries are the visible items in order; each keeps whatever
// follows its caption (a tab and the shortcut).
void TLanguageCharsets::ApplyToMenu(TMenuItem* Parent, HMENU Menu, int Charset) {
  UINT position = 0;
  for (int i = 0; i < Parent->Count(); ++i) {
    TMenuItem* item = Parent->Items(i);
    if (!item->Visible()) continue;
    // Counted before the separator test, since separators take up an entry too, while hidden items
    // do not: with the second of three items hidden, the third is at 1.
    UINT at = position++;
    if (item->Count() > 0) ApplyToMenu(item, item->Handle(), Charset);
    // Room for the caption read in any code page and a shortcut.
    String shown(item->Caption().size() * 3 + 256, '\0');
    MENUITEMINFO info;
    info.fMask = MIIM_FTYPE | MIIM_STRING;
    info.dwTypeData = shown.data();
    info.cch = static_cast<UINT>(shown.size());
    if (!GetMenuItemInfo(Menu, at, TRUE, &info) || (info.fType & (MFT_SEPARATOR | MFT_BITMAP)))
      continue;
    shown.resize(info.cch);
    size_t tab = shown.find('\t');
    // Decodes the item's own Caption, not the text shown, so repeated calls do not decode twice.
    // Only the part from the tab on comes from the menu.
    String caption = Charset < 0 ? item->Caption() : DecodeText(item->Caption(), Byte(Charset));
    String text = caption + (tab == String::npos ? String() : shown.substr(tab));
    info.fMask = MIIM_STRING;
    info.dwTypeData = text.data();
    SetMenuItemInfo(Menu, at, TRUE, &info);
  }
}
