/*
 * Turns the arguments of quorvel-cli into a CommandLine and builds the help text, both from the
 * one table kOptions. ParseCommandLine derives the short and long option lists for getopt_long
 * from that table, maps each result back to its entry and lets Store write the value through the
 * entry's member pointer. Values are kept as text and are not checked here, so a bad number or a
 * missing -o still parses. HelpText walks the same table in order, fills in the settings' values
 * and passes each description to AppendWrapped. The parser works through getopt's global
 * variables, which it resets at the start of each run.
 */
#include "cli/CommandLine.h"

#include <getopt.h>

#include <algorithm>
#include <cstddef>
#include <iterator>

#include "settings/Settings.h"

namespace quorvel::cli {

namespace {

// The help prints a section's heading whenever the heading text changes from one entry to the
// next, so the entries of a section must stand together in the table.
const char kHeader[] = "Header";
const char kFiles[] = "Files";

// An entry's position is also its identity in the parser: the first entry gets the code
// kLongOptionBase + 0, the next one + 1, and the messages index the table with it. An entry that
// names a setting must have "{}" in its help text, because HelpText replaces it without checking
// that it was found.
const Option kOptions[] = {
    {"name", 'n', "NAME", kHeader, "application name, 1 to 8 characters (default: MYAPP)",
     &CommandLine::name},
    {"key", 'k', "HEX", kHeader,
     "developer key, 1 to 5 hexadecimal digits (default: the dialog's last key, now {})",
     &CommandLine::key, &Settings::lastDevKey},
    {"pages", 'p', "N", kHeader, "page count, 1 to 16 (default: 1)", &CommandLine::pages},
    {"revision", 0, "N", kHeader, "program revision, 0 to 255 (default: 1)", &CommandLine::revision},
    {"build", 0, "N", kHeader, "build number, 0 to 255 (default: 1)", &CommandLine::build},
    {"expiration", 0, "DATE", kHeader,
     "expiration as a day YYYY-MM-DD or as seconds since 1997-01-01 00:00:00; 0 removes it "
     "(default: none)",
     &CommandLine::expiration},
    {"overuse", 0, "N", kHeader, "overuse count, up to 16; 0 removes it (default: none)",
     &CommandLine::overuse},
    {"splash", 0, "on|off", kHeader,
     "the Calmora splash screen; off keeps the field that disables it (default: off)",
     &CommandLine::splash},
    {"max-hardware", 0, "N", kHeader,
     "maximum hardware revision, up to 255; 0 removes it (default: none)", &CommandLine::maxHardware},
    {"basecode", 0, "X.YY", kHeader, "lowest basecode as major.minor; 0 removes it (default: none)",
     &CommandLine::basecode},
    {"jump", 'j', "LABEL:PAGE", kHeader,
     "add a jump-table entry on a relative page; repeat it, entries keep the order given "
     "(default: none)",
     &CommandLine::jumps},
    {"clear-jumps", 0, nullptr, kHeader,
     "leave out the jump entries read with --from (default: keep them)", &CommandLine::clearJumps},
    {"strict", 0, nullptr, kHeader,
     "treat a jump label that may not assemble (other than letters, digits, _ and . with no "
     "digit first, or the label of another entry) as bad input, status 2 (default: warn on "
     "standard error and write)",
     &CommandLine::strict},
    {"created", 0, "DATETIME", kHeader,
     "creation stamp YYYY-MM-DDTHH:MM:SS, wall-clock time (default: SOURCE_DATE_EPOCH if set, else "
     "the current local time)",
     &CommandLine::created},
    {"from", 0, "FILE", kHeader,
     "start from the header in FILE, a header source that Quorvel wrote, or - for standard input; "
     "the other options change it (default: start from the defaults)",
     &CommandLine::from},
    {"include", 0, "FILE", kFiles, "device include file (default: the dialog's setting, now {})",
     &CommandLine::includeFile, &Settings::includeFile},
    {"jump-table-format", 0, "FORMAT", kFiles,
     "name of the jump-table include file (default: the dialog's setting, now {})",
     &CommandLine::jumpTableFormat, &Settings::jumpTableFileFormat},
    {"page-format", 0, "FORMAT", kFiles,
     "name of the page files (default: the dialog's setting, now {})", &CommandLine::pageFormat,
     &Settings::pageFileFormat},
    {"no-settings", 0, nullptr, kFiles,
     "ignore the dialog's settings: the three options above and --key default to the built-in "
     "values, as with QUORVEL_NO_SETTINGS=1 (default: use the settings)",
     &CommandLine::noSettings},
    {"output", 'o', "PATH", kFiles,
     "header source file; the other files go into its folder (required unless --print is given)",
     &CommandLine::output},
    {"force", 0, nullptr, kFiles,
     "replace existing files that are not the header's own (a header, page file or jump-table "
     "include file that Quorvel did not write for it), discarding their content, and leave page "
     "files named after the application's old name as they are (default: refuse)",
     &CommandLine::force},
    {"rename-companions", 0, nullptr, kFiles,
     "after the application was renamed, carry the code of the page files named after the old "
     "name over to the new names and remove the old files (default: refuse)",
     &CommandLine::renameCompanions},
    {"keep-code", 0, nullptr, kFiles,
     "over a header source that Quorvel did not write but reads (written by hand or by another "
     "program), replace only the lines of its header and keep every other line (default: refuse, "
     "or with --force replace the whole file)",
     &CommandLine::keepCode},
    {"print", 0, "source|summary", kFiles,
     "write the header source or the summary to standard output instead of files (default: write "
     "files)",
     &CommandLine::print},
    {"help", 'h', nullptr, "", "show this help and exit", &CommandLine::help},
    {"version", 0, nullptr, "", "show the version and exit", &CommandLine::version},
};

// getopt_long hands back a long option as this plus its index in kOptions,
// out of the range of the short option characters.
constexpr int kLongOptionBase = 0x100;

// The type of the target alone decides whether an option takes a value. valueName only serves the
// help, so it has to agree with the target: nullptr for a bool, a placeholder for the others.
bool IsFlag(const Option& option) {
  return std::holds_alternative<bool CommandLine::*>(option.target);
}

// Writes one parsed option into line. value is null for a flag and is not read in that case; for
// the other kinds it is copied into a string, so line does not depend on the argument buffers
// afterwards.
void Store(const Option& option, const char* value, CommandLine& line) {
  if (const auto flag = std::get_if<bool CommandLine::*>(&option.target)) {
    // *flag is the member pointer held by the variant, and line.* applies it, hence the two stars.
    line.**flag = true;
  } else if (const auto single = std::get_if<std::optional<std::string> CommandLine::*>(&option.target)) {
    // Assignment makes the last of several values win. An empty value, as in "--name=", still sets
    // the optional, to an empty string, which differs from the option not being given.
    line.**single = value;
  } else {
    (line.*std::get<std::vector<std::string> CommandLine::*>(option.target)).push_back(value);
  }
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The std::string is needed: a literal plus a char would move the pointer instead of joining the
// two.
std::string ShortName(char name) { return std::string("-") + name; }

std::string LongName(const Option& option) { return std::string("--") + option.longName; }

// The message for "--WORD" or "--WORD=VALUE" that getopt_long found neither
// to name one option: unknown, or a prefix of several.
std::string UnmatchedLongOption(const std::string& arg) {
  // Takes what lies between the dashes and the first '=', or the end if there is none: for
  // "--re=5" the '=' is at 4, so 2 characters are taken and name is "re".
  const std::string name = arg.substr(2, std::min(arg.find('='), arg.size()) - 2);
  // An empty name, from "--=x", is a prefix of every option; it is left unmatched so that the
  // message calls it unknown instead of listing the whole table.
  std::vector<std::string> matches;
  if (!name.empty())
    for (const Option& option : kOptions)
      if (std::string(option.longName).compare(0, name.size(), name) == 0)
        matches.push_back(LongName(option));
  if (matches.size() < 2) return "unknown option " + Quoted("--" + name);
  std::string choices = matches.front();
  // Joins with commas and a final "or": "--p" gives "--pages, --page-format or --print".
  for (std::size_t i = 1; i < matches.size(); ++i)
    choices += (i + 1 < matches.size() ? ", " : " or ") + matches[i];
  return "ambiguous option " + Quoted("--" + name) + ": it could be " + choices;
}

// The help's lines are at most kHelpWidth columns; descriptions begin in
// kDescriptionColumn.
constexpr std::size_t kHelpWidth = 80;
constexpr std::size_t kDescriptionColumn = 27;

// Appends text to the help, wrapped into lines of the description column.
// A closing "(default: ...)" stays whole on a line of its own where it would
// not fit on the last one.
void AppendWrapped(const std::string& text, std::string& help) {
  // 80 columns less the 27 before the description leave 53 for its text.
  constexpr std::size_t kWidth = kHelpWidth - kDescriptionColumn;
  std::string body = text;
  std::string closing;
  const std::size_t paren = text.rfind(" (");
  // The default is kept whole only if it fits on one line by itself. The one of --created is 64
  // characters long, so it stays in the body and is wrapped word by word.
  if (paren != std::string::npos && text.back() == ')' && text.size() - paren - 1 <= kWidth) {
    body = text.substr(0, paren);
    closing = text.substr(paren + 1);
  }
  // A unit is never split across lines: each word of the body is one, and the closing default,
  // spaces included, is another.
  std::vector<std::string> units;
  for (std::size_t at = 0; at < body.size();) {
    const std::size_t end = std::min(body.find(' ', at), body.size());
    units.push_back(body.substr(at, end - at));
    // Steps over the space. After the last word this passes the end of body and stops the loop.
    at = end + 1;
  }
  if (!closing.empty()) units.push_back(closing);
  std::size_t column = 0;
  for (const std::string& unit : units) {
    // The 1 is the space before the unit: at column 48 a unit of 4 still fits (53), one of 5
    // starts a new line. A unit wider than the line is put on an empty one as it is, since column
    // > 0 prevents a blank line before it.
    if (column > 0 && column + 1 + unit.size() > kWidth) {
      help += "\n" + std::string(kDescriptionColumn, ' ');
      column = 0;
    } else if (column > 0) {
      help += ' ';
      ++column;
    }
    help += unit;
    column += unit.size();
  }
  help += '\n';
}

}  // namespace

std::span<const Option> Options() { return kOptions; }

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line, std::string& error) {
  // getopt_long wants the program's name first and writable strings.
  std::vector<std::string> words = {"quorvel-cli"};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of words, so words must not change from here until parsing
  // ends.
  for (std::string& word : words) argv.push_back(word.data());
  // argv ends with a null pointer as main's does; argc is taken from words and does not count it.
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());

