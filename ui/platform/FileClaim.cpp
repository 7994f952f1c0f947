#include "ui/platform/FileClaim.h"

#include <algorithm>
#include <functional>
#include <optional>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTimer>
#include <QWidget>

#include "ui/platform/RuntimeFolder.h"
#include "ui/platform/WindowRecords.h"

#ifdef Q_OS_WIN
#include <windows.h>

#include <string>
#include <vector>

#include <QWinEventNotifier>
#else
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <csignal>

#include <QDeadlineTimer>
#include <QSocketNotifier>
#include <QThread>
#endif

namespace quorvel {
namespace {

// The whole of what one Quorvel asks another.
constexpr char kRequest[] = "raise\n";
// How long a busy holder may take to take the request.
constexpr int kWaitMs = 1000;

// The claims of this process, by canonical path.
QHash<QString, FileClaim*>& Claims() {
  static QHash<QString, FileClaim*> claims;
  return claims;
}

// One name for one file, however it is written: links resolved, and on
// Windows, whose names differ only in case for no file, in one case.
QString CanonicalKey(const QString& path) {
  const QFileInfo info(path);
  QString key = info.canonicalFilePath();
  if (key.isEmpty()) key = QDir::cleanPath(info.absoluteFilePath());
#ifdef Q_OS_WIN
  key = key.toLower();
#endif
  return key;
}

// The claim's name: the file's key hashed with the user's home folder, so
// that two users of one machine never meet by name.
QString ClaimName(const QString& key) {
  const QByteArray hash =
      QCryptographicHash::hash((QDir::homePath() + u'\n' + key).toUtf8(), QCryptographicHash::Sha1)
          .toHex();
  return QStringLiteral("quorvel-") + QString::fromLatin1(hash);
}

#ifdef Q_OS_WIN

// The TOKEN_USER of token, whose User.Sid names the user; empty when unknown.
std::vector<BYTE> TokenUserOf(HANDLE token) {
  DWORD size = 0;
  GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<BYTE> user(size);
  if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size)) return {};
  return user;
}

// The TOKEN_USER of the user that process runs as; empty when unknown.
std::vector<BYTE> ProcessUser(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
  std::vector<BYTE> user = TokenUserOf(token);
  CloseHandle(token);
  return user;
}

PSID Sid(std::vector<BYTE>& user) { return reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid; }

// Whether the process with that id runs as the user this one runs as.
bool RunsAsThisUser(ULONG id) {
  std::vector<BYTE> ours = ProcessUser(GetCurrentProcess());
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
  if (ours.empty() || process == nullptr) return false;
  std::vector<BYTE> theirs = ProcessUser(process);
  CloseHandle(process);
  return !theirs.empty() && EqualSid(Sid(ours), Sid(theirs));
}

QString AddressOf(const QString& key) { return QStringLiteral("\\\\.\\pipe\\") + ClaimName(key); }

// Asks the holder at address to raise its window when it runs as this user;
// false when none such answers.
bool AskHolder(const QString& address) {
  const std::wstring name = address.toStdWString();
  HANDLE pipe = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Identification only: the holder may learn who asks, never act as them.
    pipe = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr);
    if (pipe != INVALID_HANDLE_VALUE || GetLastError() != ERROR_PIPE_BUSY ||
        !WaitNamedPipeW(name.c_str(), kWaitMs)) {
      break;
    }
  }
  if (pipe == INVALID_HANDLE_VALUE) return false;
  ULONG holder = 0;
  const bool held = GetNamedPipeServerProcessId(pipe, &holder) && RunsAsThisUser(holder);
  DWORD written = 0;
  if (held) WriteFile(pipe, kRequest, sizeof kRequest - 1, &written, nullptr);
  CloseHandle(pipe);
  return held;
}

#else

QString AddressOf(const QString& key) {
  const QString folder = OwnRuntimeFolder();
  return folder.isEmpty() ? QString() : QDir(folder).filePath(ClaimName(key));
}

