#pragma once
// The marks in a text that a translation must keep: accelerator marks,
// Format specifiers and references to user-defined strings, found as the
// component and the class library's Format read them, and what a text
// ends with. All work on the bytes of any code page: the marks are ASCII.

#include <string_view>
#include <vector>

#include "platform/rtl/types.h"

// "%" [index ":"] ["-"] [width] ["." precision] type, as Format reads it.
struct TFormatSpecifier {
  size_t Start = 0;
  size_t Length = 0;
  // The argument it formats: the index given, else the one after the
  // previous specifier's.
  Integer Argument = 0;
  // The type letter in lower case (d u e f g n m p s x), or '*' for a width
  // or precision taken from the arguments.
  char Type = 0;
};
// In text order; "%%" and a "%" that starts no specifier are left out.
std::vector<TFormatSpecifier> FindFormatSpecifiers(std::string_view Text);

// A reference "&Name&" to a user-defined string, found as the component's
// expansion finds them: from the first "&", the next "&" at least two
// characters on closes the name, a name with a space ends the search.
struct TUserStringReference {
  size_t Start = 0;
  size_t Length = 0;
  std::string_view Name;
};
std::vector<TUserStringReference> FindUserStringReferences(std::string_view Text);

// The positions of the accelerator marks: a single "&" before a character,
// outside the references; "&&" shows one "&".
std::vector<size_t> FindAcceleratorMarks(std::string_view Text);

// What a text ends with, trailing white space aside: "..." (also for the
// ellipsis character), ".", ":", "?", "!", ";", or nothing. Full-width
// forms count as their ASCII ones.
std::string_view EndingPunctuation(std::string_view Text);

bool IsWhiteSpace(char c);
