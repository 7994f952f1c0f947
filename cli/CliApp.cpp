#include "cli/CliApp.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/OptionValue.h"
#include "model/FileNameFormat.h"
#include "model/HeaderModel.h"
#include "model/JumpLabel.h"
#include "model/OptionalFields.h"
#include "model/ValueText.h"
#include "output/FileSystem.h"
#include "output/HeaderFile.h"
#include "output/HeaderSourceReader.h"
#include "output/SavePlan.h"
#include "output/SaveTransaction.h"
#include "settings/Settings.h"
#include "Version.h"

namespace quorvel::cli {

namespace {

const char kProgram[] = "quorvel-cli";
// Spells the program's name out instead of using kProgram, so a new name has to be entered in
// both.
const char kTryHelp[] = "Try 'quorvel-cli --help'.\n";

// The option that sets one of the optional fields with a value.
struct NumberField {
  // A pointer to member, so that SetNumbers can fetch the option's text from whichever CommandLine
  // it holds with line.*(option.option).
  std::optional<std::string> CommandLine::*option;
  const char* optionName;
  FieldKind kind;
};

// SetNumbers walks this table from top to bottom, so with several bad values the one refused is
// the first in this order, not the first on the command line. The kind decides through
// FindOptionalField how the text is read.
const NumberField kNumberFields[] = {
    {&CommandLine::revision, "--revision", kFieldRevision},
    {&CommandLine::build, "--build", kFieldBuild},
    {&CommandLine::expiration, "--expiration", kFieldExpiration},
    {&CommandLine::overuse, "--overuse", kFieldOveruse},
    {&CommandLine::maxHardware, "--max-hardware", kFieldMaxHardware},
    {&CommandLine::basecode, "--basecode", kFieldLowestBasecode},
};

// For messages only: quotes inside the text are not escaped.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Continues the sentence that Refuse begins with the option and its value, which is why it starts
// with a verb and has no full stop. The error texts passed to Refuse have to fit in the same way.
const char kUnsupportedFormat[] =
    "is not a supported file-name format: literal text without double quotes or control "
    "characters and %%, at most one %s for the name, then at most one %d for the page";

class Run {
 public:
  // Keeps references to all four arguments, so they must outlive the object; RunCli ensures that
  // by making it a local.
  Run(const std::optional<Settings>& stored, const std::optional<std::string>& sourceDateEpoch,
      std::ostream& out, std::ostream& err)
      : stored(stored), sourceDateEpoch(sourceDateEpoch), out(out), err(err) {}

  int Execute(const std::vector<std::string>& args) {
    std::string error;
    if (!ParseCommandLine(args, line, error)) {
      err << kProgram << ": " << error << "\n" << kTryHelp;
      return kExitBadInput;
    }
    if (stored && !line.noSettings) {
      settings = *stored;
      if (settings.unread) {
        err << kProgram << ": warning: the settings file " << settings.unread->file
            << " is not read: " << settings.unread->reason << "; the built-in defaults apply\n";
      }
      for (const IgnoredSetting& ignored : settings.ignored) {
        err << kProgram << ": warning: the stored setting " << ignored.key
            << " counts as absent: " << ignored.reason << "\n";
      }
    }
    if (line.help) return Write(HelpText(settings));
    if (line.version) return Write(std::string(kProgram) + " " + kVersion + "\n");
    // A run that names no file and prints nothing has no business writing one
    // into the current folder.
    if (!line.output && !line.print) {
      err << kProgram << ": say where the header goes: -o PATH, or --print source|summary\n"
          << UsageText() << kTryHelp;
      return kExitBadInput;
    }
    if (!BuildModel()) return kExitBadInput;
    if (line.print) return Print();
    return Save();
  }

 private:
  // Always returns false, so that a step can report and fail in one return statement. For --splash
  // maybe the line reads: quorvel-cli: --splash "maybe" is neither on nor off.
  bool Refuse(const std::string& option, const std::string& value, const std::string& error) {
    err << kProgram << ": " << option << " " << Quoted(value) << " " << error << "\n";
    return false;
  }

