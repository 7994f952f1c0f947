#pragma once

// One file, one window: a window claims the file it shows, and before a
// window opens a file it asks whether another window holds it, in this
// process or in another Quorvel of the same user; that window then comes to
// the front instead.
//
//   if (FileClaim::RaiseHolder(path, this)) return;  // shown in another window
//   ... open path ...
//   claim.Claim(path);
//
// Between processes a claim is a local socket named after the file's
// canonical path (Address()): on Linux in the user's own runtime folder (the
// one QStandardPaths gives, and only when it is the user's and no one else
// may enter it, mode 0700), on Windows a named pipe that only the user may
// open. A connection to it asks the holder to raise its window. A holder that
// runs as another user is no holder, and a connection from one raises
// nothing. Where there is no such folder, only the windows of one process
// know of each other.
//
// Each window also tells the user's other windows which file it shows and
// where it is, so that windows of files with one name can be told
// apart and a new window need not lie on top of another. Between processes
// that is a small record of each window's in a folder of its own,
// "quorvel-windows": on Linux in the runtime folder above, on Windows in the
// user's temporary folder.
//
//   for (const FileClaim::Peer& peer : FileClaim::Peers(this)) ...
//   connect(&claim, &FileClaim::PeersChanged, ...);   // retitle
//   claim.SetPlace(window->geometry().topLeft());     // when it moves

#include <memory>
#include <optional>
#include <vector>

#include <QObject>
#include <QPoint>
#include <QString>

class QTimer;
class QWidget;

namespace quorvel {

class FileClaim : public QObject {
  Q_OBJECT

 public:
  // The claims of window, which must outlive this object.
  explicit FileClaim(QWidget* window);
  ~FileClaim() override;

  // Claims path for the window and gives up the file claimed before; ""
  // only gives it up. False, with nothing claimed, when another window holds
  // path.
  bool Claim(const QString& path);

  // True when a window other than asking holds path; it is asked to come to
  // the front.
  static bool RaiseHolder(const QString& path, const QWidget* asking);

  // Where other processes of the user learn of a claim of path: the socket's
  // path on Linux, the pipe's name on Windows; "" where there is none.
  static QString Address(const QString& path);

  // Another window of the user's, in this process or in another Quorvel.
  struct Peer {
    QString path;                 // the file it shows, absolute; "" for none
    std::optional<QPoint> place;  // its top left corner, within the frame, once shown
  };
  // The user's windows other than asking (nullptr: every one): those of this
  // process, and those of other Quorvels that have recorded themselves.
  static std::vector<Peer> Peers(const QWidget* asking);
  // True when a window other than asking holds path. Unlike RaiseHolder it
  // asks no window to come to the front, and knows only the windows that
  // Peers() knows.
  static bool HeldElsewhere(const QString& path, const QWidget* asking);

  // Records where the window is (its top left corner within the frame,
  // which a window not yet shown lacks) for the user's other windows; soon
  // after the call, so that a drag writes once.
  void SetPlace(const QPoint& topLeft);
  // Has every window look at the others' records again, as when one of
  // them changes (a Quorvel that was killed leaves its record behind).
  static void RecheckPeers();

 signals:
  // The files that the other windows show have changed: one has opened
  // another file, or one has come or gone.
  void PeersChanged();

 private:
  // Shows the window in front of the others.
  void RaiseWindow();
  void Release();
  // Writes the window's record for other processes, or removes it, in
  // delayMs; one written sooner is not put off.
  void WriteRecordSoon(int delayMs);
  void WriteRecord();
  void WriteRecordFile();
  // The records that the windows of this process have written.
  static QStringList OwnRecords();

  QWidget* window_;
  QString key_;   // the canonical form of the path claimed, "" for none
  QString path_;  // the path claimed, absolute, as given; "" for none
  std::optional<QPoint> place_;     // as last given to SetPlace
  QString record_;                  // the record's file, once written
  QString recordedPath_;            // path_ when the record was last written
  QTimer* recordTimer_ = nullptr;   // writes the record
  std::vector<QString> peerPaths_;  // the other windows' files, as last told
  struct Server;
  std::unique_ptr<Server> server_;
};

}  // namespace quorvel