  // '+': stop at the first operand instead of moving it to the end, so that it
  // is reported in place; ':': tell a missing value from an unknown option.
  std::string shortOptions = "+:";
  std::vector<option> longOptions;
  for (std::size_t i = 0; i < std::size(kOptions); ++i) {
    const Option& entry = kOptions[i];
    if (entry.shortName != 0) {
      // A colon after the letter tells getopt_long that a value follows. The table gives
      // "+:n:k:p:j:o:h".
      shortOptions += entry.shortName;
      if (!IsFlag(entry)) shortOptions += ':';
    }
    // With a null flag pointer getopt_long returns the last member, here the base plus the index,
    // so --name yields 0x100 and --key 0x101.
    longOptions.push_back({entry.longName, IsFlag(entry) ? no_argument : required_argument, nullptr,
                           kLongOptionBase + static_cast<int>(i)});
  }
  // getopt_long finds the end of the list by this all-zero entry.
  longOptions.push_back({nullptr, 0, nullptr, 0});

  opterr = 0;  // the messages are ours
  optind = 0;  // 0 makes glibc start afresh, forgetting a half-read bundle of a run before
  for (;;) {
    const int found = getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
    // Reached at the end of the arguments, after "--" or at the first operand; the check below the
    // loop tells these apart.
    if (found == -1) break;
    // On an error getopt_long leaves in optopt the long option's value (its
    // table index plus the base), the short option's character, or 0 for a
    // long name that matched no single option.
    if (found == '?' || found == ':') {
      if (optopt == 0) {
        // getopt_long has already moved optind past the word it rejected, so that word is the one
        // before.
        error = UnmatchedLongOption(argv[optind - 1]);
      } else {
        const std::string shown = optopt >= kLongOptionBase ? LongName(kOptions[optopt - kLongOptionBase])
                                                            : ShortName(static_cast<char>(optopt));
        // By the option's kind, not by the return code: for "--help=yes"
        // glibc returns '?' and MinGW-w64's getopt_long ':'.
        if (optopt >= kLongOptionBase)
          error = "option " + shown +
                  (IsFlag(kOptions[optopt - kLongOptionBase]) ? " takes no value" : " needs a value");
        else if (found == ':')
          error = "option " + shown + " needs a value";
        else
          error = "unknown option " + Quoted(shown);
      }
      // Options read before the bad one stay stored in line.
      return false;
    }
    // The search always finds an entry, because getopt_long accepts only the letters taken from
    // this table. "-n" and "--name" thus reach the same entry.
    const Option* entry = nullptr;
    if (found >= kLongOptionBase) {
      entry = &kOptions[found - kLongOptionBase];
    } else {
      for (const Option& candidate : kOptions)
        if (candidate.shortName == found) entry = &candidate;
    }
    Store(*entry, optarg, line);
  }
  if (optind < argc) {
    error = "unexpected argument " + Quoted(argv[optind]) + "; every value follows its option";
    return false;
  }
  return true;
}

