// The dialog that adds a deadline to the register, or corrects one, computing it while the user types.
#pragma once

#include "DeadlineStore.h"

#include <QDate>
#include <QDialog>

#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// "Nuevo vencimiento": what it is, the day it was notified, its term and calendar. While the user
// types it shows the deadline and how the term runs, as «festivos sumar» says it; "Guardar" is
// enabled only for a deadline it can compute, and stores it where «festivos vencimientos agregar»
// does. "Editar vencimiento": the same form filled with a stored entry; saving changes it as
// «festivos vencimientos cambiar» does: its texts, and its term only where the user changed it (the
// deadline then moves, and the form says from what). The office's own closures are typed in a small
// field, a day or a range a line as in a closures file, or read from such a file. A term the form cannot state (a fixed date, a
// term of calendar days, a notice by aviso) stays as it is: only the texts change.
class DeadlineDialog : public QDialog {
    Q_OBJECT
public:
    // `caption`: the caption of its message boxes.
    DeadlineDialog(QWidget* parent, const QDate& notified, bool judicial, const QString& caption);
    DeadlineDialog(QWidget* parent, const Deadline& stored, const QString& caption);

    // The entry the form states, with its deadline; none while it states none (why() says why).
    const std::optional<Deadline>& entry() const { return entry_; }
    QString why() const;

    // The closures of a file read with the checks of «festivos --cierres», put in the closures'
    // field as its lines; a file that cannot be read is told, the field left as it was.
    Q_INVOKABLE void readClosuresFrom(const QString& path);

signals:
    // After the entry was stored; the window shows the deadline's month.
    void saved(const Deadline& entry);

private:
    void fillFrom(const Deadline& stored);
    void makeFields();
    void makeLayout();
    void connectFields();
    void recompute();
    [[nodiscard]] std::optional<std::string> formProblem() const;
    [[nodiscard]] Deadline askedEntry() const;
    [[nodiscard]] bool termChanged() const;  // editing: the term's fields differ from the stored term
    void showResult(const std::optional<CivilDate>& due);
    void save();
    void saveChange();
    void tellFailure(const std::string& what, const std::string& why);
    void askClosuresFile();
    [[nodiscard]] Result<ClosedDays> closuresAsked() const;  // the closures' field, read as a closures file

    QLineEdit *subject_, *caseNumber_, *office_, *note_, *responsible_;
    QPlainTextEdit* closures_;
    QDateEdit* notified_;
    QSpinBox* amount_;
    QComboBox* unit_;
    QCheckBox *judicial_, *email_;
    QLabel *result_, *explanation_;
    QPushButton* saveButton_;
    std::optional<Deadline> entry_;
    std::optional<Deadline> stored_;  // editing: the entry as it was read
    bool termEditable_ = true;        // editing: whether the form states the stored term
    QString caption_;
};
