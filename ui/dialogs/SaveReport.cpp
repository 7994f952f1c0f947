#include "ui/dialogs/SaveReport.h"

#include <algorithm>
#include <string_view>

#include "output/SavePlan.h"
#include "output/SaveTransaction.h"
#include "ui/platform/ModelText.h"
#include "ui/dialogs/MainDialog.h"
#include "ui/platform/FileNames.h"

namespace quorvel {
namespace {

// English has no plural forms of its own here (there is no English
// translation), so a count that may be 1 takes a text of its own.
QString CompanionFiles(int count) {
  if (count == 1) {
    //: A count of companion files, which fills %2 or %1 of a save's report.
    return CMainDialog::tr("1 companion file");
  }
  //: A count of companion files, which fills %2 or %1 of a save's report.
  return CMainDialog::tr("%n companion files", nullptr, count);
}

QString Indented(const QString& line) { return QStringLiteral("    ") + line + u'\n'; }

// What a save over a header that Quorvel did not write can keep of it, and
// the way out that keeps all of it.
QString ImportedHeaderText(const SavePlan& plan, const SaveResult& result) {
  const ImportedHeader& imported = result.imported;
  const QString name = ShownNames(plan.files.front().name, plan.folder);
  QString text;
  if (imported.bounded) {
    text = (imported.commentLines > 0
                ? CMainDialog::tr("Keep Code replaces only the header of %1, lines %2 to %3 with "
                                  "their comments, and keeps every other line as it is.")
                : CMainDialog::tr("Keep Code replaces only the header of %1, lines %2 to %3, "
                                  "and keeps every other line as it is."))
               .arg(name)
               .arg(imported.firstLine)
               .arg(imported.lastLine);
    if (result.foreignFiles.size() > 1) {
      text += u' ' + CMainDialog::tr("Either button replaces the other files above.");
    }
  } else {
    //: %2 is the reason, such as "line 14: ...", which stays in English.
    text = CMainDialog::tr("The header lines of %1 cannot be replaced alone (%2), so its other "
                           "lines cannot be kept.")
               .arg(name, FromFileName(imported.whyNotBounded));
  }
  return text + u' ' +
         CMainDialog::tr("To keep %1 as it is, cancel and save under another name with Save As.")
             .arg(name);
}

// Where the page code of the header replaced lies: under its application's
// old name, under a page-file format used before, or both.
QString MovedFilesText(const std::vector<MovedFile>& moved) {
  const bool formerFormat = std::any_of(moved.begin(), moved.end(),
                                        [](const MovedFile& file) { return file.formerFormat; });
  const bool renamed = std::any_of(moved.begin(), moved.end(),
                                   [](const MovedFile& file) { return !file.formerFormat; });
  if (!formerFormat) {
    return CMainDialog::tr(
        "The page code of this header is in files named after the application's old name:");
  }
  return renamed ? CMainDialog::tr("The page code of this header is in files named after the "
                                   "application's old name and the page-file format used before:")
                 : CMainDialog::tr("The page code of this header is in files named by the "
                                   "page-file format used before:");
}

}  // namespace

bool MayKeepImportedCode(const SaveResult& result) {
  return result.imported.found && result.imported.bounded;
}

// Files in the header's folder go by their bare names.
QString SaveQuestion(const SavePlan& plan, const SaveResult& result) {
  const auto shown = [&plan](const std::string& text) { return ShownNames(text, plan.folder); };
  QStringList parts;
  if (!result.foreignFiles.empty()) {
    QString text = CMainDialog::tr("These files exist, but are not this header's own:") +
                   QStringLiteral("\n\n");
    for (const NamedFile& file : result.foreignFiles) {
      text += Indented(shown(file.name) + QStringLiteral(": ") + shown(file.reason));
    }
    text += u'\n' + CMainDialog::tr("Replacing them discards everything in them.");
    if (result.imported.found) text += QStringLiteral("\n\n") + ImportedHeaderText(plan, result);
    parts << text;
  }
  if (!result.movedFiles.empty()) {
    QString text = MovedFilesText(result.movedFiles) + QStringLiteral("\n\n");
    for (const MovedFile& file : result.movedFiles) {
      text += Indented(shown(file.from) + QStringLiteral("  \u2192  ") + shown(file.to));
    }
    text += u'\n' + CMainDialog::tr("Carry Over puts their code into the new files and removes "
                                    "the old ones once the new ones are in place; Leave Them "
                                    "keeps them as they are.");
    if (!result.foreignFiles.empty()) {
      text += u' ' + CMainDialog::tr("Either replaces the files above.");
    }
    parts << text;
  }
  if (!plan.warnings.empty() || !result.warnings.empty()) {
    QString text = CMainDialog::tr("Warnings:") + QStringLiteral("\n\n");
    for (const std::string& warning : plan.warnings) {
      text += Indented(QStringLiteral("\u2022 ") + FromModelText(warning));
    }
    for (const std::string& warning : result.warnings) {
      text += Indented(QStringLiteral("\u2022 ") + shown(warning));
    }
    parts << text + u'\n' + CMainDialog::tr("No file is deleted for them.");
  }
  return parts.join(QStringLiteral("\n\n"));
}

QString AsSentence(const QString& message) {
  QString text = message;
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text + u'.';
}

bool WroteAnyFile(const SavePlan& plan, const SaveResult& result) {
  return result.upToDate.size() < plan.files.size();
}

// Short, as the status line is: the common reports fit it at the window's
// smallest width. A set of companions has at least two files, the include
// file and a page file, so where all of them were written, or none, the
// count is never 1.
QString SavedReport(const QString& header, const SavePlan& plan, const SaveResult& result) {
  const auto upToDate = [&result](const std::string& name) {
    return std::find(result.upToDate.begin(), result.upToDate.end(), name) !=
           result.upToDate.end();
  };
  const bool headerWritten = plan.files.empty() || !upToDate(plan.files.front().name);
  int kept = 0;
  for (std::size_t i = 1; i < plan.files.size(); ++i) kept += upToDate(plan.files[i].name) ? 1 : 0;
  const int written = static_cast<int>(plan.files.size()) - 1 - kept;
  if (headerWritten && kept == 0) {
    return written == 0
               ? CMainDialog::tr("Saved %1.").arg(header)
               : CMainDialog::tr("Saved %1 and %n companion files.", nullptr, written).arg(header);
  }
  if (headerWritten && written == 0) {
    //: The files up to date are the header's companion files.
    return CMainDialog::tr("Saved %1; %n files were up to date.", nullptr, kept).arg(header);
  }
  if (headerWritten) {
    //: %2 is "1 companion file" or "2 companion files" and so on.
    return kept == 1 ? CMainDialog::tr("Saved %1 and %2; the other one was up to date.")
                           .arg(header, CompanionFiles(written))
                     //: %2 is "1 companion file" or "2 companion files" and so on.
                     : CMainDialog::tr("Saved %1 and %2; %n others were up to date.", nullptr, kept)
                           .arg(header, CompanionFiles(written));
  }
  if (written == 0) {
    return kept == 0 ? CMainDialog::tr("%1 is up to date.").arg(header)
                     //: The files are the header's companion files.
                     : CMainDialog::tr("%1 and its %n files are up to date.", nullptr, kept)
                           .arg(header);
  }
  if (kept == 0) {
    //: The files saved are the header's companion files.
    return CMainDialog::tr("Saved %n files; %1 was up to date.", nullptr, written).arg(header);
  }
  //: %1 is "1 companion file" or "2 companion files" and so on; %2 the header's name.
  return kept == 1 ? CMainDialog::tr("Saved %1; %2 and one other were up to date.")
                         .arg(CompanionFiles(written), header)
                   //: %1 is "1 companion file" or "2 companion files" and so on; %2 the header's name.
                   : CMainDialog::tr("Saved %1; %2 and %n others were up to date.", nullptr, kept)
                         .arg(CompanionFiles(written), header);
}

QString ShownNames(const std::string& text, const std::string& folder) {
  if (folder.empty()) return FromFileName(text);
  constexpr std::string_view kBefore = " (\"'";
  std::string shown;
  std::size_t from = 0;
  for (std::size_t at = text.find(folder); at != std::string::npos;
       at = text.find(folder, at + 1)) {
    const std::size_t after = at + folder.size();
    const bool startsName = (at == 0 || kBefore.find(text[at - 1]) != std::string_view::npos) &&
                            after < text.size() && text[after] != ' ';
    if (!startsName) continue;
    shown.append(text, from, at - from);
    from = after;
  }
  shown.append(text, from, std::string::npos);
  return FromFileName(shown);
}

}  // namespace quorvel
