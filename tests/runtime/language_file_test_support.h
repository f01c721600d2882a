#pragma once
// For the language-file tests: whole-file bytes, byte images built from readable pieces, and
// answering the message box of ShowFileError.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <source_location>
#include <vector>

#include "platform/dialogs/message_box.h"
#include "platform/testkit/testkit_gtest.h"
#include "platform/windows/win_api.h"
#include "platform/windows/window_data.h"
#include "support/scratch_dir.h"

inline String ReadBytes(const String& Path) {
  std::ifstream file(Path, std::ios::binary);
  return String(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const String& Path, const String& Bytes) {
  std::ofstream file(Path, std::ios::binary | std::ios::trunc);
  file.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
}

// Bytes of the binary layout: words, longs, strings, records and sections.
struct TBytes {
  String Bytes;
  TBytes& Number(int Value) {
    Bytes += static_cast<char>(Value & 0xFF);
    Bytes += static_cast<char>((Value >> 8) & 0xFF);
    return *this;
  }
  TBytes& Long(uint32_t Value) {
    for (int i = 0; i < 4; ++i) Bytes += static_cast<char>((Value >> (8 * i)) & 0xFF);
    return *this;
  }
  TBytes& Text(const String& Text) {
    if (Text.size() <= 254) {
      Bytes += static_cast<char>(Text.size());
    } else {
      Bytes += '\xFF';
      Long(static_cast<uint32_t>(Text.size()));
    }
    Bytes += Text;
    return *this;
  }
  TBytes& Language(int ID, const String& Name) {
    return Number(1).Number(0).Number(ID).Text(Name).Number(0);
  }
  TBytes& Value(int ID, const String& Text, const String& Comp, const String& Prop, int Index) {
    return Number(1).Number(1).Number(ID).Text(Text).Text(Comp).Text(Prop).Number(Index);
  }
  // A section whose end offset is computed from where it starts.
  TBytes& Section(const String& Name, const String& Body) {
    uint32_t end = static_cast<uint32_t>(Bytes.size() + 2 + 4 + 1 + Name.size() + Body.size());
    Number(1).Long(end).Text(Name);
    Bytes += Body;
    return *this;
  }
};

inline const char* const kLanHeader = "TPolyverb v 1.00 Languages file - layout 1995 Kestra";

// A "Languages:" body.
inline String LanguagesBody(const std::vector<std::pair<int, String>>& Languages,
                            const String& Stamp = "36000.5") {
  TBytes body;
  body.Text(Stamp).Number(1);
  for (const auto& [id, name] : Languages) body.Language(id, name);
  return body.Number(0).Bytes;
}

// Queues what a person does with the next message box: read its text into
// Text, then click OK. A session must be alive.
inline void QueueMessageBoxAnswer(String& Text,
                                  std::source_location Where = std::source_location::current()) {
  QueueCheck(
      [&Text](HWND Box) {
        ASSERT_NE(Box, nullptr);
        Text = GetWindowText(GetDlgItem(Box, IDC_MESSAGE_TEXT));
      },
      Where);
  QueueClick("OK", Where);
}
