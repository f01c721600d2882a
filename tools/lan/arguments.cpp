/*
 * Sorts a command line into file names and options in one pass, by the rules the caller gives. The
 * constructor does all the checking, so the lookups only read what it stored. Options are keyed
 * with their leading dashes, in a multimap that can hold several values for one name.
 */
#include "tools/lan/arguments.h"

#include "tools/lan/tool_error.h"

TArguments::TArguments(const std::vector<String>& Args, const TArgumentRules& Rules) {
  for (size_t i = 0; i < Args.size(); ++i) {
    const String& arg = Args[i];
    // A lone "-" or "--" and anything like "-x" count as file names.
    if (arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
      FFiles.push_back(arg);
      continue;
    }
    size_t equals = arg.find('=');
    // Splits at the first '=', so "--base=a=b" has the value "a=b"; without one, npos takes the
    // whole argument.
    String name = arg.substr(0, equals);
    if (Rules.Flags.count(name)) {
      if (equals != String::npos) throw EUsageError(name + " takes no value");
      FValues.emplace(name, String());
      continue;
    }
    bool single = Rules.Single.count(name) > 0;
    if (!single && !Rules.Repeated.count(name)) throw EUsageError("unknown option " + name);
    if (single && FValues.count(name)) throw EUsageError(name + " is given twice");
    String value;
    if (equals != String::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < Args.size()) {
      // Takes the next argument whatever it looks like, and steps past it.
      value = Args[++i];
    } else {
      throw EUsageError(name + " needs a value");
    }
    FValues.emplace(name, value);
  }
  if (FFiles.size() < Rules.MinFiles || FFiles.size() > Rules.MaxFiles)
    throw EUsageError(Rules.MinFiles == Rules.MaxFiles && Rules.MinFiles == 1
                          ? "name one file"
                          : "wrong number of file names");
}

String TArguments::Value(const String& Option, const String& Default) const {
  auto found = FValues.find(Option);
  return found == FValues.end() ? Default : found->second;
}

std::vector<String> TArguments::Values(const String& Option) const {
  std::vector<String> values;
  // A multimap keeps equal keys in the order they were inserted, which is the order on the command
  // line.
  auto [first, last] = FValues.equal_range(Option);
  for (auto it = first; it != last; ++it) values.push_back(it->second);
  return values;
}
