// One running program per user: a later start that is asked to open files
// hands them to the running program over a local socket in a folder that
// only the user can reach, and ends. The running program listens and opens
// what it receives (only from processes of the same user).
#pragma once

#include <QObject>
#include <QStringList>

class QSocketNotifier;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // The per-user socket path; tests may choose another.
    static QString DefaultPath();
    static void SetPathForTesting(const QString& path);
    static QString Path();

    // Starts listening (a stale socket of a crashed run is removed first).
    bool Listen();
    bool IsListening() const { return fd_ >= 0; }
    // Sends the files to a running program; false when none listens.
    static bool SendToRunning(const QStringList& files);

signals:
    void filesReceived(const QStringList& files);

private:
    void OnConnection();
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
};
