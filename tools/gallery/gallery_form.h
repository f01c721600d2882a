#pragma once
// The control gallery: one form holding every control of platform/controls,
// laid out as a classic settings window ("Control Gallery") with sample
// data, a main menu and a popup menu, so people can look at all the
// controls together.

class TComponent;
class TForm;

// Builds the form, owned by Owner (null: the caller frees it); it is not
// shown. Every control and every menu item but the separators has a name,
// for FindComponent.
TForm* CreateGalleryForm(TComponent* Owner);

// The drop-down combo box that gallery_dropdown.png shows dropped down.
inline constexpr const char* GalleryDropDownComboName = "CountryCombo";
// The position in the menu bar of the menu that gallery_menu.png shows open
// (View: check marks, radio items, a disabled item, separators, a submenu).
inline constexpr int GalleryViewMenuPosition = 2;
