#pragma once
// The gallery without a screen: the form shown headless and rendered to PNG
// files for people to look at.

#include "platform/rtl/types.h"

class TForm;

struct TGallerySnapshots {
  String Form;      // gallery.png: the whole form
  String DropDown;  // gallery_dropdown.png: the country combo box dropped down
  String Menu;      // gallery_menu.png: the View menu open
};

// Shows the form (headless backend), writes the three PNG files into
// Directory (made when missing) and returns their paths. The form is left
// shown, with its menus and lists closed again. Raises what the file
// functions raise when a file cannot be written, EInvalidOperation when the
// form lacks the combo box or menu the snapshots show.
TGallerySnapshots TakeGallerySnapshots(TForm* Form, const String& Directory);