  void Note(const std::string& text) { err << kProgram << ": note: " << text << "\n"; }

  // Preferences go in first because everything after them may replace what they set.
  bool BuildModel() {
    ApplyPreferences(settings, model);
    if (line.from) {
      // The reader takes a jump-table include name with a folder only from
      // the user's own format, which --jump-table-format gives (checked below).
      std::string format, error;
      // A format that cannot be converted is passed over without a message here, as SetTexts
      // converts the same text again and refuses it there.
      if (line.jumpTableFormat && ToHeaderText(*line.jumpTableFormat, format, error))
        model.SetJumpTableFileFormat(format);
      if (!ReadFrom(*line.from)) return false;
    } else {
      // Applies only to a header begun afresh, so the stored key never stands in for one from a
      // --from file. In both cases --key can still replace it in SetTexts.
      model.SetDeveloperKey(settings.lastDevKey);
    }
    // The order matters: AddJumps checks pages against the count that SetPages stored, and
    // CheckLabels needs the complete jump table. The chain stops at the first refusal, so one run
    // reports one bad option.
    return SetStamp() && SetTexts() && SetPages() && SetNumbers() && SetSplash() && AddJumps() &&
           CheckLabels() && CheckOutput();
  }

  // Reads the header of path ("-": standard input) into the model through
  // the file layer, or gives a message. Standard input is read until it
  // ends, but no further than kMaxHeaderSourceBytes, so that an endless pipe
  // cannot exhaust memory; a path names a regular file, and anything else is
  // refused before it is read or waited for.
  bool ReadFrom(const std::string& path) {
    DiskFileSystem disk;
    HeaderFileRead read;
    if (path == "-") {
      std::string text;
      errno = 0;
      if (!disk.ReadStandardInput(kMaxHeaderSourceBytes, text)) {
        const int error = errno;
        read.status = error == EFBIG ? HeaderFileStatus::kTooLarge : HeaderFileStatus::kUnreadable;
        if (error != 0) read.problem = std::strerror(error);
      } else {
        read = ReadHeaderText(text, model, !line.clearJumps);
      }
    } else {
      read = ReadHeaderFile(disk, path, model, !line.clearJumps);
    }
    if (read.status == HeaderFileStatus::kRead) return true;
    err << kProgram << ": " << NotReadMessage(path, read) << "\n";
    return false;
  }

  // Why the header of path was not read, as one line without its end.
  static std::string NotReadMessage(const std::string& path, const HeaderFileRead& read) {
    const char* const kRegularOnly = "; --from takes a regular file, or - for standard input";
    switch (read.status) {
      case HeaderFileStatus::kRead:
        break;
      case HeaderFileStatus::kMissing:
        return "cannot read " + path + ": " + std::strerror(ENOENT);
      case HeaderFileStatus::kFolder:
        return "cannot read " + path + ": it is a folder" + kRegularOnly;
      case HeaderFileStatus::kNotRegular:
        return "cannot read " + path + ": it is not a regular file but a pipe, device or the like" +
               kRegularOnly;
      case HeaderFileStatus::kTooLarge:
        return Shown(path) + " is " + TooLargeForHeaderSource() + "; nothing written";
      case HeaderFileStatus::kUnexamined:
      case HeaderFileStatus::kUnreadable:
        return "cannot read " + Shown(path) + ": " +
               (read.problem.empty() ? std::string("it cannot be read") : read.problem);
      case HeaderFileStatus::kNotHeader:
        return Shown(path) + ": " + read.problem + "\n" + kProgram + ": " + Shown(path) +
               " is not a header source that Quorvel can read; nothing written";
    }
    return std::string();
  }

  // A file given with --from as messages name it.
  static std::string Shown(const std::string& path) {
    return path == "-" ? "standard input" : path;
  }

