/*
 * Gives the common dialogs one table of compile-time control IDs, so that the code that creates a
 * control and the code that handles its messages agree on its number. The values are constants and
 * can serve as case labels. Each kind of control with an 0x04xx number has its own block, starting
 * at a multiple of 0x10, so the last hex digit is the position in the kind minus one. The colour
 * dialog's controls are numbered in decimal from 700 and stay below those blocks.
 */
#pragma once
// The standard control identifiers of the common dialogs, with their real
// values: code that changes a dialog's texts finds its controls by them.
// Unnamed labels carry IDC_STATIC (0xFFFF as the dialog templates store it).

inline constexpr int IDC_STATIC = -1;

// Push buttons; pshHelp is the Help button of every common dialog.
inline constexpr int psh1 = 0x0400;
inline constexpr int psh2 = 0x0401;
inline constexpr int psh3 = 0x0402;
inline constexpr int psh4 = 0x0403;
inline constexpr int psh5 = 0x0404;
inline constexpr int psh6 = 0x0405;
inline constexpr int psh7 = 0x0406;
inline constexpr int psh8 = 0x0407;
inline constexpr int psh9 = 0x0408;
inline constexpr int psh10 = 0x0409;
inline constexpr int psh11 = 0x040A;
inline constexpr int psh12 = 0x040B;
inline constexpr int psh13 = 0x040C;
inline constexpr int psh14 = 0x040D;
inline constexpr int psh15 = 0x040E;
// An alias, not a new number: both names are 0x040E. A switch cannot have a case for each, and a
// dialog that has a Help button cannot use psh15 for another control.
inline constexpr int pshHelp = psh15;
// Takes the last number of the push button block; the next one, 0x0410, is already chx1.
inline constexpr int psh16 = 0x040F;

// Check boxes.
inline constexpr int chx1 = 0x0410;
// The digit rule at work: the second check box is 0x0410 + 1.
inline constexpr int chx2 = 0x0411;
inline constexpr int chx3 = 0x0412;
inline constexpr int chx4 = 0x0413;

// Radio buttons.
inline constexpr int rad1 = 0x0420;
inline constexpr int rad2 = 0x0421;
inline constexpr int rad3 = 0x0422;
inline constexpr int rad4 = 0x0423;

// Group boxes.
inline constexpr int grp1 = 0x0430;
inline constexpr int grp2 = 0x0431;
inline constexpr int grp3 = 0x0432;
inline constexpr int grp4 = 0x0433;

// Static texts.
inline constexpr int stc1 = 0x0440;
inline constexpr int stc2 = 0x0441;
inline constexpr int stc3 = 0x0442;
inline constexpr int stc4 = 0x0443;
inline constexpr int stc5 = 0x0444;
inline constexpr int stc6 = 0x0445;
inline constexpr int stc7 = 0x0446;
inline constexpr int stc8 = 0x0447;
inline constexpr int stc9 = 0x0448;
inline constexpr int stc10 = 0x0449;
inline constexpr int stc11 = 0x044A;
inline constexpr int stc12 = 0x044B;
inline constexpr int stc13 = 0x044C;
inline constexpr int stc14 = 0x044D;
inline constexpr int stc15 = 0x044E;
// Fills the static text block to its end at 0x044F. No name here uses 0x0450 to 0x045F, and the
// list boxes start at 0x0460.
inline constexpr int stc16 = 0x044F;

// List boxes.
inline constexpr int lst1 = 0x0460;
inline constexpr int lst2 = 0x0461;

// Combo boxes.
inline constexpr int cmb1 = 0x0470;
inline constexpr int cmb2 = 0x0471;
inline constexpr int cmb3 = 0x0472;
inline constexpr int cmb4 = 0x0473;
inline constexpr int cmb5 = 0x0474;

// Edit boxes.
inline constexpr int edt1 = 0x0480;
inline constexpr int edt2 = 0x0481;
inline constexpr int edt3 = 0x0482;

// The colour dialog's own controls.
inline constexpr int COLOR_HUESCROLL = 700;
// From here the numbers follow no block rule and have gaps: 722 and 729 have no name.
inline constexpr int COLOR_SATSCROLL = 701;
inline constexpr int COLOR_LUMSCROLL = 702;
inline constexpr int COLOR_HUE = 703;
inline constexpr int COLOR_SAT = 704;
inline constexpr int COLOR_LUM = 705;
inline constexpr int COLOR_RED = 706;
inline constexpr int COLOR_GREEN = 707;
inline constexpr int COLOR_BLUE = 708;
inline constexpr int COLOR_CURRENT = 709;
inline constexpr int COLOR_RAINBOW = 710;
inline constexpr int COLOR_SAVE = 711;
inline constexpr int COLOR_ADD = 712;
inline constexpr int COLOR_SOLID = 713;
inline constexpr int COLOR_TUNE = 714;
inline constexpr int COLOR_SCHEMES = 715;
inline constexpr int COLOR_ELEMENT = 716;
inline constexpr int COLOR_SAMPLES = 717;
inline constexpr int COLOR_PALETTE = 718;
inline constexpr int COLOR_MIX = 719;
inline constexpr int COLOR_BOX1 = 720;
inline constexpr int COLOR_CUSTOM1 = 721;
inline constexpr int COLOR_HUEACCEL = 723;
inline constexpr int COLOR_SATACCEL = 724;
inline constexpr int COLOR_LUMACCEL = 725;
inline constexpr int COLOR_REDACCEL = 726;
inline constexpr int COLOR_GREENACCEL = 727;
inline constexpr int COLOR_BLUEACCEL = 728;
inline constexpr int COLOR_SOLID_LEFT = 730;
inline constexpr int COLOR_SOLID_RIGHT = 731;