// False when path does not fit a socket's address.
bool ToSocketAddress(const QString& path, sockaddr_un& address) {
  const QByteArray name = QFile::encodeName(path);
  std::memset(&address, 0, sizeof address);
  if (name.isEmpty() || static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) {
    return false;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  return true;
}

// The user that the process at the other end of socket runs as, as the
// system tells it; -1 when unknown.
uid_t PeerUser(int socket) {
#ifdef SO_PEERCRED
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return static_cast<uid_t>(-1);
  return peer.uid;
#else
  uid_t user = 0;
  gid_t group = 0;
  return getpeereid(socket, &user, &group) == 0 ? user : static_cast<uid_t>(-1);
#endif
}

// Asks the holder at address to raise its window when it runs as this user;
// false when none such answers.
bool AskHolder(const QString& address) {
  sockaddr_un where{};
  if (address.isEmpty() || !ToSocketAddress(address, where)) return false;
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket < 0) return false;
  const auto tryConnect = [&] {
    return connect(socket, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0;
  };
  // A holder whose queue of connections is full is busy, not gone.
  const QDeadlineTimer deadline(kWaitMs);
  bool connected = tryConnect();
  while (!connected && errno == EAGAIN && !deadline.hasExpired()) {
    QThread::msleep(10);
    connected = tryConnect();
  }
  const bool held = connected && PeerUser(socket) == geteuid();
  if (held) send(socket, kRequest, sizeof kRequest - 1, MSG_NOSIGNAL);
  close(socket);
  return held;
}

#endif

// A window's record follows its moves this long after the last one.
constexpr int kPlaceDelayMs = 250;

// Every FileClaim of this process: one for each window.
QList<FileClaim*>& Instances() {
  static QList<FileClaim*> instances;
  return instances;
}

}  // namespace

// The holder's end: it listens at the claim's address and raises the window
// for each connection from a process of the same user.
struct FileClaim::Server {
  explicit Server(std::function<void()> raise) : raise_(std::move(raise)) {}
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // False when no other process can learn of the claim at address.
  bool Listen(const QString& address);

 private:
  void Accept();

  std::function<void()> raise_;
#ifdef Q_OS_WIN
  void WaitForClient();

  HANDLE pipe_ = INVALID_HANDLE_VALUE;
  OVERLAPPED overlapped_{};
  bool connectedAtOnce_ = false;  // a client came before the wait for one
  std::unique_ptr<QWinEventNotifier> notifier_;
#else
  int socket_ = -1;
  QByteArray path_;
  struct stat file_ {};  // the socket's file as made, so that only it is removed
  std::unique_ptr<QSocketNotifier> notifier_;
#endif
};

#ifdef Q_OS_WIN

// One instance, and only the first: another program cannot serve the name
// beside this one. Only this user may open it.
bool FileClaim::Server::Listen(const QString& address) {
  std::vector<BYTE> user = ProcessUser(GetCurrentProcess());
  if (user.empty()) return false;
  const PSID sid = Sid(user);
  std::vector<BYTE> rules(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid));
  const auto acl = reinterpret_cast<PACL>(rules.data());
  SECURITY_DESCRIPTOR descriptor;
  if (!InitializeAcl(acl, static_cast<DWORD>(rules.size()), ACL_REVISION) ||
      !AddAccessAllowedAce(acl, ACL_REVISION, FILE_ALL_ACCESS, sid) ||
      !InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE)) {
    return false;
  }
  SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
  const DWORD openMode = PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE;
  const DWORD pipeMode = PIPE_TYPE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS;
  pipe_ = CreateNamedPipeW(address.toStdWString().c_str(), openMode, pipeMode, 1, 0,
                           sizeof kRequest, 0, &attributes);
  if (pipe_ == INVALID_HANDLE_VALUE) return false;
  overlapped_.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (overlapped_.hEvent == nullptr) return false;
  notifier_ = std::make_unique<QWinEventNotifier>(overlapped_.hEvent);
  QObject::connect(notifier_.get(), &QWinEventNotifier::activated, [this] { Accept(); });
  WaitForClient();
  return true;
}

// A client that connected before the wait began sets no event of its own.
void FileClaim::Server::WaitForClient() {
  connectedAtOnce_ =
      ConnectNamedPipe(pipe_, &overlapped_) || GetLastError() == ERROR_PIPE_CONNECTED;
  if (connectedAtOnce_) SetEvent(overlapped_.hEvent);
}

