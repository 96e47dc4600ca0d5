// The dialog that adds a deadline to the register, computing it while the user types.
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
class QPushButton;
class QSpinBox;

// "Nuevo vencimiento": what it is, the day it was notified, its term and calendar. While the user
// types it shows the deadline and how the term runs, as «festivos sumar» says it; "Guardar" is
// enabled only for a deadline it can compute, and stores it where «festivos vencimientos agregar»
// does.
class DeadlineDialog : public QDialog {
    Q_OBJECT
public:
    // `caption`: the caption of its message boxes.
    DeadlineDialog(QWidget* parent, const QDate& notified, bool judicial, const QString& caption);

    // The entry the form states, with its deadline; none while it states none (why() says why).
    const std::optional<Deadline>& entry() const { return entry_; }
    QString why() const;

signals:
    // After the entry was stored; the window shows the deadline's month.
    void saved(const Deadline& entry);

private:
    void makeFields();
    void makeLayout();
    void connectFields();
    void recompute();
    [[nodiscard]] std::optional<std::string> formProblem() const;
    [[nodiscard]] Deadline askedEntry() const;
    void save();

    QLineEdit *subject_, *caseNumber_, *office_;
    QDateEdit* notified_;
    QSpinBox* amount_;
    QComboBox* unit_;
    QCheckBox *judicial_, *email_;
    QLabel *result_, *explanation_;
    QPushButton* saveButton_;
    std::optional<Deadline> entry_;
    QString caption_;
};
