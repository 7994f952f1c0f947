#include "ui/dialogs/WindowTitle.h"

#include <gtest/gtest.h>

#include <QDir>

#include "tests/UiTestSupport.h"

namespace quorvel {
namespace {

// The folder that tells a window's file from the other windows' files of the
// same name: as few of its last folders as do it, all of it where those run
// out.
TEST(WindowTitleTest, TheFolderToldIsTheShortestThatTellsTheFilesApart) {
  const QString root = QDir::rootPath();  // "/", or "C:/" on Windows
  const struct {
    const char* path;
    QStringList others;
    const char* folder;  // with '/' between folders, from root
  } cases[] = {
      {"home/me/work2/DEMO.asm", {}, ""},
      {"home/me/work2/DEMO.asm", {"home/me/work/OTHER.asm"}, ""},
      {"home/me/work2/DEMO.asm", {"home/me/work/DEMO.asm"}, "work2"},
      {"home/me/work/DEMO.asm", {"home/me/work2/DEMO.asm"}, "work"},
      {"home/a/work/DEMO.asm", {"home/b/work/DEMO.asm"}, "a/work"},
      {"x/a/work/DEMO.asm", {"y/b/work/DEMO.asm", "z/work2/DEMO.asm"}, "a/work"},
      {"work/DEMO.asm", {"x/work/DEMO.asm"}, "=work"},   // its folders run out: all of it
      {"x/work/DEMO.asm", {"work/DEMO.asm"}, "=x/work"},
      {"DEMO.asm", {"work/DEMO.asm"}, "="},
      {"work/DEMO.asm", {"work/DEMO.asm"}, ""},  // the same file, as another window names it
  };
  const auto absolute = [&](const QString& path) { return root + path; };
  for (const auto& c : cases) {
    QStringList others;
    for (const QString& other : c.others) others << absolute(other);
    QString expected = QString::fromLatin1(c.folder);
    if (expected.startsWith(u'=')) expected = QDir::cleanPath(root + expected.mid(1));
    EXPECT_EQ(DistinguishingFolder(absolute(QString::fromLatin1(c.path)), others),
              QDir::toNativeSeparators(expected))
        << c.path;
  }
#ifdef _WIN32
  EXPECT_EQ(DistinguishingFolder("C:/x/a/work/demo.ASM", {"C:/x/b/WORK/DEMO.asm"}), "a\\work")
      << "names and folders regardless of case";
#else
  EXPECT_EQ(DistinguishingFolder("/a/work/demo.asm", {"/b/work/DEMO.asm"}), "")
      << "another name";
#endif
}

}  // namespace
}  // namespace quorvel
