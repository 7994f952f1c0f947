// Where a file's claim is announced to other processes on Linux, and who may
// answer it. (GeneratorAppTest has two Quorvels of one user meet through it,
// on Windows too.)

#include "ui/platform/FileClaim.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>

#include "tests/UiTestSupport.h"

namespace quorvel {
namespace {

// XDG_RUNTIME_DIR is value (unset for none) while the object lives.
class ScopedRuntimeDir {
 public:
  explicit ScopedRuntimeDir(const std::optional<QString>& value) {
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) previous_ = qgetenv("XDG_RUNTIME_DIR");
    if (value) {
      qputenv("XDG_RUNTIME_DIR", QFile::encodeName(*value));
    } else {
      qunsetenv("XDG_RUNTIME_DIR");
    }
  }
  ~ScopedRuntimeDir() {
    if (previous_) {
      qputenv("XDG_RUNTIME_DIR", *previous_);
    } else {
      qunsetenv("XDG_RUNTIME_DIR");
    }
  }
  ScopedRuntimeDir(const ScopedRuntimeDir&) = delete;
  ScopedRuntimeDir& operator=(const ScopedRuntimeDir&) = delete;

 private:
  std::optional<QByteArray> previous_;
};

// Whether path is a folder of this user's that no one else may enter.
bool IsOwnPrivateFolder(const QString& path) {
  struct stat status {};
  return stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
         status.st_uid == geteuid() && (status.st_mode & 07777) == 0700;
}

const QString kFile = QStringLiteral("/nowhere/MYAPP.asm");

// The socket goes into the runtime folder only when it is the user's alone;
// a folder that others may enter or write never takes it, nor does the
// temporary folder when $XDG_RUNTIME_DIR is unset (Qt then gives a folder of
// its own making, or none). The socket is there while the claim
// is, and gone after it.
TEST(FileClaimTest, OnlyAFolderOfTheUsersOwnTakesTheSocket) {
  QTemporaryDir base;
  ASSERT_TRUE(base.isValid());
  const struct {
    const char* folder;
    mode_t mode;
    bool taken;
  } cases[] = {
      {"own", 0700, true},
      {"readable", 0755, false},
      {"everyones", 01777, false},
  };
  {
    const ScopedRuntimeDir unset(std::nullopt);  // as after su, or in some ssh sessions
    const QString address = FileClaim::Address(kFile);
    EXPECT_NE(QFileInfo(address).path(), QDir::tempPath());
    if (!address.isEmpty()) {
      EXPECT_TRUE(IsOwnPrivateFolder(QFileInfo(address).path())) << address.toStdString();
    }
  }
  for (const auto& c : cases) {
    const QString folder = QDir(base.path()).filePath(QString::fromLatin1(c.folder));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), c.mode), 0);
    const ScopedRuntimeDir runtime(folder);
    const QString address = FileClaim::Address(kFile);
    if (!c.taken) {
      EXPECT_NE(QFileInfo(address).path(), folder) << c.folder;
      if (!address.isEmpty()) {
        EXPECT_TRUE(IsOwnPrivateFolder(QFileInfo(address).path())) << address.toStdString();
      }
      continue;
    }
    ASSERT_EQ(QFileInfo(address).path(), folder) << c.folder;
    QWidget window;
    {
      FileClaim claim(&window);
      ASSERT_TRUE(claim.Claim(kFile));
      struct stat status {};
      ASSERT_EQ(lstat(QFile::encodeName(address).constData(), &status), 0) << "no socket";
      EXPECT_TRUE(S_ISSOCK(status.st_mode));
    }
    EXPECT_FALSE(QFileInfo::exists(address)) << "left behind";
  }
}

// A user that no account has, for a process that is surely not this user's.
uid_t UnusedUser() {
  for (uid_t user = 64999; user > 60000; --user) {
    if (getpwuid(user) == nullptr) return user;
  }
  return 0;
}