void FileClaim::Server::Accept() {
  ResetEvent(overlapped_.hEvent);
  DWORD unused = 0;
  bool sameUser = false;
  if (connectedAtOnce_ || GetOverlappedResult(pipe_, &overlapped_, &unused, FALSE)) {
    ULONG client = 0;
    sameUser = GetNamedPipeClientProcessId(pipe_, &client) && RunsAsThisUser(client);
    DisconnectNamedPipe(pipe_);  // the connection is the whole request
  }
  WaitForClient();
  if (sameUser) raise_();
}

// The wait for a client ends before its OVERLAPPED goes.
FileClaim::Server::~Server() {
  notifier_.reset();
  if (pipe_ != INVALID_HANDLE_VALUE) {
    DWORD unused = 0;
    if (CancelIoEx(pipe_, &overlapped_)) GetOverlappedResult(pipe_, &overlapped_, &unused, TRUE);
    CloseHandle(pipe_);
  }
  if (overlapped_.hEvent != nullptr) CloseHandle(overlapped_.hEvent);
}

#else

bool FileClaim::Server::Listen(const QString& address) {
  sockaddr_un where{};
  if (!ToSocketAddress(address, where)) return false;
  socket_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (socket_ < 0) return false;
  const auto bindSocket = [&] {
    return bind(socket_, reinterpret_cast<const sockaddr*>(&where), sizeof where) == 0;
  };
  const QByteArray path = QFile::encodeName(address);
  if (!bindSocket()) {
    // A socket of this user's that nothing answers (RaiseHolder found no
    // holder) was left by a Quorvel that ended without closing it, and may
    // go; anything else stays.
    struct stat status {};
    if (errno != EADDRINUSE || lstat(path.constData(), &status) != 0 ||
        !S_ISSOCK(status.st_mode) || status.st_uid != geteuid() || unlink(path.constData()) != 0 ||
        !bindSocket()) {
      return false;
    }
  }
  if (lstat(path.constData(), &file_) != 0) return false;
  path_ = path;
  if (listen(socket_, 16) != 0) return false;
  notifier_ = std::make_unique<QSocketNotifier>(socket_, QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { Accept(); });
  return true;
}