  // --created wins; a header read with --from keeps its own stamp; then
  // SOURCE_DATE_EPOCH; otherwise the model keeps the current local time.
  bool SetStamp() {
    std::uint32_t stamp = 0;
    std::string error;
    // With --created the environment's value is not even parsed, so a malformed SOURCE_DATE_EPOCH
    // does not stop such a run.
    if (line.created) {
      if (!ReadCreated(*line.created, stamp, error)) return Refuse("--created", *line.created, error);
      model.SetCreationStamp(stamp);
    } else if (!line.from && sourceDateEpoch && !sourceDateEpoch->empty()) {
      // An empty variable counts as unset and does not get here. Refuse names the variable in the
      // place of an option.
      if (!ReadSourceDateEpoch(*sourceDateEpoch, stamp, error))
        return Refuse("SOURCE_DATE_EPOCH", *sourceDateEpoch, error);
      model.SetCreationStamp(stamp);
    }
    return true;
  }

  // The option's value as header text, or false after a message.
  bool HeaderText(const char* option, const std::string& value, std::string& text) {
    std::string error;
    if (!ToHeaderText(value, text, error)) return Refuse(option, value, error);
    return true;
  }

  // An option that was not given leaves the model's text as the preferences or --from set it.
  // Those given are converted to header text and checked before they are stored, except that
  // ReadDeveloperKey takes the key as typed.
  bool SetTexts() {
    std::string error;
    std::string text;
    if (line.name) {
      if (!HeaderText("--name", *line.name, text)) return false;
      if (!CheckName(text, error)) return Refuse("--name", *line.name, error);
      model.SetName(text);
    }
    if (line.key) {
      std::string key;
      if (!ReadDeveloperKey(*line.key, key, error)) return Refuse("--key", *line.key, error);
      model.SetDeveloperKey(key);
    }
    if (line.includeFile) {
      if (!HeaderText("--include", *line.includeFile, text)) return false;
      if (!CheckIncludeFile(text, error)) return Refuse("--include", *line.includeFile, error);
      model.SetIncludeFile(text);
    }
    if (line.jumpTableFormat) {
      if (!HeaderText("--jump-table-format", *line.jumpTableFormat, text)) return false;
      model.SetJumpTableFileFormat(text);
      // The setter reports no result, so reading the format back is the test: if the model does
      // not hold exactly the given text, the format was not accepted.
      if (model.jumpTableFileFormat != text)
        return Refuse("--jump-table-format", *line.jumpTableFormat, kUnsupportedFormat);
    }
    if (line.pageFormat) {
      if (!HeaderText("--page-format", *line.pageFormat, text)) return false;
      model.SetPageFileFormat(text);
      if (model.pageFileFormat != text)
        return Refuse("--page-format", *line.pageFormat, kUnsupportedFormat);
    }
    return true;
  }

  bool SetPages() {
    if (!line.pages) return true;
    std::uint32_t pages = 0;
    std::string error;
    // The range is tested only once ReadCount has succeeded. Its own error text is dropped in
    // favour of one message that covers both a non-number and a number out of range.
    if (!ReadCount(*line.pages, pages, error) || pages < kMinPages || pages > kMaxPages)
      return Refuse("--pages", *line.pages,
                    "is not a page count from " + std::to_string(kMinPages) + " to " +
                        std::to_string(kMaxPages));
    model.SetField(kFieldPages, pages, 1);
    return true;
  }

  bool SetNumbers() {
    for (const NumberField& option : kNumberFields) {
      const std::optional<std::string>& text = line.*(option.option);
      if (!text) continue;
      // The result is dereferenced untested, so each kind in kNumberFields must be one that
      // FindOptionalField knows.
      const OptionalField& field = *FindOptionalField(option.kind);
      std::uint32_t value = 0;
      std::string error;
      if (field.form == ValueForm::Basecode) {
        // The check comes first because the parser returns a bare value, with no way here to tell
        // bad text from a number.
        if (!CheckBasecode(*text, error)) return Refuse(option.optionName, *text, error);
        value = ParseBasecodeValue(*text);
      } else if (field.form == ValueForm::DateStamp) {
        if (!ReadExpiration(*text, value, error)) return Refuse(option.optionName, *text, error);
      } else if (!ReadCount(*text, value, error)) {
        return Refuse(option.optionName, *text, error);
      } else {
        value = ParseIntegerValue(*text);  // the dialog's reading of the checked digits
      }
      StoreFieldValue(field, *text, value);
    }
    return true;
  }

