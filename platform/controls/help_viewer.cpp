/*
 * Looks up a numbered topic in a plain text file and shows it in a read-only memo filling a new
 * window. ShowHelpTopic relies on ReadHelpTopic putting the title on the first line, from which it
 * takes the caption. A missing file, a failed read and an unknown topic all come back as empty
 * text, and then no window is made.
 */
#include "platform/controls/help_viewer.h"

#include "platform/controls/application.h"
#include "platform/controls/memo.h"
#include "platform/rtl/conversions.h"
#include "platform/rtl/file_system.h"
#include "platform/rtl/string_list.h"

namespace {

String ResolveHelpFile(const String& HelpFile) {
  if (FileExists(HelpFile)) return HelpFile;
  String text = ChangeFileExt(HelpFile, ".txt");
  return FileExists(text) ? text : String();
}

}  // namespace

String ReadHelpTopic(const String& HelpFile, int Topic) {
  String file = ResolveHelpFile(HelpFile);
  if (file.empty()) return {};
  TStringList lines;
  try {
    lines.LoadFromFile(file);
  } catch (const std::exception&) {
    return {};
  }
  String result;
  bool inTopic = false;
  const String marker = "#topic ";
  for (int i = 0; i < lines.Count(); ++i) {
    const String& line = lines[i];
    if (line.rfind(marker, 0) == 0) {
      // The next marker line ends the topic, so the first topic with a given number wins.
      if (inTopic) break;
      String rest = line.substr(marker.size());
      size_t space = rest.find(' ');
      Integer number;
      // For "#topic 12 Printing" the rest is "12 Printing": 12 is compared and "Printing" becomes
      // the title. A marker without a valid number is skipped.
      if (TryStrToInt(rest.substr(0, space), number) && number == Topic) {
        inTopic = true;
        result = space == String::npos ? String() : rest.substr(space + 1);
      }
      continue;
    }
    if (inTopic) result += "\n" + line;
  }
  return result;
}

bool ShowHelpTopic(const String& HelpFile, int Topic) {
  String text = ReadHelpTopic(HelpFile, Topic);
  if (text.empty()) return false;
  auto* window = TCustomForm::Create<TForm>(Application);
  window->SetCaption(ExtractFileName(HelpFile) + " - " + text.substr(0, text.find('\n')));
  window->SetBounds(200, 120, 420, 320);
  auto* memo = new TMemo(window);
  memo->SetParent(window);
  memo->SetAlign(alClient);
  memo->SetReadOnly(true);
  memo->SetScrollBars(ssVertical);
  memo->SetTextProp(text);
  window->Show();
  return true;
}