// A socket at the claim's address whose holder runs as another user (root
// could put one there) is no holder: asking it raises nothing and sends it
// nothing, and a window may claim the file; the other user's socket stays.
TEST(FileClaimTest, AHolderThatRunsAsAnotherUserIsNoHolder) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can start the holder as another user here";
  const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
  if (setpriv.isEmpty()) GTEST_SKIP() << "setpriv (util-linux) is missing";
  const uid_t other = UnusedUser();
  ASSERT_NE(other, 0u) << "no unused user id";
  QTemporaryDir runtime;  // mode 0700, root's
  QTemporaryDir theirs;
  ASSERT_TRUE(runtime.isValid() && theirs.isValid());
  ASSERT_EQ(chown(QFile::encodeName(theirs.path()).constData(), other, other), 0);
  const ScopedRuntimeDir scoped(runtime.path());
  const QString address = FileClaim::Address(kFile);
  ASSERT_EQ(QFileInfo(address).path(), runtime.path());

  QProcess holder;
  const QString user = QString::number(other);
  const QString socket = QDir(theirs.path()).filePath(QStringLiteral("holder"));
  holder.start(setpriv, {QStringLiteral("--reuid=") + user, QStringLiteral("--regid=") + user,
                         QStringLiteral("--clear-groups"), QStringLiteral(QUORVEL_SOCKET_HOLDER),
                         socket});
  QString said;
  const auto saysLine = [&](const char* line) {
    return test::WaitFor([&] {
      holder.waitForReadyRead(10);
      said += QString::fromLatin1(holder.readAllStandardOutput());
      return said.contains(QLatin1String(line) + u'\n');
    });
  };
  ASSERT_TRUE(saysLine("listening")) << said.toStdString()
                                     << holder.readAllStandardError().toStdString();
  // The other user's socket, where this user's Quorvel would listen.
  ASSERT_EQ(rename(QFile::encodeName(socket).constData(), QFile::encodeName(address).constData()),
            0);

  EXPECT_FALSE(FileClaim::RaiseHolder(kFile, nullptr));
  EXPECT_TRUE(saysLine("nothing")) << "connected, and then closed without a request: "
                                   << said.toStdString();
  EXPECT_FALSE(said.contains(QLatin1String("asked"))) << said.toStdString();
  QWidget window;
  FileClaim claim(&window);
  EXPECT_TRUE(claim.Claim(kFile)) << "the file is this user's to claim";
  EXPECT_TRUE(QFileInfo::exists(address)) << "the other user's socket stays";
  holder.kill();
  holder.waitForFinished(test::kGiveUpMs);
}

// Each window records what it shows in the runtime folder's
// "quorvel-windows", for the user's other Quorvels; theirs are read back as
// they were written, a record whose process has ended or that is no whole
// record counts for nothing, and the ended one is removed.
TEST(FileClaimTest, WindowsRecordWhatTheyShowAndEndedOnesAreForgotten) {
  QTemporaryDir runtime;
  ASSERT_TRUE(runtime.isValid());
  const ScopedRuntimeDir scoped(runtime.path());
  const QDir records(QDir(runtime.path()).filePath(QStringLiteral("quorvel-windows")));
  const auto writeRecord = [&](const QString& name, const QByteArray& bytes) {
    QFile file(records.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  };
  QWidget window;
  FileClaim claim(&window);
  ASSERT_TRUE(claim.Claim(kFile));
  ASSERT_TRUE(test::WaitFor([&] { return records.entryList(QDir::Files).size() == 1; }));
  EXPECT_TRUE(IsOwnPrivateFolder(records.path()));

  QProcess ended;
  ended.start(QStringLiteral("true"), QStringList());
  ASSERT_TRUE(ended.waitForStarted(test::kGiveUpMs));
  const qint64 endedId = ended.processId();
  ASSERT_TRUE(ended.waitForFinished(test::kGiveUpMs));
  const QByteArray parent = QByteArray::number(static_cast<qint64>(getppid()));  // runs
  writeRecord("window-" + parent + "-1",
              "quorvel window 1\n" + parent + "\n10 20\n/elsewhere/OTHER.asm\n"
              "/elsewhere/other.asm\n");
  writeRecord("window-" + parent + "-2", "quorvel window 1\n" + parent + "\n-\n\n\n");
  writeRecord("window-" + QString::number(endedId) + "-1",
              "quorvel window 1\n" + QByteArray::number(endedId) + "\n0 0\n/gone.asm\n/gone.asm\n");
  writeRecord("window-" + parent + "-3", "quorvel window 1\n" + parent + "\n10\n");

  FileClaim::RecheckPeers();  // as a window does when it comes to the front
  const std::vector<FileClaim::Peer> peers = FileClaim::Peers(nullptr);
  QStringList seen;
  for (const FileClaim::Peer& peer : peers) {
    seen << peer.path + (peer.place ? QStringLiteral(" at %1,%2")
                                          .arg(peer.place->x())
                                          .arg(peer.place->y())
                                    : QStringLiteral(" unplaced"));
  }
  seen.sort();
  EXPECT_EQ(seen, QStringList({" unplaced", "/elsewhere/other.asm at 10,20",
                               kFile + QStringLiteral(" unplaced")}))
      << seen.join(u'|').toStdString();
  EXPECT_FALSE(records.exists("window-" + QString::number(endedId) + "-1")) << "removed";
  EXPECT_TRUE(FileClaim::HeldElsewhere(QStringLiteral("/elsewhere/OTHER.asm"), &window));
  EXPECT_FALSE(FileClaim::HeldElsewhere(kFile, &window)) << "the window's own";
  EXPECT_TRUE(FileClaim::HeldElsewhere(kFile, nullptr));
}

}  // namespace
}  // namespace quorvel
