// "Compartir…": the register shared with the firm's CalDAV calendar of tasks, and the phone's agenda.
#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QProcess;
class QPushButton;

// The firm's calendar (its address), the user and the password (kept in the desktop's keyring, never
// in a file), and the phone's agenda (an address, optional). "Compartir" runs «festivos vencimientos
// compartir» and then «agenda» in the background and says what they said; where the register is
// shared, "Dejar de compartir" runs «compartir --quitar». The window never waits on the network.
class ShareDialog : public QDialog {
    Q_OBJECT
public:
    ShareDialog(QWidget* parent, const QString& caption);

signals:
    void registerChanged();  // a share, a sync or its end finished

private:
    void share();
    void stopSharing();
    // festivos with `arguments` started beside the window; then `next` (none: the end) once it ended
    // well, or its failure said.
    void run(const QStringList& arguments, std::function<void()> next);
    void tell(const QString& what, bool failed);
    void showPlace();

    QString caption_;
    QLineEdit *url_, *user_, *password_, *agenda_;
    QLabel* said_;
    QPushButton *shareButton_, *stopButton_;
    QProcess* running_ = nullptr;
};
