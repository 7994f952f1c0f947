#include "cli/CommandLine.h"

#include "cli/StoredSettings.h"

namespace quorvel::cli {

namespace {

struct OptionEntry {
  const char* longName;
  char shortName;  // 0 for none
  std::optional<std::string> CommandLine::*value;  // null for a flag or --jump
};

const OptionEntry kOptions[] = {
    {"name", 'n', &CommandLine::name},
    {"key", 'k', &CommandLine::key},
    {"pages", 'p', &CommandLine::pages},
    {"revision", 0, &CommandLine::revision},
    {"build", 0, &CommandLine::build},
    {"expiration", 0, &CommandLine::expiration},
    {"overuse", 0, &CommandLine::overuse},
    {"splash", 0, &CommandLine::splash},
    {"max-hardware", 0, &CommandLine::maxHardware},
    {"basecode", 0, &CommandLine::basecode},
    {"jump", 'j', nullptr},
    {"include", 0, &CommandLine::includeFile},
    {"jump-table-format", 0, &CommandLine::jumpTableFormat},
    {"page-format", 0, &CommandLine::pageFormat},
    {"created", 0, &CommandLine::created},
    {"from", 0, &CommandLine::from},
    {"output", 'o', &CommandLine::output},
    {"print", 0, &CommandLine::print},
};

const OptionEntry* FindLong(const std::string& name) {
  for (const OptionEntry& entry : kOptions)
    if (name == entry.longName) return &entry;
  return nullptr;
}

const OptionEntry* FindShort(char name) {
  for (const OptionEntry& entry : kOptions)
    if (entry.shortName != 0 && name == entry.shortName) return &entry;
  return nullptr;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& line, std::string& error) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    std::string shown = arg;  // the option as the user wrote it, for messages
    const OptionEntry* entry = nullptr;
    std::optional<std::string> inlineValue;
    if (arg == "-h" || arg == "--help") {
      line.help = true;
      continue;
    }
    if (arg == "--version") {
      line.version = true;
      continue;
    }
    if (arg == "--clear-jumps") {
      line.clearJumps = true;
      continue;
    }
    if (arg == "--force") {
      line.force = true;
      continue;
    }
    if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      std::string name = arg.substr(2);
      const std::size_t equals = name.find('=');
      if (equals != std::string::npos) {
        inlineValue = name.substr(equals + 1);
        name.resize(equals);
        shown = "--" + name;
      }
      if (inlineValue && (name == "help" || name == "version" || name == "clear-jumps" ||
                          name == "force")) {
        error = "option --" + name + " takes no value";
        return false;
      }
      entry = FindLong(name);
    } else if (arg.size() == 2 && arg[0] == '-') {
      entry = FindShort(arg[1]);
    } else {
      error = "unexpected argument " + Quoted(arg) + "; every value follows its option";
      return false;
    }
    if (entry == nullptr) {
      error = "unknown option " + Quoted(shown);
      return false;
    }
    std::string value;
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < args.size()) {
      value = args[++i];
    } else {
      error = "option " + shown + " needs a value";
      return false;
    }
    if (entry->value == nullptr)
      line.jumps.push_back(value);
    else
      line.*(entry->value) = value;
  }
  return true;
}

std::string HelpText(const StoredSettings& settings) {
  std::string text =
      "Usage: quorvel-cli [OPTION]...\n"
      "Generates the application header source of a Zentrix or Ovalin ROM application,\n"
      "and for 2 or more pages its jump-table include file and page files, exactly as\n"
      "the Quorvel dialog saves them.\n"
      "\n"
      "Header:\n"
      "  -n, --name NAME          application name, up to 8 characters (default: MYAPP)\n"
      "  -k, --key HEX            developer key, 1 to 5 hexadecimal digits\n"
      "                           (default: the dialog's last key, now " +
      Quoted(settings.lastDevKey) +
      ")\n"
      "  -p, --pages N            page count, 1 to 16 (default: 1)\n"
      "      --revision N         program revision, 0 to 255 (default: 1)\n"
      "      --build N            build number, 0 to 255 (default: 1)\n"
      "      --expiration DATE    expiration as a day YYYY-MM-DD or as seconds since\n"
      "                           1997-01-01 00:00:00; 0 removes it (default: none)\n"
      "      --overuse N          overuse count, up to 16; 0 removes it (default: none)\n"
      "      --splash on|off      the Calmora splash screen; off keeps the field that\n"
      "                           disables it (default: off)\n"
      "      --max-hardware N     maximum hardware revision, up to 255; 0 removes it\n"
      "                           (default: none)\n"
      "      --basecode X.YY      lowest basecode as major.minor; 0 removes it\n"
      "                           (default: none)\n"
      "  -j, --jump LABEL:PAGE    add a jump-table entry on a relative page; repeat it,\n"
      "                           entries keep the order given (default: none)\n"
      "      --clear-jumps        leave out the jump entries read with --from\n"
      "                           (default: keep them)\n"
      "      --created DATETIME   creation stamp YYYY-MM-DDTHH:MM:SS, wall-clock time\n"
      "                           (default: SOURCE_DATE_EPOCH if set, else the current\n"
      "                           local time)\n"
      "      --from FILE          start from the header in FILE, a header source that\n"
      "                           Quorvel wrote; the other options change it\n"
      "                           (default: start from the defaults)\n"
      "\n"
      "Files:\n"
      "      --include FILE       device include file (default: the dialog's setting,\n"
      "                           now " +
      Quoted(settings.includeFile) +
      ")\n"
      "      --jump-table-format FORMAT\n"
      "                           name of the jump-table include file (default: the\n"
      "                           dialog's setting, now " +
      Quoted(settings.jumpTableFormat) +
      ")\n"
      "      --page-format FORMAT name of the page files (default: the dialog's\n"
      "                           setting, now " +
      Quoted(settings.pageFormat) +
      ")\n"
      "  -o, --output PATH        header source file; the other files go into its\n"
      "                           folder (default: NAME.asm in the current folder)\n"
      "      --force              replace page files and the jump-table include file\n"
      "                           that Quorvel did not write (default: refuse)\n"
      "      --print source|summary\n"
      "                           write the header source or the summary to standard\n"
      "                           output instead of files (default: write files)\n"
      "\n"
      "  -h, --help               show this help and exit\n"
      "      --version            show the version and exit\n"
      "\n"
      "An option given twice keeps its last value. With --from, what is not given comes\n"
      "from FILE: fields, name, key, pages, creation stamp, jump entries, include file\n"
      "and the jump-table file name. SOURCE_DATE_EPOCH does not replace FILE's stamp.\n"
      "Exit status: 0 success, 1 the files could not be written, 2 bad input (nothing\n"
      "is written).\n";
  return text;
}

}  // namespace quorvel::cli
