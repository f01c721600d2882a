#pragma once
// No two controls of a dialog may share an accelerator in a language: the
// dialog's table is checked as a translator would leave it.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/rtl/text_case.h"
#include "runtime/polyverb.h"

// Controls are the dialog's own controls with an accelerator in their
// Caption; CollapseProp is the user string of ExpandBtn's other caption
// (Expand All and Collapse All are one button).
inline void ExpectUniqueAccelerators(TPolyverb& Table, Integer ID, const std::set<String>& Controls,
                                     const String& ExpandBtn, const String& CollapseProp) {
  std::map<String, String> owner;
  for (int i = 0; i < Table.ItemCount(); ++i) {
    TLangItem* item = Table.Item(i);
    if (!item || item->Kind != lkValue || item->ID != ID) continue;
    String control;
    if (Controls.count(item->CompName) && item->PropName == "Caption")
      control = item->CompName;
    else if (item->PropName == CollapseProp)
      control = ExpandBtn;
    else
      continue;
    size_t mark = item->Text.find('&');
    ASSERT_NE(mark, String::npos) << ID << " " << item->CompName << " " << item->Text;
    String key = LowerCase(item->Text.substr(mark + 1, 1));
    auto [it, fresh] = owner.emplace(key, control);
    EXPECT_TRUE(fresh || it->second == control)
        << "language " << ID << ": '" << key << "' of " << control << " and " << it->second;
  }
}
