#pragma once

// What the main window says of a save: the one question it asks before a
// save that needs an answer, the sentence that tells what a save wrote and
// what it found up to date already, and the names of the files in its
// questions and messages.
//
//   window.ShowStatus(SavedReport("MYAPP.asm", saving.plan, saving.result));
//   text += ShownNames(result.message, saving.plan.folder);

#include <string>

#include <QString>

namespace quorvel {

struct SavePlan;
struct SaveResult;

// The one question before a save that would replace foreign files (a header
// that Quorvel did not write among them), leave page code under the names
// that the application's old name or an earlier page-file format gave, or
// leave code or jump entries beyond the last page: what each is, what is
// lost, and what the buttons do.
QString SaveQuestion(const SavePlan& plan, const SaveResult& result);

// True when result found the header source in place to be a header that
// Quorvel did not write, whose header lines can be replaced alone.
bool MayKeepImportedCode(const SaveResult& result);

// "cannot replace X: it is a folder" as "Cannot replace X: it is a folder."
QString AsSentence(const QString& message);

// What a save of plan that saved every file wrote, and what it left as it
// was because it already held what the save would write, as one sentence:
// "Saved MYAPP.asm; 3 companion files were up to date." header is the
// header source's name as the window shows it.
QString SavedReport(const QString& header, const SavePlan& plan, const SaveResult& result);

// True when the save of plan wrote any file, rather than finding every one
// up to date.
bool WroteAnyFile(const SavePlan& plan, const SaveResult& result);

// text, a name or a message of a save, with each file in folder (the
// header's, with its trailing separator) named by its bare name, as the
// title and the status line name the header; a file elsewhere keeps its
// folder, and one below folder the folders between. A folder named on its
// own ("its folder ... does not exist") stays whole.
QString ShownNames(const std::string& text, const std::string& folder);

}  // namespace quorvel