  // Commits value as the dialog does, with a note when the field limited it.
  void StoreFieldValue(const OptionalField& field, const std::string& text, std::uint32_t value) {
    CommitOptionalField(model, field, value);
    // Such a value takes the field out of the model, so there is nothing to read back and compare.
    if (CommitRemovesField(field.kind, value)) return;
    // The model may hold less than was asked for, and only reading it back shows that. If the text
    // is 300 and the model then holds 255, the note ends in "300 is limited to 255" and the run
    // goes on.
    const auto stored = static_cast<std::uint32_t>(model.GetFieldValue(field.kind));
    if (stored == value) return;
    const std::string shown =
        field.form == ValueForm::Basecode ? FormatBasecodeValue(stored) : std::to_string(stored);
    Note(std::string(field.name) + " " + text + " is limited to " + shown);
  }

  // The model records the opposite of the option: the presence of kFieldNoSplash means off, and
  // its value of 0 carries nothing. Without --splash, a header read with --from keeps its own
  // choice.
  bool SetSplash() {
    if (!line.splash) return true;
    if (*line.splash == "on")
      model.RemoveField(kFieldNoSplash);
    else if (*line.splash == "off")
      model.SetField(kFieldNoSplash, 0, 0);
    else
      return Refuse("--splash", *line.splash, "is neither on nor off");
    return true;
  }

  bool AddJumps() {
    // Read after SetPages, so it is the final count. Pages are numbered from 0: with --pages 4,
    // Draw:3 is taken and Draw:4 is refused.
    const std::int32_t pages = model.GetFieldValue(kFieldPages);
    for (const std::string& given : line.jumps) {
      std::string text;
      if (!HeaderText("--jump", given, text)) return false;
      std::string label;
      std::int32_t page = 0;
      std::string error;
      if (!ReadJump(text, label, page, error)) return Refuse("--jump", given, error);
      if (page >= pages)
        return Refuse("--jump", given,
                      "names page " + std::to_string(page) + ", but the header has " +
                          PageRange(pages));
      // A negative result means the table is full. Entries read with --from take up room too, so
      // this can happen with few --jump options.
      if (model.AddJumpEntry(label, page) < 0)
        return Refuse("--jump", given,
                      "is one entry too many: the jump table holds at most " +
                          std::to_string(kMaxJumpEntries) + " entries");
    }
    // Only a note: the entries stay in the model and the run succeeds.
    if (!line.jumps.empty() && pages < 2)
      Note("jump entries are written only for 2 or more pages");
    return true;
  }

  // A label that may not assemble is written all the same, after a warning
  // for each, as the entry dialog warns; --strict refuses them. Labels are
  // written only for 2 or more pages, and of two equal labels the later is
  // named. Entries read with --from count as well as those given.
  bool CheckLabels() {
    if (model.GetFieldValue(kFieldPages) < 2) return true;
    std::vector<std::string> before;
    bool fine = true;
    for (std::uint32_t i = 0; i < model.jumpCount; ++i) {
      const std::string& label = model.jumpEntries[i].label;
      if (label.empty()) continue;
      const LabelCheck check = CheckJumpLabel(label, before);
      // Added after its own check, as a label would otherwise be found equal to itself. Empty
      // labels are skipped above and never enter the list.
      before.push_back(label);
      if (check == LabelCheck::Fine) continue;
      fine = false;
      err << kProgram << ": " << (line.strict ? "" : "warning: ") << "jump label "
          << Quoted(FromHeaderText(label)) << " " << LabelWarning(check) << "\n";
    }
    // Decided after the loop, so that --strict lists all doubtful labels at once instead of
    // stopping at the first.
    if (fine || !line.strict) return true;
    err << kProgram << ": --strict refuses jump labels that may not assemble; nothing written\n";
    return false;
  }

