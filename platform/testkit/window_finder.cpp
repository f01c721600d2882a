/*
 * Searches live windows by collecting candidate handles, ranking each with a small function object
 * and keeping the best. The child lookups gather descendants at any depth, the caption lookups
 * gather top-level windows, and both go through the same selection. Where nothing matches, the Try
 * forms return null, while the others raise an error that carries a dump of the windows present.
 */
#include "platform/testkit/window_finder.h"

#include <functional>
#include <vector>

#include "platform/controls/win_control.h"
#include "platform/rtl/text_case.h"
#include "platform/testkit/testkit_error.h"
#include "platform/testkit/window_view.h"
#include "platform/windows/win_api.h"

namespace {

// Negative, so that no real rank, with or without the hidden penalty, can equal it.
constexpr int NoMatch = -1;
// Added to the rank of a match that a person cannot see.
constexpr int HiddenPenalty = 2;

// Rank: NoMatch, or lower for a better match.
using TRanking = std::function<int(HWND)>;

// Text ranks come out as 0 shown and exact, 1 shown and stripped, 2 hidden and exact, 3 hidden and
// stripped, so a shown stripped match beats a hidden exact one.
HWND BestOf(const std::vector<HWND>& Candidates, const TRanking& Rank) {
  HWND Best = nullptr;
  int BestRank = NoMatch;
  for (HWND Wnd : Candidates) {
    int Value = Rank(Wnd);
    if (Value == NoMatch) continue;
    if (!IsWindowVisible(Wnd)) Value += HiddenPenalty;
    // BestRank starts at -1, below every real rank, so the null test must let the first match in.
    // The strict comparison keeps the earlier candidate on a tie.
    if (!Best || Value < BestRank) {
      Best = Wnd;
      BestRank = Value;
    }
  }
  return Best;
}

// Parent itself is not in the result, so a search never returns the window it started from.
std::vector<HWND> Descendants(HWND Parent) {
  std::vector<HWND> Result;
  EnumChildWindows(Parent, [&](HWND Child) {
    Result.push_back(Child);
    return TRUE;
  });
  return Result;
}

std::vector<HWND> TopLevelWindows() {
  std::vector<HWND> Result;
  EnumWindows([&](HWND Wnd) {
    Result.push_back(Wnd);
    return TRUE;
  });
  return Result;
}

TRanking ByText(const String& Wanted) {
  // Wanted is captured by value because the ranking outlives this call.
  return [Wanted](HWND Wnd) {
    String Text = GetWindowText(Wnd);
    if (Text == Wanted) return 0;
    return TextMatches(Text, Wanted) ? 1 : NoMatch;
  };
}

void RequireParent(HWND Parent, const String& What) {
  if (!IsWindow(Parent))
    throw ETestkitError("Cannot look for " + What + ": the window to look in does not exist");
}

// What completes the sentence in both errors, so it has to read as a noun phrase.
HWND FindChild(HWND Parent, const TRanking& Rank, const String& What) {
  RequireParent(Parent, What);
  if (HWND Found = BestOf(Descendants(Parent), Rank)) return Found;
  throw ETestkitError("No " + What + " in " + DescribeWindowTree(Parent));
}

String Quoted(const String& Text) {
  return "\"" + Text + "\"";
}

TRanking ByClass(const String& ClassName) {
  return [ClassName](HWND Wnd) { return SameText(GetClassName(Wnd), ClassName) ? 0 : NoMatch; };
}

TRanking ById(HWND Parent, int Id) {
  // Looked up once, when the ranking is made. When there is no direct child with the ID, Direct is
  // null and every match ranks 1.
  HWND Direct = GetDlgItem(Parent, Id);
  return [Direct, Id](HWND Wnd) {
    if (LOWORD(static_cast<uintptr_t>(GetDlgCtrlID(Wnd))) != LOWORD(static_cast<uintptr_t>(Id)))
      return NoMatch;
    return Wnd == Direct ? 0 : 1;
  };
}

TRanking ByName(const String& Name) {
  return [Name](HWND Wnd) {
    // Windows that no control owns give null here and are passed over; the name must match
    // exactly, letter case included.
    TWinControl* Control = FindControl(Wnd);
    return Control && Control->Name() == Name ? 0 : NoMatch;
  };
}

}  // namespace

HWND FindActiveWindow() {
  if (HWND Active = GetActiveWindow()) return Active;
  throw ETestkitError("No window is active. Top-level windows:\n" + DescribeTopLevelWindows());
}

HWND TryFindTopLevelWindow(const String& Caption) {
  return BestOf(TopLevelWindows(), ByText(Caption));
}

HWND FindTopLevelWindow(const String& Caption) {
  if (HWND Found = TryFindTopLevelWindow(Caption)) return Found;
  throw ETestkitError("No top-level window with the caption " + Quoted(Caption) +
                      ". Top-level windows:\n" + DescribeTopLevelWindows());
}

HWND TryFindChildByText(HWND Parent, const String& Text) {
  return IsWindow(Parent) ? BestOf(Descendants(Parent), ByText(Text)) : nullptr;
}

HWND FindChildByText(HWND Parent, const String& Text) {
  return FindChild(Parent, ByText(Text), "window with the text " + Quoted(Text));
}

HWND TryFindChildByClass(HWND Parent, const String& ClassName) {
  return IsWindow(Parent) ? BestOf(Descendants(Parent), ByClass(ClassName)) : nullptr;
}

HWND FindChildByClass(HWND Parent, const String& ClassName) {
  return FindChild(Parent, ByClass(ClassName), "window of the class " + ClassName);
}

HWND TryFindChildById(HWND Parent, int Id) {
  return IsWindow(Parent) ? BestOf(Descendants(Parent), ById(Parent, Id)) : nullptr;
}

HWND FindChildById(HWND Parent, int Id) {
  return FindChild(Parent, ById(Parent, Id), "window with the ID " + std::to_string(Id));
}

HWND TryFindChildByName(HWND Parent, const String& Name) {
  return IsWindow(Parent) ? BestOf(Descendants(Parent), ByName(Name)) : nullptr;
}

HWND FindChildByName(HWND Parent, const String& Name) {
  return FindChild(Parent, ByName(Name), "control named " + Name);
}
