#pragma once

// Paths between Qt and the core's file layer (output/FileSystem.h), which
// takes a name as bytes: on Windows one Latin-1 character per byte, with the
// system's own '\' between folders, so that the messages of a save name each
// file as a Windows user writes it; elsewhere the bytes of the system's
// encoding of file names.
//
//   std::string name;
//   if (!ToFileName(path, name)) ... // refuse: the file layer cannot name it
//   PlanSave(model, name, ...);
//   ShowMessageBox(..., FromFileName(result.message), ...);

#include <string>

#include <QString>

namespace quorvel {

// False when the file layer cannot name path: on Windows, a character of it
// that Latin-1 lacks.
bool ToFileName(const QString& path, std::string& name);
// A name or a message of the file layer as text.
QString FromFileName(const std::string& name);

// Why a name that ToFileName refuses cannot be used, as the end of a
// sentence: "it is not ...".
QString UnnamableFileReason();

}  // namespace quorvel
