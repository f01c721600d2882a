#pragma once
// The syntax of form files, as a tree that the form reader walks. Parsing the
// whole text first means a syntax error never leaves half-built components.

#include <vector>

#include "platform/rtl/types.h"

struct TFormItem;

struct TFormValue {
  enum TKind { vkInteger, vkFloat, vkString, vkIdent, vkSet, vkList, vkCollection, vkBinary };
  TKind Kind = vkInteger;
  Int64 Integer = 0;
  double Float = 0;
  String Text;                   // vkString, vkIdent; the bytes of vkBinary
  std::vector<String> Members;   // vkSet
  std::vector<TFormValue> List;  // vkList
  std::vector<TFormItem> Items;  // vkCollection
  int Line = 0;
};

struct TFormProperty {
  String Path;  // "Caption", "Font.Name", "Lines.Strings"
  TFormValue Value;
  int Line = 0;
};

struct TFormItem {
  std::vector<TFormProperty> Properties;
  int Line = 0;
};

struct TFormObject {
  bool Inherited = false;  // "inherited": the component comes from an ancestor form
  String Name;
  String ClassName;
  std::vector<TFormProperty> Properties;
  std::vector<TFormObject> Children;
  int Line = 0;
};

// Raised for a syntax error, with the line it was found on.
struct TFormSyntaxError {
  int Line;
  String Reason;
};

// Parses a whole form file; throws TFormSyntaxError.
TFormObject ParseFormText(const String& Text);

// The form-file spelling of a text: quoted, with '' for a quote and #n for
// control bytes and for high bytes of texts that are not UTF-8.
String QuoteFormString(const String& Value);
