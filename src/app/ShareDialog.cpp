// The sharing dialog: its fields checked where they are typed, the password put in the keyring, and
// festivos run in the background for what talks to the server.
#include "ShareDialog.h"

#include "CalDavAccess.h"
#include "Quoting.h"
#include "Sharing.h"
#include "SpanishText.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

QLineEdit* Field(const char* name, const QString& placeholder)
{
    auto* field = new QLineEdit;
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(placeholder);
    return field;
}

}  // namespace

ShareDialog::ShareDialog(QWidget* parent, const QString& caption) : QDialog(parent), caption_(caption)
{
    setObjectName(QStringLiteral("shareDialog"));
    setWindowTitle(QString::fromUtf8("Compartir los vencimientos"));
    url_ = Field("shareUrl", QString::fromUtf8("https://servidor/…/calendario-de-la-firma/"));
    user_ = Field("shareUser", {});
    password_ = Field("sharePassword", QString::fromUtf8("la que ya tiene el llavero, si la dejó vacía"));
    password_->setEchoMode(QLineEdit::Password);
    agenda_ = Field("shareAgenda", QString::fromUtf8("opcional: el calendario que lee su teléfono"));
    said_ = new QLabel;
    said_->setObjectName(QStringLiteral("shareSaid"));
    said_->setTextFormat(Qt::PlainText);  // what a server said: never rich text
    said_->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("Calendario de la &firma:"), url_);
    form->addRow(QString::fromUtf8("&Usuario:"), user_);
    form->addRow(QString::fromUtf8("&Contraseña:"), password_);
    form->addRow(QString::fromUtf8("&Agenda del teléfono:"), agenda_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    shareButton_ = buttons->addButton(QString::fromUtf8("C&ompartir"), QDialogButtonBox::AcceptRole);
    shareButton_->setObjectName(QStringLiteral("shareButton"));
    stopButton_ = buttons->addButton(QString::fromUtf8("&Dejar de compartir"), QDialogButtonBox::ActionRole);
    stopButton_->setObjectName(QStringLiteral("stopSharingButton"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    disconnect(buttons, &QDialogButtonBox::accepted, this, nullptr);
    connect(shareButton_, &QPushButton::clicked, this, &ShareDialog::share);
    connect(stopButton_, &QPushButton::clicked, this, &ShareDialog::stopSharing);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(said_);
    layout->addWidget(buttons);
    showPlace();
    resize(640, sizeHint().height());
}

// Where the register is shared now: its fields filled, and the way to stop it.
void ShareDialog::showPlace()
{
    const Result<std::optional<SharePlace>> place = SharedPlace();
    const bool shared = place.value && *place.value;
    stopButton_->setVisible(shared);
    if (shared) {
        url_->setText(QString::fromStdString((*place.value)->url));
        user_->setText(QString::fromStdString((*place.value)->user));
        said_->setText(qText("Se comparte con " + Escaped((*place.value)->url) +
                             ((*place.value)->when.empty() ? "." : "; última sincronización: " + (*place.value)->when + ".")));
    }
}

void ShareDialog::share()
{
    const std::string url = url_->text().trimmed().toStdString(), user = user_->text().trimmed().toStdString();
    if (!url.starts_with("https://") && !url.starts_with("http://"))
        return tell(QString::fromUtf8("Escriba la dirección del calendario de la firma: https://…"), true);
    if (!password_->text().isEmpty()) {  // into the keyring, never a file
        if (user.empty())
            return tell(QString::fromUtf8("Escriba su usuario del servidor, para guardar su contraseña."), true);
        if (const Outcome kept = KeepCalDavPassword(url, user, password_->text().toStdString()); !kept.ok)
            return tell(qText(Escaped(kept.message)), true);
        password_->clear();
    }
    QStringList arguments{QStringLiteral("vencimientos"), QStringLiteral("compartir"), QString::fromStdString(url)};
    if (!user.empty())
        arguments << QStringLiteral("--usuario") << QString::fromStdString(user);
    const QString agenda = agenda_->text().trimmed();
    run(arguments, agenda.isEmpty() ? std::function<void()>() : [this, agenda, user] {
        QStringList publish{QStringLiteral("vencimientos"), QStringLiteral("agenda"), agenda};
        if (!user.empty())
            publish << QStringLiteral("--usuario") << QString::fromStdString(user);
        run(publish, {});
    });
}

void ShareDialog::stopSharing()
{
    run({QStringLiteral("vencimientos"), QStringLiteral("compartir"), QStringLiteral("--quitar")}, {});
}

void ShareDialog::run(const QStringList& arguments, std::function<void()> next)
{
    if (running_)
        return;
    running_ = new QProcess(this);
    running_->setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/festivos"));
    running_->setArguments(arguments);
    running_->setStandardInputFile(QProcess::nullDevice());  // never a prompt: the password is in the keyring
    shareButton_->setEnabled(false);
    stopButton_->setEnabled(false);
    said_->setText(QString::fromUtf8("Hablando con el servidor…"));
    connect(running_, &QProcess::finished, this, [this, next = std::move(next)](int code, QProcess::ExitStatus status) {
        const bool failed = status != QProcess::NormalExit || code != 0;
        const QString words = QString::fromUtf8(failed ? running_->readAllStandardError() : running_->readAllStandardOutput());
        running_->deleteLater();
        running_ = nullptr;
        shareButton_->setEnabled(true);
        stopButton_->setEnabled(true);
        tell(words.trimmed().remove(QRegularExpression(QStringLiteral("^festivos: "))), failed);
        emit registerChanged();
        stopButton_->setVisible(RegisterShared());
        if (!failed && next)
            next();
    });
    running_->start();
}

void ShareDialog::tell(const QString& what, bool failed)
{
    said_->setText(failed ? QString::fromUtf8("No se pudo: ") + what : what);
}
