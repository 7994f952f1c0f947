/*
 * Converts paths between QString and byte names, with one pair of functions for Windows and
 * another for other systems; only the Windows ToFileName can refuse a path.
 */
#include "ui/platform/FileNames.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace quorvel {

#ifdef Q_OS_WIN

bool ToFileName(const QString& path, std::string& name) {
  const QString native = QDir::toNativeSeparators(path);
  name.clear();
  name.reserve(static_cast<std::size_t>(native.size()));
  for (const QChar c : native) {
    // Latin-1 is U+0000 to U+00FF, so the cast below loses nothing. On refusal, name holds just
    // the characters before the offending one.
    if (c.unicode() > 0xFF) return false;
    name.push_back(static_cast<char>(c.unicode()));
  }
  return true;
}

QString FromFileName(const std::string& name) {
  // Each byte becomes the character of the same value, undoing ToFileName except that separators
  // stay native.
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

#else

bool ToFileName(const QString& path, std::string& name) {
  name = QFile::encodeName(path).toStdString();
  return true;
}

QString FromFileName(const std::string& name) {
  return QFile::decodeName(QByteArray::fromStdString(name));
}

#endif

QString UnnamableFileReason() {
  //: After "Cannot open FILE: " or "Cannot save FILE: ".
  return QCoreApplication::translate(
      "FileNames",
      "its name or a folder's holds a character outside Latin-1, which Quorvel cannot use in "
      "file names on Windows");
}

}  // namespace quorvel
