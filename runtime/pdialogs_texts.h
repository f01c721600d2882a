#pragma once
// What the translated dialogs of pdialogs.h share: their caption
// properties' registration and defaults, and writing texts and a font into
// the controls of a dialog window.

#include <vector>

#include "platform/windows/window_data.h"
#include "runtime/pdialogs.h"

// The file dialogs send the font at once; the others post it, so that it
// arrives after the messages being handled now.
enum class TFontDelivery { Sent, Posted };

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

template <class T>
void PublishCaptions(TClassBuilder<T>& c, const std::vector<TPDialogCaption<T>>& Captions) {
  for (const TPDialogCaption<T>& Caption : Captions)
    c.Property(Caption.Name, Caption.Field, Caption.Field);
}

template <class T>
void SetDefaultCaptions(T& Dialog, const std::vector<TPDialogCaption<T>>& Captions) {
  for (const TPDialogCaption<T>& Caption : Captions) Dialog.*Caption.Field = Caption.Default;
}

// One relabelling of the dialog window Wnd: the title (when the class has
// one and it is not empty), the captions that are not empty in table
// order, then the font.
template <class T>
void WriteDialogTexts(const T& Dialog, HWND Wnd, const String* Title,
                      const std::vector<TPDialogCaption<T>>& Captions,
                      const std::vector<TPDialogControl>& FontControls, TFont* Font,
                      TFontDelivery Delivery) {
  if (!Wnd) return;
  if (Title && !Title->empty()) SetWindowText(Wnd, Title->c_str());
  for (const TPDialogCaption<T>& Caption : Captions) {
    const String& Text = Dialog.*Caption.Field;
    if (!Text.empty()) SetDialogControlText(Wnd, Caption.Control, Text);
  }
  GiveDialogFont(Wnd, FontControls, Font, Delivery);
}