std::string UsageText() {
  return "Usage: quorvel-cli [OPTION]... -o PATH\n"
         "  or:  quorvel-cli [OPTION]... --print source|summary\n";
}

std::string HelpText(const Settings& settings) {
  std::string help = UsageText() +
      "Generates the application header source of a Zentrix or Ovalin ROM application,\n"
      "and for 2 or more pages its jump-table include file and page files, exactly as\n"
      "the Quorvel dialog saves them.\n";
  const char* heading = nullptr;
  for (const Option& option : kOptions) {
    // Compares the text, not the pointers. The null start makes the first entry print its heading,
    // and an empty heading gives only the blank line that sets its group apart.
    if (heading == nullptr || std::string(heading) != option.heading) {
      heading = option.heading;
      help += "\n";
      if (*heading != '\0') help += std::string(heading) + ":\n";
    }
    // The names, then the description in its column, or on the next line.
    std::string names = option.shortName != 0 ? "  " + ShortName(option.shortName) + ", " : "      ";
    names += LongName(option);
    if (option.valueName != nullptr) names += std::string(" ") + option.valueName;
    help += names;
    // "  -n, --name NAME" has 17 characters and gets 10 spaces; "--jump-table-format FORMAT"
    // reaches 32 with its indent, so its description starts on the next line. Names of exactly 27
    // also move down, as no space would be left between.
    help += names.size() < kDescriptionColumn ? std::string(kDescriptionColumn - names.size(), ' ')
                                              : "\n" + std::string(kDescriptionColumn, ' ');

    std::string text = option.help;
    // The value goes in before wrapping so that its length counts towards the line width.
    if (option.setting != nullptr) {
      const std::size_t at = text.find("{}");
      text.replace(at, 2, Quoted(settings.*option.setting));
    }
    AppendWrapped(text, help);
  }
  help +=
      "\n"
      "A long option may be shortened to a unique prefix: --rev 2 is --revision 2. An\n"
      "option given twice keeps its last value. With --from, what is not given comes\n"
      "from FILE: fields, name, key, pages, creation stamp, jump entries, include file\n"
      "and the jump-table file name. SOURCE_DATE_EPOCH does not replace FILE's stamp.\n"
      "Page 0's code goes below the header in the header source, each other page's\n"
      "below the prologue of its page file: a save keeps it byte for byte.\n"
      "Exit status: 0 success, 1 the files could not be written, 2 bad input or, with\n"
      "--strict, a warning (nothing is written).\n";
  return help;
}

}  // namespace quorvel::cli