  bool CheckOutput() {
    if (line.print) {
      if (*line.print != "source" && *line.print != "summary")
        return Refuse("--print", *line.print, "is neither source nor summary");
      // Execute lets a run with both options through, so the clash is caught here.
      if (line.output) {
        err << kProgram << ": --print writes to standard output and takes no --output\n";
        return false;
      }
      return true;
    }
    const std::string path = OutputPath();
    // A path such as "out/" names a folder, and an empty one nothing at all; both are refused
    // before the save begins.
    if (path.empty() || path.back() == '/') return Refuse("--output", path, "names no file");
    return true;
  }

  // The header source file: --output, which a run that saves always has.
  std::string OutputPath() const { return line.output.value_or(std::string()); }

  int Print() {
    std::string text;
    // CheckOutput has left only source and summary, so anything but summary means source.
    model.RenderPreview(text, *line.print == "summary");
    return Write(text);
  }

  // Writes text to standard output; exit status 1 when it could not be written.
  int Write(const std::string& text) {
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Output may sit in a buffer and fail only on its way out. Without the flush before the test,
    // a full disk could still end in kExitSuccess.
    out.flush();
    if (!out) {
      err << kProgram << ": cannot write to standard output\n";
      return kExitSaveFailed;
    }
    return kExitSuccess;
  }

  // The page-file formats under which earlier saves may have left the
  // header's page files: the dialog's setting and the default, where this
  // save uses another.
  std::vector<std::string> FormerPageFileFormats() const {
    std::vector<std::string> formats;
    for (const std::string& format :
         {stored ? stored->pageFileFormat : std::string(), std::string(kDefaultPageFileFormat)}) {
      if (!format.empty() && format != model.pageFileFormat &&
          std::find(formats.begin(), formats.end(), format) == formats.end())
        formats.push_back(format);
    }
    return formats;
  }

  // What --keep-code would do over a header that Quorvel did not write.
  void ExplainKeepCode(const std::string& path, const ImportedHeader& imported) {
    if (!imported.found || line.keepCode) return;
    if (!imported.bounded) {
      err << kProgram << ": " << path << ": its header lines cannot be replaced alone ("
          << imported.whyNotBounded << "), so --keep-code cannot keep the rest\n";
      return;
    }
    err << kProgram << ": " << path << ": or give --keep-code to replace only its header, lines "
        << imported.firstLine << " to " << imported.lastLine << ", and keep every other line";
    if (imported.commentLines > 0) {
      err << " (the " << imported.commentLines << " comment line"
          << (imported.commentLines == 1 ? "" : "s") << " among them go with them)";
    }
    err << "\n";
  }

  static bool OnlyUnderFormerFormats(const SaveResult& result) {
    return std::all_of(result.movedFiles.begin(), result.movedFiles.end(),
                       [](const MovedFile& file) { return file.formerFormat; });
  }

