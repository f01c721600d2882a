/*
 * Checks the string list: searching, sorting, duplicates, change events, and its text, comma text,
 * name=value, file and stream forms. Most tests fill a list with Fill, run an operation and
 * compare a snapshot taken by Lines, often next to the objects attached to the lines.
 * TCountingList records the change events and update brackets as a short string, so that their
 * order can be compared in one step. The lists hold plain pointers to objects that live on the
 * test's stack, declared ahead of the list.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/memory_stream.h"
#include "platform/rtl/string_list.h"
#include "platform/rtl/strings.h"
#include "platform/rtl/typinfo.h"

namespace {

// Copies the lines into a vector, so that a failed comparison prints the whole content.
std::vector<String> Lines(const TStrings& List) {
  std::vector<String> Result;
  for (Integer I = 0; I < List.Count(); ++I) Result.push_back(List[I]);
  return Result;
}

// Goes through Add, so a list that is already sorted places each line by order and applies its
// duplicates rule.
void Fill(TStrings& List, const std::vector<String>& Lines) {
  for (const String& S : Lines) List.Add(S);
}

TEST(TStringsTest, IndexOfIgnoresLetterCaseIncludingUtf8) {
  struct Case {
    String Stored;
    String Sought;
    bool Found;
  };
  const Case Cases[] = {
      {"Deutsch", "DEUTSCH", true},
      {"ŁÓDŹ", "łódź", true},
      {"Ελληνικά", "ΕΛΛΗΝΙΚΆ", true},
      {"Русский", "русский", true},
      {"łódź", "lodz", false},
      {"Deutsch", "Deutsc", false},
      {"", "", true},
  };
  // Each case runs on an unsorted and a sorted list, because both must agree on what counts as
  // equal. "Deutsc" shows that a mere prefix is no match, and "lodz" that diacritics count.
  for (bool Sorted : {false, true}) {
    for (const Case& C : Cases) {
      TStringList List;
      Fill(List, {"alpha", C.Stored, "omega"});
      List.SetSorted(Sorted);
      Integer Index = List.IndexOf(C.Sought);
      if (C.Found) {
        ASSERT_GE(Index, 0) << C.Stored << " vs " << C.Sought << (Sorted ? " sorted" : "");
        // The stored spelling must come back, not the one searched for.
        EXPECT_EQ(List[Index], C.Stored);
      } else {
        EXPECT_EQ(Index, -1) << C.Stored << " vs " << C.Sought << (Sorted ? " sorted" : "");
      }
    }
  }
}

TEST(TStringsTest, IndexErrorsRaiseStringListErrors) {
  struct Case {
    const char* Operation;
    std::function<void(TStringList&)> Run;
    const char* Message;
  };
  // The list holds two lines.
  const Case Cases[] = {
      {"Get(2)", [](TStringList& L) { L.Get(2); }, "List index out of bounds (2)"},
      {"Get(-1)", [](TStringList& L) { L[-1]; }, "List index out of bounds (-1)"},
      {"Objects(2)", [](TStringList& L) { L.Objects(2); }, "List index out of bounds (2)"},
      {"Put(2)", [](TStringList& L) { L.Put(2, "x"); }, "List index out of bounds (2)"},
      {"PutObject(2)", [](TStringList& L) { L.PutObject(2, nullptr); },
       "List index out of bounds (2)"},
      {"Delete(2)", [](TStringList& L) { L.Delete(2); }, "List index out of bounds (2)"},
      {"Insert(3)", [](TStringList& L) { L.Insert(3, "x"); }, "List index out of bounds (3)"},
      {"Exchange(0,2)", [](TStringList& L) { L.Exchange(0, 2); }, "List index out of bounds (2)"},
      {"Names(5)", [](TStringList& L) { L.Names(5); }, "List index out of bounds (5)"},
  };
  for (const Case& C : Cases) {
    TStringList List;
    Fill(List, {"a", "b"});
    try {
      C.Run(List);
      ADD_FAILURE() << C.Operation << " did not raise";
    } catch (const EStringListError& E) {
      EXPECT_EQ(E.Message(), C.Message) << C.Operation;
    }
    // A refused operation must leave the list as it was, so indexes have to be checked before
    // anything is changed.
    EXPECT_EQ(Lines(List), (std::vector<String>{"a", "b"})) << C.Operation;
  }
}

TEST(TStringListTest, SortedListKeepsObjectsWithTheirStrings) {
  TObject Red, Green, Blue, Amber;
  TStringList List;
  List.AddObject("red", &Red);
  List.AddObject("Green", &Green);
  List.AddObject("blue", &Blue);
  List.SetSorted(true);
  EXPECT_EQ(Lines(List), (std::vector<String>{"blue", "Green", "red"}));
  EXPECT_EQ(List.Objects(0), &Blue);
  EXPECT_EQ(List.Objects(1), &Green);
  EXPECT_EQ(List.Objects(2), &Red);

  // On a sorted list the return value is the place where the line landed. "amber" goes to 0 and
  // pushes the others up by one, so Green moves from 1 to 2.
  EXPECT_EQ(List.AddObject("amber", &Amber), 0);
  EXPECT_EQ(List.Objects(0), &Amber);
  EXPECT_EQ(List.Objects(3), &Red);
  EXPECT_EQ(List.IndexOfObject(&Green), 2);
}

TEST(TStringListTest, SortedListHandlesDuplicatesAsTold) {
  struct Case {
    TDuplicates Duplicates;
    std::vector<String> After;  // empty: the add raises
  };
  const Case Cases[] = {
      {dupIgnore, {"apple", "Pear", "plum"}},
      {dupAccept, {"apple", "Pear", "PEAR", "plum"}},
      {dupError, {}},
  };
  for (const Case& C : Cases) {
    TObject First, Second;
    TStringList List;
    List.SetSorted(true);
    List.SetDuplicates(C.Duplicates);
    List.AddObject("plum", nullptr);
    List.AddObject("Pear", &First);
    List.AddObject("apple", nullptr);
    // An empty expectation marks the rule under which the add must raise.
    if (C.After.empty()) {
      try {
        List.AddObject("PEAR", &Second);
        ADD_FAILURE() << "a duplicate was accepted";
      } catch (const EStringListError& E) {
        EXPECT_EQ(E.Message(), "String list does not allow duplicates");
      }
      EXPECT_EQ(Lines(List), (std::vector<String>{"apple", "Pear", "plum"}));
      continue;
    }
    // With dupIgnore the add returns 1, the index of the existing "Pear", and the new object is
    // dropped. With dupAccept "PEAR" goes in behind its equal, so index 1 still belongs to the
    // first object in both cases.
    Integer Index = List.AddObject("PEAR", &Second);
    EXPECT_EQ(Lines(List), C.After) << C.Duplicates;
    EXPECT_EQ(List.Objects(1), &First) << "the line already there kept its object";
    EXPECT_EQ(List[Index], C.Duplicates == dupIgnore ? "Pear" : "PEAR");
  }
}

TEST(TStringListTest, SortedListRefusesPositionalChanges) {
  TStringList List;
  Fill(List, {"b", "a"});
  List.SetSorted(true);
  // The refusal does not depend on the value: "c" at 2 would even keep the order of "a", "b", yet
  // it raises like the others.
  for (auto Run : std::vector<std::function<void()>>{
           [&] { List.Insert(0, "c"); },
           [&] { List.InsertObject(2, "c", nullptr); },
           [&] { List.Put(0, "z"); },
       }) {
    try {
      Run();
      ADD_FAILURE() << "a sorted list took a positional change";
    } catch (const EStringListError& E) {
      EXPECT_EQ(E.Message(), "Operation not allowed on sorted string list");
    }
  }
  EXPECT_EQ(Lines(List), (std::vector<String>{"a", "b"}));
}

TEST(TStringListTest, FindGivesThePlaceOfTheFirstEqualLine) {
  struct Case {
    String Sought;
    bool Found;
    Integer Index;
  };
  const Case Cases[] = {
      {"a", false, 0}, {"B", true, 0},   {"bb", false, 1},
      {"D", true, 2},  {"dd", false, 5}, {"z", false, 5},
  };
  TStringList List;
  List.SetSorted(true);
  List.SetDuplicates(dupAccept);
  // Equal lines keep their order of arrival, which gives b, c, d, D, d at 0 to 4. "D" must
  // therefore report 2, the first of the equal run, and not its own spelling at 3. A missing line
  // reports where it would go: "bb" gives 1, and "dd" gives 5, the count.
  Fill(List, {"b", "c", "d", "D", "d"});
  for (const Case& C : Cases) {
    // An impossible index, so the check shows that Find sets it even when it returns false.
    Integer Index = -7;
    EXPECT_EQ(List.Find(C.Sought, Index), C.Found) << C.Sought;
    EXPECT_EQ(Index, C.Index) << C.Sought;
  }
  TStringList Empty;
  Integer Index = -7;
  EXPECT_FALSE(Empty.Find("x", Index));
  EXPECT_EQ(Index, 0);
}

TEST(TStringListTest, CustomSortCarriesObjects) {
  TObject Long, Short, Middle;
  TStringList List;
  List.AddObject("three", &Long);
  List.AddObject("a", &Short);
  List.AddObject("bb", &Middle);
  // The comparer receives indexes and must look up the lines itself. The sizes are cast before
  // subtracting because they are unsigned: 1 minus 5 would wrap to a huge value instead of giving
  // -4.
  List.CustomSort([](TStringList* L, Integer A, Integer B) {
    return static_cast<Integer>(L->Get(A).size()) - static_cast<Integer>(L->Get(B).size());
  });
  EXPECT_EQ(Lines(List), (std::vector<String>{"a", "bb", "three"}));
  EXPECT_EQ(List.Objects(0), &Short);
  EXPECT_EQ(List.Objects(1), &Middle);
  EXPECT_EQ(List.Objects(2), &Long);
}

// Counts the events and the update-state calls of a list.
class TCountingList : public TStringList {
 public:
  TCountingList() {
    OnChanging = [this](TObject* Sender) {
      EXPECT_EQ(Sender, this);
      Events += "<";
    };
    OnChange = [this](TObject* Sender) {
      EXPECT_EQ(Sender, this);
      Events += ">";
    };
  }
  // Holds "<" for OnChanging, ">" for OnChange, and brackets for the start and end of an update,
  // in the order they happened.
  String Events;

 protected:
  void SetUpdateState(bool Updating) override {
    // Recorded after the list's own handling, which may fire OnChange.
    TStringList::SetUpdateState(Updating);
    Events += Updating ? "[" : "]";
  }
};

// A single change fires one pair of events. Within an update OnChanging waits for the first real
// change and OnChange for the end, so an update that changes nothing gives just "[]".
TEST(TStringListTest, ChangeEventsSurroundEachChange) {
  struct Case {
    const char* Operation;
    std::function<void(TStringList&)> Run;
    const char* Events;
  };
  // The list holds "a", "b".
  const Case Cases[] = {
      {"Add", [](TStringList& L) { L.Add("c"); }, "<>"},
      {"Delete", [](TStringList& L) { L.Delete(0); }, "<>"},
      {"Put", [](TStringList& L) { L.Put(0, "x"); }, "<>"},
      {"Clear", [](TStringList& L) { L.Clear(); }, "<>"},
      {"Exchange", [](TStringList& L) { L.Exchange(0, 1); }, "<>"},
      {"update with two changes",
       [](TStringList& L) {
         L.BeginUpdate();
         L.Add("c");
         // The nested pair adds no brackets, as only the outermost begin and end reach
         // SetUpdateState. All three changes share one pair of events.
         L.BeginUpdate();
         L.Delete(0);
         L.EndUpdate();
         L.Add("d");
         L.EndUpdate();
       },
       "[<>]"},
      {"update without changes",
       [](TStringList& L) {
         L.BeginUpdate();
         L.IndexOf("a");
         L.EndUpdate();
       },
       "[]"},
      {"Text", [](TStringList& L) { L.SetText("x\ny\nz"); }, "[<>]"},
      {"Sorted", [](TStringList& L) { L.SetSorted(true); }, "<>"},
      {"Move", [](TStringList& L) { L.Move(0, 1); }, "[<>]"},
  };
  for (const Case& C : Cases) {
    TCountingList List;
    // The lines go in descending order, so that sorting has something to move.
    Fill(List, {"b", "a"});
    // Filling the list has already recorded events, which must not count towards the operation.
    List.Events.clear();
    C.Run(List);
    EXPECT_EQ(List.Events, C.Events) << C.Operation;
  }
}

TEST(TStringListTest, UpdateEndsEvenWhenAnAddRaises) {
  TCountingList Source;
  // The source is unsorted and takes both spellings. In the sorted destination "x" goes in and "X"
  // then raises, so the failure comes halfway through the update.
  Fill(Source, {"x", "X"});
  TCountingList List;
  List.SetSorted(true);
  List.SetDuplicates(dupError);
  List.Events.clear();
  EXPECT_THROW(List.AddStrings(&Source), EStringListError);
  EXPECT_EQ(List.Events, "[<>]");
  List.Events.clear();
  List.Add("y");
  // Proves that the update was closed: with the list still inside one, OnChange would be held back
  // and only "<" would appear.
  EXPECT_EQ(List.Events, "<>");
}

TEST(TStringsTest, TextSplitsAtEveryKindOfLineBreak) {
  struct Case {
    String Text;
    std::vector<String> Lines;
  };
  // A break ends a line and does not open a new one, so "one" and "one\n" read alike. "\r\n"
  // counts as a single break, but "\n\r" as two, which leaves an empty line between a and b.
  const Case Cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\n", {"one"}},
      {"one\ntwo", {"one", "two"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\rtwo\r", {"one", "two"}},
      {"one\n\ntwo", {"one", "", "two"}},
      {"\n", {""}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\rb", {"a", "", "b"}},
      {"Łódź\r\nΑθήνα", {"Łódź", "Αθήνα"}},
  };
  for (const Case& C : Cases) {
    TStringList List;
    List.Add("old");
    List.SetText(C.Text);
    EXPECT_EQ(Lines(List), C.Lines) << testing::PrintToString(C.Text);
  }
}

TEST(TStringsTest, TextRoundTrips) {
  // The lists with empty lines survive because Text ends every line with a break: two empty lines
  // become "\n\n", which reads back as two, while an empty list gives an empty text.
  const std::vector<String> Cases[] = {
      {}, {"one"}, {"one", "", "three"}, {"", ""}, {"Łódź", "Αθήνα", "Москва"},
  };
  for (const auto& Original : Cases) {
    TStringList List;
    Fill(List, Original);
    String Text = List.Text();
    TStringList Copy;
    Copy.SetText(Text);
    EXPECT_EQ(Lines(Copy), Original) << testing::PrintToString(Text);
  }
  TStringList List;
  Fill(List, {"a", "b"});
  EXPECT_EQ(List.Text(), "a\nb\n");
}

TEST(TStringsTest, CommaTextQuotesWhatWouldNotReadBack) {
  struct Case {
    std::vector<String> Lines;
    String CommaText;
  };
  // A lone empty line has to be written as a pair of quotes, since an empty text already stands
  // for an empty list. Between other lines the commas are enough, as in "a,,b". Quotes inside a
  // quoted line are doubled.
  const Case Cases[] = {
      {{}, ""},
      {{"a", "b"}, "a,b"},
      {{"two words", "x"}, "\"two words\",x"},
      {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
      {{"a,b"}, "\"a,b\""},
      {{""}, "\"\""},
      {{"a", "", "b"}, "a,,b"},
      {{"Łódź"}, "Łódź"},
  };
  for (const Case& C : Cases) {
    TStringList List;
    Fill(List, C.Lines);
    EXPECT_EQ(List.CommaText(), C.CommaText);
    TStringList Copy;
    Copy.SetCommaText(C.CommaText);
    EXPECT_EQ(Lines(Copy), C.Lines) << C.CommaText;
  }
}

TEST(TStringsTest, CommaTextSplitsAtUnquotedBlanks) {
  TStringList List;
  List.SetCommaText("  one two, \"three four\" ,five,  ");
  // Blanks separate items just as commas do, and blanks around a comma add nothing. The last
  // comma, with only blanks behind it, does not produce an empty fifth item.
  EXPECT_EQ(Lines(List), (std::vector<String>{"one", "two", "three four", "five"}));
}

TEST(TStringsTest, NamesAndValues) {
  TStringList List;
  Fill(List, {"Colour=Red", "plain line", "Size=10=ten", "Łódź=city"});
  EXPECT_EQ(List.Names(0), "Colour");
  EXPECT_EQ(List.Names(1), "");
  EXPECT_EQ(List.Values("COLOUR"), "Red");
  // The line splits at its first equals sign, so later ones belong to the value.
  EXPECT_EQ(List.Values("Size"), "10=ten");
  EXPECT_EQ(List.Values("ŁÓDŹ"), "city");
  EXPECT_EQ(List.Values("plain line"), "");
  EXPECT_EQ(List.IndexOfName("size"), 2);

  List.SetValues("colour", "Blue");
  // The whole line is rewritten, so the name takes the spelling of the call and no longer the
  // stored "Colour".
  EXPECT_EQ(List[0], "colour=Blue");
  List.SetValues("Weight", "3");
  EXPECT_EQ(List[4], "Weight=3");
  List.SetValues("Size", "");
  EXPECT_EQ(List.IndexOfName("Size"), -1);
  // "Weight" was appended as the fifth line, and setting "Size" to an empty value deleted its
  // line, which leaves four.
  EXPECT_EQ(List.Count(), 4);
}

TEST(TStringsTest, AssignCopiesStringsAndObjects) {
  TObject One, Two;
  TStringList Source;
  Source.AddObject("one", &One);
  Source.AddObject("two", &Two);
  Source.Add("three");
  TCountingList Dest;
  Dest.AddObject("old", &Two);
  Dest.Events.clear();
  Dest.Assign(&Source);
  EXPECT_EQ(Lines(Dest), (std::vector<String>{"one", "two", "three"}));
  EXPECT_EQ(Dest.Objects(0), &One);
  EXPECT_EQ(Dest.Objects(1), &Two);
  EXPECT_EQ(Dest.Objects(2), nullptr);
  EXPECT_EQ(Dest.Events, "[<>]");
  EXPECT_TRUE(Dest.Equals(&Source));

  // Assigning a list to itself must keep its content; clearing the destination before reading the
  // source would lose all three lines.
  Dest.Assign(&Dest);
  EXPECT_EQ(Dest.Count(), 3);

  TPersistent Other;
  EXPECT_THROW(Dest.Assign(&Other), EConvertError);
}

TEST(TStringsTest, EqualsComparesLinesExactly) {
  TStringList A, B;
  Fill(A, {"one", "two"});
  Fill(B, {"one", "two"});
  EXPECT_TRUE(A.Equals(&B));
  // Differs in letter case only, which is enough here although IndexOf treats such lines as equal.
  B.Put(1, "TWO");
  EXPECT_FALSE(A.Equals(&B));
  // Now B is a true prefix of A, so the counts have to be compared as well.
  B.Delete(1);
  EXPECT_FALSE(A.Equals(&B));
}

TEST(TStringsTest, ExchangeAndMoveCarryObjects) {
  TObject A, B, C;
  TStringList List;
  List.AddObject("a", &A);
  List.AddObject("b", &B);
  List.AddObject("c", &C);
  List.Exchange(0, 2);
  EXPECT_EQ(Lines(List), (std::vector<String>{"c", "b", "a"}));
  EXPECT_EQ(List.Objects(0), &C);
  EXPECT_EQ(List.Objects(2), &A);
  // The line is taken out first and then put in at the target index: c, b, a becomes b, a and then
  // b, a, c.
  List.Move(0, 2);
  EXPECT_EQ(Lines(List), (std::vector<String>{"b", "a", "c"}));
  EXPECT_EQ(List.Objects(2), &C);
}

// Uses the directory named by the environment variable when it is set, otherwise the test
// framework's temporary one, and creates a fixed subdirectory there.
String ScratchDir() {
  const char* WinDir = std::getenv("POLYVERB_WINDIR");
  std::filesystem::path Dir = WinDir ? WinDir : testing::TempDir();
  Dir /= "strings_test";
  std::filesystem::create_directories(Dir);
  return Dir.string();
}

String ReadBytes(const String& FileName) {
  std::ifstream In(FileName, std::ios::binary);
  return String(std::istreambuf_iterator<char>(In), {});
}

TEST(TStringsTest, FilesKeepTheBytes) {
  String FileName = ScratchDir() + "/lines.txt";
  {
    // The inner block closes the stream, so the bytes are written out before the list loads the
    // file.
    std::ofstream Out(FileName, std::ios::binary);
    Out << "Łódź\r\nΑθήνα\r\n\r\nend";
  }
  TStringList List;
  List.LoadFromFile(FileName);
  EXPECT_EQ(Lines(List), (std::vector<String>{"Łódź", "Αθήνα", "", "end"}));
  List.SaveToFile(FileName);
  // Saving writes a bare "\n" after each line, so the "\r\n" breaks are not kept and "end" gains a
  // break it did not have.
  EXPECT_EQ(ReadBytes(FileName), "Łódź\nΑθήνα\n\nend\n");
  std::filesystem::remove(FileName);
  EXPECT_THROW(List.LoadFromFile(FileName), EFOpenError);
}

TEST(TStringsTest, StreamsReadFromTheirPosition) {
  TMemoryStream Stream;
  String Bytes = "skip\nkeep\nthis";
  Stream.WriteBuffer(Bytes.data(), static_cast<Integer>(Bytes.size()));
  // Skips "skip" and its line break, 5 bytes, so loading must start here and not rewind the
  // stream.
  Stream.SetPosition(5);
  TStringList List;
  List.LoadFromStream(&Stream);
  EXPECT_EQ(Lines(List), (std::vector<String>{"keep", "this"}));

  TMemoryStream Out;
  List.SaveToStream(&Out);
  // Two lines of four letters, each with a one-byte break, make 10 bytes.
  EXPECT_EQ(Out.Size(), 10);
}

TEST(TStringListTest, IsRegisteredForTheFormReader) {
  TClass Class = GetClass("TStringList");
  ASSERT_NE(Class, nullptr);
  EXPECT_TRUE(Class->InheritsFrom(TStrings::StaticClass()));
  // The instance comes back as a plain TObject that the caller must delete; the cast shows which
  // class was really made.
  TObject* Made = Class->CreateInstance(nullptr);
  EXPECT_NE(dynamic_cast<TStringList*>(Made), nullptr);
  delete Made;
  ASSERT_NE(GetClass("TStrings"), nullptr);
  // The base class is registered so that it can be looked up, but it refuses to be instantiated.
  EXPECT_FALSE(GetClass("TStrings")->CanCreate());
}

}  // namespace
