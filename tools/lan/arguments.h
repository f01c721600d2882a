#pragma once
// The command line of one command: its file names and its options, each
// given as "--name value" or "--name=value".

#include <map>
#include <set>
#include <vector>

#include "platform/rtl/types.h"

// What a command accepts.
struct TArgumentRules {
  size_t MinFiles = 1;
  size_t MaxFiles = 1;
  // Options that take a value and may be given once.
  std::set<String> Single;
  // Options that take a value and may be given again and again.
  std::set<String> Repeated;
  // Options without a value.
  std::set<String> Flags;
};

class TArguments {
 public:
  // Raises EUsageError naming what does not fit the rules.
  TArguments(const std::vector<String>& Args, const TArgumentRules& Rules);

  const std::vector<String>& Files() const { return FFiles; }
  bool Has(const String& Option) const { return FValues.count(Option) > 0; }
  // The value of a single option, or Default when it was not given.
  String Value(const String& Option, const String& Default = String()) const;
  // Every value of a repeated option, in order.
  std::vector<String> Values(const String& Option) const;

 private:
  std::vector<String> FFiles;
  std::multimap<String, String> FValues;
};