  // The companion files land beside the header source, in its own folder,
  // as the dialog puts them.
  int Save() {
    const std::string path = OutputPath();
    DiskFileSystem disk;
    SaveChoices choices;
    choices.replaceForeign = line.force;
    choices.elsewhere = line.renameCompanions ? SaveChoices::Elsewhere::kCarryOver
                        : line.force          ? SaveChoices::Elsewhere::kLeave
                                              : SaveChoices::Elsewhere::kAsk;
    choices.stopForWarnings = line.strict;
    choices.keepImportedCode = line.keepCode;
    SavePlan plan = PlanSave(model, path, FolderOf(path));
    plan.formerPageFileFormats = FormerPageFileFormats();
    SaveResult result = SavePlannedFiles(plan, disk, choices);
    if (result.status == SaveStatus::kCodeElsewhere && OnlyUnderFormerFormats(result)) {
      // Page files left under another page-file format are a warning, not
      // a refusal: the build names the format, and the old files stay.
      for (const MovedFile& file : result.movedFiles) {
        result.warnings.push_back(file.from + " holds page code under a page-file format used "
                                  "before; it stays as it is (--rename-companions carries it "
                                  "over to " + file.to + ")");
      }
      choices.elsewhere = SaveChoices::Elsewhere::kLeave;
      if (!line.strict) {
        const std::vector<std::string> warnings = result.warnings;
        result = SavePlannedFiles(plan, disk, choices);
        result.warnings.insert(result.warnings.begin(), warnings.begin(), warnings.end());
      } else {
        result.status = SaveStatus::kWarnings;
      }
    }
    const char* kind = result.status == SaveStatus::kWarnings ? "" : "warning: ";
    for (const std::string& warning : plan.warnings)
      err << kProgram << ": " << kind << FromHeaderText(warning) << "\n";
    for (const std::string& warning : result.warnings)
      err << kProgram << ": " << kind << warning << "\n";
    switch (result.status) {
      case SaveStatus::kSaved:
        if (choices.keepImportedCode && result.imported.found) {
          err << kProgram << ": " << path << ": lines " << result.imported.firstLine << " to "
              << result.imported.lastLine
              << " now hold the header in Quorvel's form; every other line is as it was\n";
        }
        return kExitSuccess;
      case SaveStatus::kNameClash:
        err << kProgram << ": " << result.message
            << "; change --output, --name, --jump-table-format or --page-format; nothing written\n";
        return kExitBadInput;
      case SaveStatus::kForeignFiles: {
        for (const NamedFile& file : result.foreignFiles)
          err << kProgram << ": " << file.name << ": " << file.reason << "\n";
        const bool one = result.foreignFiles.size() == 1;
        err << kProgram << ": " << (one ? "this file is" : "these files are")
            << " not the header's own; give --force to replace " << (one ? "it" : "them")
            << ", which discards " << (one ? "its" : "their") << " content; nothing written\n";
        ExplainKeepCode(path, result.imported);
        return kExitSaveFailed;
      }
      case SaveStatus::kCodeElsewhere: {
        for (const MovedFile& file : result.movedFiles)
          err << kProgram << ": " << file.from << ": the header's file under the application's "
              << "old name; its new name is " << file.to << "\n";
        err << kProgram << ": the header's page code is in files named after the application's old "
            << "name; give --rename-companions to carry it over to the new names (the old files are "
            << "removed once the new ones are in place), or --force to leave them as they are; "
            << "nothing written\n";
        return kExitSaveFailed;
      }
      case SaveStatus::kWarnings:
        err << kProgram << ": --strict refuses a save with warnings; nothing written\n";
        return kExitBadInput;
      case SaveStatus::kFailed:
        break;
    }
    // A rolled-back save changed files and put them back; its message says so.
    err << kProgram << ": " << result.message
        << (result.filesTouched ? "\n" : "; no file was changed\n");
    return kExitSaveFailed;
  }

  const std::optional<Settings>& stored;  // none: the settings are not to be read
  Settings settings;                      // what this run uses: stored, or the defaults
  const std::optional<std::string>& sourceDateEpoch;
  std::ostream& out;
  std::ostream& err;
  // Filled by ParseCommandLine at the start of Execute and only read after that.
  CommandLine line;
  // Changed only while BuildModel runs; Print and Save work from the finished model.
  HeaderModel model;
};

}  // namespace

// Each call makes a fresh Run, so nothing carries over between calls. The streams and the epoch
// come from the caller, which lets a run be captured in string streams and repeated with a fixed
// stamp.
int RunCli(const std::vector<std::string>& args, const std::optional<Settings>& settings,
           const std::optional<std::string>& sourceDateEpoch, std::ostream& out, std::ostream& err) {
  Run run(settings, sourceDateEpoch, out, err);
  return run.Execute(args);
}

}  // namespace quorvel::cli