void FileClaim::Server::Accept() {
  bool raise = false;
  int client = -1;
  while ((client = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0) {
    raise |= PeerUser(client) == geteuid();
    close(client);  // the connection is the whole request
  }
  if (raise) raise_();
}

// The socket's file goes only while it is still the one made here.
FileClaim::Server::~Server() {
  notifier_.reset();
  if (socket_ >= 0) close(socket_);
  struct stat status {};
  if (!path_.isEmpty() && lstat(path_.constData(), &status) == 0 &&
      status.st_dev == file_.st_dev && status.st_ino == file_.st_ino) {
    unlink(path_.constData());
  }
}

#endif

FileClaim::FileClaim(QWidget* window) : QObject(window), window_(window) {
  Instances().append(this);
}

// The other windows learn that this one has gone.
FileClaim::~FileClaim() {
  Instances().removeAll(this);
  if (!record_.isEmpty()) QFile::remove(record_);
  record_.clear();
  const bool showedFile = !path_.isEmpty() || !recordedPath_.isEmpty();
  path_.clear();  // nothing left to record
  Release();
  if (showedFile) RecheckPeers();
}

QString FileClaim::Address(const QString& path) { return AddressOf(CanonicalKey(path)); }

bool FileClaim::RaiseHolder(const QString& path, const QWidget* asking) {
  const QString key = CanonicalKey(path);
  if (FileClaim* holder = Claims().value(key)) {
    // This process holds it, so its socket is this process's own.
    if (holder->window_ == asking) return false;
    holder->RaiseWindow();
    return true;
  }
  return AskHolder(AddressOf(key));
}

bool FileClaim::Claim(const QString& path) {
  const QString key = path.isEmpty() ? QString() : CanonicalKey(path);
  if (!key.isEmpty() && key == key_) return true;
  Release();
  if (key.isEmpty()) return true;
  if (RaiseHolder(path, window_)) return false;
  key_ = key;
  path_ = QFileInfo(path).absoluteFilePath();
  Claims().insert(key_, this);
  // Without a server other programs do not learn of the claim; this process
  // still does.
  const QString address = AddressOf(key_);
  if (!address.isEmpty()) {
    server_ = std::make_unique<Server>([this] { RaiseWindow(); });
    if (!server_->Listen(address)) server_.reset();
  }
  WatchWindowRecords(&FileClaim::RecheckPeers);
  WriteRecordSoon(0);
  return true;
}

// The window's record goes when it shows no file, until it is placed.
void FileClaim::Release() {
  const bool showedFile = !path_.isEmpty();
  if (!key_.isEmpty() && Claims().value(key_) == this) Claims().remove(key_);
  server_.reset();
  key_.clear();
  path_.clear();
  if (showedFile) WriteRecordSoon(0);
}

std::vector<FileClaim::Peer> FileClaim::Peers(const QWidget* asking) {
  std::vector<Peer> peers;
  for (const FileClaim* claim : Instances()) {
    if (claim->window_ == asking) continue;
    Peer peer{claim->path_, std::nullopt};
    if (claim->window_->isVisible()) peer.place = claim->window_->geometry().topLeft();
    peers.push_back(peer);
  }
  for (const WindowRecord& record : OtherWindowRecords(OwnRecords())) {
    peers.push_back({record.path, record.place});
  }
  return peers;
}

bool FileClaim::HeldElsewhere(const QString& path, const QWidget* asking) {
  const QString key = CanonicalKey(path);
  if (const FileClaim* holder = Claims().value(key)) return holder->window_ != asking;
  const std::vector<WindowRecord> records = OtherWindowRecords(OwnRecords());
  return std::any_of(records.begin(), records.end(),
                     [&key](const WindowRecord& record) { return record.key == key; });
}

void FileClaim::SetPlace(const QPoint& topLeft) {
  if (place_ == topLeft) return;
  place_ = topLeft;
  WriteRecordSoon(kPlaceDelayMs);
}

// Once for all windows: the records are read once.
void FileClaim::RecheckPeers() {
  ForgetWindowRecords();
  const std::vector<WindowRecord> records = OtherWindowRecords(OwnRecords());
  const QList<FileClaim*> claims = Instances();
  for (FileClaim* claim : claims) {
    std::vector<QString> paths;
    for (const FileClaim* other : claims) {
      if (other != claim && !other->path_.isEmpty()) paths.push_back(other->path_);
    }
    for (const WindowRecord& record : records) {
      if (!record.path.isEmpty()) paths.push_back(record.path);
    }
    std::sort(paths.begin(), paths.end());
    if (paths == claim->peerPaths_) continue;
    claim->peerPaths_ = paths;
    emit claim->PeersChanged();
  }
}

// A move waits for the next, so that a drag writes once; a new file is
// written at the next turn of the event loop, after the open it belongs to.
void FileClaim::WriteRecordSoon(int delayMs) {
  if (!recordTimer_) {
    recordTimer_ = new QTimer(this);
    recordTimer_->setSingleShot(true);
    connect(recordTimer_, &QTimer::timeout, this, &FileClaim::WriteRecord);
  }
  if (delayMs == 0 || !recordTimer_->isActive() || recordTimer_->interval() != 0) {
    recordTimer_->start(delayMs);
  }
}

// The windows of this process learn of a new file at once, those of other
// processes from the record.
void FileClaim::WriteRecord() {
  WriteRecordFile();
  if (recordedPath_ == path_) return;
  recordedPath_ = path_;
  RecheckPeers();
}

void FileClaim::WriteRecordFile() {
  const QString file = WindowRecordFile(reinterpret_cast<quintptr>(this));
  if (!record_.isEmpty() && record_ != file) QFile::remove(record_);
  record_.clear();
  if (file.isEmpty() || (path_.isEmpty() && !place_)) {
    if (!file.isEmpty()) QFile::remove(file);
    return;
  }
  if (WriteWindowRecord(file, place_, key_, path_)) record_ = file;
}

QStringList FileClaim::OwnRecords() {
  QStringList files;
  for (const FileClaim* claim : Instances()) {
    if (!claim->record_.isEmpty()) files << claim->record_;
  }
  return files;
}

void FileClaim::RaiseWindow() {
  if (window_->isMinimized()) window_->showNormal();
  window_->raise();
  window_->activateWindow();
}

}  // namespace quorvel
