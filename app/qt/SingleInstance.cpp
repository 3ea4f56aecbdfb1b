#include "app/qt/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

QString& PathOverride() {
    static QString p;
    return p;
}

// A message is the paths, each ended by a zero byte. At most 64 paths of
// at most 4096 bytes are taken; anything beyond is dropped.
constexpr int kMaxFiles = 64;
constexpr size_t kMaxPath = 4096;
constexpr size_t kMaxMessage = kMaxFiles * (kMaxPath + 1);

bool FillAddress(const QString& path, sockaddr_un& addr) {
    QByteArray p = QFile::encodeName(path);
    if (p.size() >= static_cast<int>(sizeof(addr.sun_path))) return false;
    std::memset(&addr, 0, sizeof(addr));
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, p.constData(), static_cast<size_t>(p.size()));
    return true;
}

}  // namespace

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() {
    if (fd_ >= 0) {
        ::close(fd_);
        ::unlink(QFile::encodeName(Path()).constData());
    }
}

QString SingleInstance::DefaultPath() {
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QDir(base).exists()) base = QDir::tempPath();
    return base + QString("/druxw-%1/instance.sock").arg(static_cast<qulonglong>(getuid()));
}

void SingleInstance::SetPathForTesting(const QString& path) { PathOverride() = path; }
QString SingleInstance::Path() { return PathOverride().isEmpty() ? DefaultPath() : PathOverride(); }

bool SingleInstance::Listen() {
    QString path = Path();
    QString folder = QFileInfo(path).absolutePath();
    QByteArray folderBytes = QFile::encodeName(folder);
    ::mkdir(folderBytes.constData(), 0700);
    struct stat st {};
    // The folder must be the user's own and closed to everyone else.
    if (::lstat(folderBytes.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
        (st.st_mode & 077) != 0)
        return false;
    sockaddr_un addr;
    if (!FillAddress(path, addr)) return false;
    // A program that still answers on the socket keeps it: taking it over
    // would leave that program deaf to later starts.
    int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe >= 0) {
        bool alive = ::connect(probe, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
        ::close(probe);
        if (alive) return false;
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    ::unlink(addr.sun_path);  // a socket left by a run that ended abnormally
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(fd, 8) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SingleInstance::OnConnection);
    return true;
}

void SingleInstance::OnConnection() {
    int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (c < 0) return;
    ucred cred {};
    socklen_t len = sizeof(cred);
    if (::getsockopt(c, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != getuid()) {
        ::close(c);
        return;
    }
    QByteArray data;
    char buf[4096];
    while (static_cast<size_t>(data.size()) < kMaxMessage) {
        pollfd p{c, POLLIN, 0};
        if (::poll(&p, 1, 1000) <= 0) break;
        ssize_t n = ::read(c, buf, sizeof(buf));
        if (n <= 0) break;
        data.append(buf, static_cast<int>(n));
    }
    ::close(c);
    QStringList files;
    for (const QByteArray& part : data.split('\0')) {
        if (part.isEmpty() || static_cast<size_t>(part.size()) > kMaxPath) continue;
        // Only absolute paths: a relative one would name a file of this
        // program's working folder, not the sender's.
        QString file = QFile::decodeName(part);
        if (!QDir::isAbsolutePath(file)) continue;
        files << file;
        if (files.size() >= kMaxFiles) break;
    }
    if (!files.isEmpty()) emit filesReceived(files);
}

bool SingleInstance::SendToRunning(const QStringList& files) {
    sockaddr_un addr;
    if (!FillAddress(Path(), addr)) return false;
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) {
        ::close(fd);
        return false;
    }
    QByteArray data;
    for (const QString& f : files) data += QFile::encodeName(f) + '\0';
    const char* p = data.constData();
    size_t left = static_cast<size_t>(data.size());
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) {
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ::close(fd);
    return ok;
}
