#pragma once

// What the main window says of a save: the sentence that tells what a save
// wrote and what it found up to date already, and the names of the files in
// its questions and messages.
//
//   window.ShowStatus(SavedReport("MYAPP.asm", saving.plan, saving.result));
//   text += ShownNames(result.message, saving.plan.folder);

#include <string>

#include <QString>

namespace quorvel {

struct SavePlan;
struct SaveResult;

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
