#pragma once
// TSortList: a sorted index from key text to an integer payload (normally a
// position in a language table), used while tables are read or merged so
// each look-up is a binary search. Keys compare byte for byte; duplicates are
// allowed and a new key goes in front of equal ones.

#include "platform/rtl/string_list.h"

class TSortList : public TStringList {
 public:
  // Inserts Key at its sorted place with Payload in the line's object slot.
  void AddSorted(const String& Key, Integer Payload);
  // Binary search for Key. With Payload -1 on entry (position mode) Payload
  // receives where the key is or belongs; otherwise (look-up mode) it receives
  // the payload of the last line compared, meaningful only when found.
  bool FindSorted(const String& Key, Integer& Payload) const;
  Integer PayloadAt(Integer Index) const;
};
