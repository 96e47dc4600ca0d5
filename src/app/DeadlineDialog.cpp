// The dialog that adds or corrects a deadline: the form, the deadline computed at each change, the save.
#include "DeadlineDialog.h"

#include "ClosedDaysFile.h"
#include "DeadlineCsv.h"
#include "Deadlines.h"
#include "PlainMessageBox.h"
#include "SpanishText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Where the window's user adds an office's closures, as the courts' notice says it.
constexpr std::string_view ClosuresAddedHere = "en «Cierres del despacho», en este mismo formulario";

// The units a term is counted in, as the form offers them.
struct UnitChoice {
    const char* text;
    TermUnit unit;
};
constexpr UnitChoice UnitChoices[] = {
    {"días hábiles", TermUnit::Days},
    {"meses", TermUnit::Months},
    {"años", TermUnit::Years},
};

QLineEdit* lineEdit(const char* objectName, std::size_t longest)
{
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(objectName));
    edit->setMaxLength(int(longest));
    return edit;
}

CivilDate civilOf(const QDate& date) { return {date.year(), int(date.month()), int(date.day())}; }

// Whether the form states a term: a number of working days, months or years, notified on the day
// or by e-mail.
bool FormStates(const DeadlineTerm& term)
{
    return term.amount && *term.amount >= 1 && term.unit != TermUnit::CalendarDays && term.notice != NoticeBy::Aviso &&
           std::any_of(std::begin(UnitChoices), std::end(UnitChoices), [&](const UnitChoice& c) { return c.unit == term.unit; });
}

}  // namespace

DeadlineDialog::DeadlineDialog(QWidget* parent, const QDate& notified, bool judicial, const QString& caption)
    : QDialog(parent), caption_(caption)
{
    setObjectName(QStringLiteral("deadlineDialog"));
    setWindowTitle(QString::fromUtf8("Nuevo vencimiento"));
    makeFields();
    makeLayout();
    notified_->setDate(notified);
    judicial_->setChecked(judicial);
    responsible_->setText(QString::fromStdString(DefaultResponsible()));  // the sharing user, where shared
    recompute();
    connectFields();
    subject_->setFocus();
}

DeadlineDialog::DeadlineDialog(QWidget* parent, const Deadline& stored, const QString& caption)
    : QDialog(parent), stored_(stored), termEditable_(FormStates(stored.term)), caption_(caption)
{
    setObjectName(QStringLiteral("deadlineDialog"));
    setWindowTitle(QString::fromUtf8("Editar vencimiento"));
    makeFields();
    makeLayout();
    fillFrom(stored);
    recompute();
    connectFields();
    subject_->setFocus();
}

void DeadlineDialog::fillFrom(const Deadline& stored)
{
    subject_->setText(qText(stored.subject));
    caseNumber_->setText(qText(stored.caseNumber));
    office_->setText(qText(stored.office));
    note_->setText(qText(stored.note));
    responsible_->setText(qText(stored.responsible));
    closures_->setPlainText(qText(ClosuresText(stored.term)));
    notified_->setDate(qDateOf(stored.term.from));
    judicial_->setChecked(stored.term.judicial);
    email_->setChecked(stored.term.notice == NoticeBy::Email);
    if (termEditable_) {
        amount_->setValue(int(*stored.term.amount));
        for (std::size_t i = 0; i < std::size(UnitChoices); ++i)
            if (UnitChoices[i].unit == stored.term.unit)
                unit_->setCurrentIndex(int(i));
    }
    auto* closuresFile = findChild<QPushButton*>(QStringLiteral("closuresFileButton"));
    for (QWidget* field : std::initializer_list<QWidget*>{notified_, amount_, unit_, judicial_, email_, closures_, closuresFile})
        field->setEnabled(termEditable_);
}

void DeadlineDialog::makeFields()
{
    subject_ = lineEdit("subjectEdit", LongestSubject);
    caseNumber_ = lineEdit("caseNumberEdit", LongestCaseNumber);
    office_ = lineEdit("officeEdit", LongestOffice);
    note_ = lineEdit("noteEdit", LongestNote);
    responsible_ = lineEdit("responsibleEdit", LongestResponsible);
    closures_ = new QPlainTextEdit;
    closures_->setObjectName(QStringLiteral("closuresEdit"));
    closures_->setTabChangesFocus(true);
    closures_->setPlaceholderText(QString::fromUtf8("Un día o un rango por línea, con un nombre si quiere:\n"
                                                    "2027-01-13 Paro\n2027-01-20:2027-01-21 Traslado de sede"));
    closures_->setFixedHeight(closures_->fontMetrics().lineSpacing() * 4 + 2 * closures_->frameWidth() + 8);
    notified_ = new QDateEdit;
    notified_->setObjectName(QStringLiteral("notifiedEdit"));
    notified_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    notified_->setDateRange(qDateOf({FirstCommandYear, 1, 1}), qDateOf(LastDate));
    amount_ = new QSpinBox;
    amount_->setObjectName(QStringLiteral("amountEdit"));
    amount_->setRange(1, int(LargestTermAmount));
    amount_->setValue(10);
    unit_ = new QComboBox;
    unit_->setObjectName(QStringLiteral("unitBox"));
    for (const UnitChoice& choice : UnitChoices)
        unit_->addItem(QString::fromUtf8(choice.text));
    judicial_ = new QCheckBox(QString::fromUtf8("Calendario &judicial"));
    judicial_->setObjectName(QStringLiteral("judicialBox"));
    email_ = new QCheckBox(QString::fromUtf8("Notificación por &correo"));
    email_->setObjectName(QStringLiteral("emailBox"));
    result_ = new QLabel;
    result_->setObjectName(QStringLiteral("resultLabel"));
    result_->setTextFormat(Qt::PlainText);
    QFont bold = result_->font();
    bold.setBold(true);
    result_->setFont(bold);
    explanation_ = new QLabel;
    explanation_->setObjectName(QStringLiteral("explanationLabel"));
    explanation_->setTextFormat(Qt::PlainText);  // closures' names come from the user's files
    explanation_->setWordWrap(true);
    explanation_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Screen readers name each field as its label does.
    subject_->setAccessibleName(QString::fromUtf8("Asunto"));
    caseNumber_->setAccessibleName(QString::fromUtf8("Radicado"));
    office_->setAccessibleName(QString::fromUtf8("Despacho"));
    note_->setAccessibleName(QString::fromUtf8("Nota"));
    responsible_->setAccessibleName(QString::fromUtf8("Responsable"));
    closures_->setAccessibleName(QString::fromUtf8("Cierres del despacho"));
    notified_->setAccessibleName(QString::fromUtf8("Notificado el"));
    amount_->setAccessibleName(QString::fromUtf8("Término"));
    unit_->setAccessibleName(QString::fromUtf8("Unidad del término"));
}

void DeadlineDialog::makeLayout()
{
    auto* term = new QHBoxLayout;
    term->addWidget(amount_);
    term->addWidget(unit_, 1);
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("&Asunto:"), subject_);
    form->addRow(QString::fromUtf8("&Radicado:"), caseNumber_);
    form->addRow(QString::fromUtf8("&Despacho:"), office_);
    form->addRow(QString::fromUtf8("N&ota:"), note_);
    form->addRow(QString::fromUtf8("Res&ponsable:"), responsible_);
    form->addRow(QString::fromUtf8("&Notificado el:"), notified_);
    form->addRow(QString::fromUtf8("&Término:"), term);
    form->addRow(QString(), judicial_);
    form->addRow(QString(), email_);
    auto* closuresFile = new QPushButton(QString::fromUtf8("&Leer de un archivo…"));
    closuresFile->setObjectName(QStringLiteral("closuresFileButton"));
    connect(closuresFile, &QPushButton::clicked, this, &DeadlineDialog::askClosuresFile);
    auto* closures = new QVBoxLayout;
    closures->addWidget(closures_);
    closures->addWidget(closuresFile, 0, Qt::AlignLeft);
    form->addRow(QString::fromUtf8("C&ierres del despacho:"), closures);
    if (auto* closuresLabel = qobject_cast<QLabel*>(form->labelForField(closures)))
        closuresLabel->setBuddy(closures_);
    if (auto* termLabel = qobject_cast<QLabel*>(form->labelForField(term)))
        termLabel->setBuddy(amount_);  // its access key goes to the number
    auto* buttons = new QDialogButtonBox;
    saveButton_ = buttons->addButton(QString::fromUtf8("&Guardar"), QDialogButtonBox::AcceptRole);
    saveButton_->setObjectName(QStringLiteral("saveButton"));
    buttons->addButton(QString::fromUtf8("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &DeadlineDialog::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(result_);
    layout->addWidget(explanation_);
    layout->addWidget(buttons);
}

// Every change of the form computes the deadline again.
void DeadlineDialog::connectFields()
{
    for (QLineEdit* edit : {subject_, caseNumber_, office_, note_, responsible_})
        connect(edit, &QLineEdit::textChanged, this, &DeadlineDialog::recompute);
    connect(notified_, &QDateEdit::dateChanged, this, &DeadlineDialog::recompute);
    connect(amount_, &QSpinBox::valueChanged, this, &DeadlineDialog::recompute);
    connect(unit_, &QComboBox::currentIndexChanged, this, &DeadlineDialog::recompute);
    connect(judicial_, &QCheckBox::toggled, this, &DeadlineDialog::recompute);
    connect(email_, &QCheckBox::toggled, this, &DeadlineDialog::recompute);
    connect(closures_, &QPlainTextEdit::textChanged, this, &DeadlineDialog::recompute);
}

Deadline DeadlineDialog::askedEntry() const
{
    Deadline entry;
    entry.subject = subject_->text().toStdString();
    entry.caseNumber = caseNumber_->text().toStdString();
    entry.office = office_->text().toStdString();
    entry.note = note_->text().toStdString();
    entry.responsible = responsible_->text().toStdString();
    if (stored_)  // what the form does not show stays as stored: Saturdays worked
        entry.term.saturdays = stored_->term.saturdays;
    if (const Result<ClosedDays> closures = closuresAsked(); closures.value)
        entry.term.closures = closures.value->lines;
    entry.term.from = civilOf(notified_->date());
    entry.term.amount = amount_->value();
    entry.term.unit = UnitChoices[std::max(0, unit_->currentIndex())].unit;
    entry.term.notice = email_->isChecked() ? NoticeBy::Email : NoticeBy::Day;
    entry.term.judicial = judicial_->isChecked();
    return entry;
}

Result<ClosedDays> DeadlineDialog::closuresAsked() const
{
    return ClosedDaysOfText(closures_->toPlainText().toStdString(), "en «Cierres del despacho», la línea ", true);
}

std::optional<std::string> DeadlineDialog::formProblem() const
{
    if (const Result<ClosedDays> closures = closuresAsked(); !closures.value)
        return closures.failure;
    const DeadlineTerm term = askedEntry().term;
    if (TermRequestFaultOf(term.amount.value_or(0), term.unit, term.notice, term.judicial, term.saturdays) !=
        TermRequestFault::None)
        return std::string("el término no va con lo elegido");
    if (auto problem = DeadlineTextProblem("el asunto", subject_->text().toStdString(), LongestSubject, true))
        return problem;
    if (auto problem = DeadlineTextProblem("el radicado", caseNumber_->text().toStdString(), LongestCaseNumber, false))
        return problem;
    if (auto problem = DeadlineTextProblem("la nota", note_->text().toStdString(), LongestNote, false))
        return problem;
    if (auto problem = DeadlineTextProblem("el responsable", responsible_->text().toStdString(), LongestResponsible, false))
        return problem;
    return DeadlineTextProblem("el despacho", office_->text().toStdString(), LongestOffice, false);
}

bool DeadlineDialog::termChanged() const
{
    if (!stored_)
        return true;
    if (!termEditable_)
        return false;
    const DeadlineTerm asked = askedEntry().term, &was = stored_->term;
    return asked.from != was.from || asked.amount != was.amount || asked.unit != was.unit ||
           asked.notice != was.notice || asked.judicial != was.judicial || ClosuresText(asked) != ClosuresText(was);
}

// "Vence el …", and editing, the date it showed before where the form moves it.
void DeadlineDialog::showResult(const std::optional<CivilDate>& due)
{
    if (!due) {
        result_->setText(qText("El término vence fuera de los años que Ostaril calcula"));
        return;
    }
    const std::optional<CivilDate> before = stored_ ? std::optional(ShownDeadline(*stored_)) : std::nullopt;
    result_->setText(qText("Vence el " + LongDate(*due) +
                           (before && *before != *due ? " (antes: " + LongDate(*before) + ")" : "")));
}

// The deadline and how the term ran, or why there is none; "Guardar" only with a deadline.
void DeadlineDialog::recompute()
{
    entry_.reset();
    const Deadline asked = askedEntry();
    QStringList lines;
    if (!termChanged()) {  // editing its texts alone: the deadline stays as stored
        showResult(ShownDeadline(*stored_));
        if (!termEditable_)
            lines << qText("El término de este vencimiento no se cambia en esta ventana; sí su asunto, radicado, "
                           "despacho, nota y responsable.");
        if (!formProblem())
            entry_ = asked;
    } else if (const TermResult result = ComputeDeadline(asked.term); result.answer && result.answer->ends) {
        showResult(*result.answer->ends);
        for (const std::string& line : SumExplanationLines(SumOf(asked.term), *result.answer, ClosuresAddedHere))
            lines << qText(line);
        if (!formProblem())
            entry_ = WithDeadline(asked, result.answer);
    } else {
        showResult(std::nullopt);
    }
    if (const std::optional<std::string> problem = formProblem())
        lines.prepend(qText("No se puede guardar: " + *problem + "."));
    explanation_->setText(lines.join(QLatin1Char('\n')));
    saveButton_->setEnabled(entry_.has_value());
    saveButton_->setToolTip(entry_ ? QString() : why());
}

QString DeadlineDialog::why() const
{
    if (const std::optional<std::string> problem = formProblem())
        return qText(*problem);
    return entry_ ? QString() : result_->text();
}

void DeadlineDialog::askClosuresFile()
{
    const QString path = QFileDialog::getOpenFileName(this, QString::fromUtf8("Cierres del despacho"), QDir::homePath(),
                                                      QString::fromUtf8("Texto (*.txt);;Todos los archivos (*)"));
    if (!path.isEmpty())
        readClosuresFrom(path);
}

void DeadlineDialog::readClosuresFrom(const QString& path)
{
    const Result<ClosedDays> read = ReadClosedDays(path.toStdString(), true);
    if (!read.value)
        return tellFailure("No se pudieron leer los cierres", read.failure);
    std::string lines;
    for (const NamedClosure& closure : read.value->lines)
        lines += ClosureLine(closure) + "\n";
    closures_->setPlainText(qText(lines));
}

void DeadlineDialog::tellFailure(const std::string& what, const std::string& why)
{
    QMessageBox* box = plainMessageBox(QMessageBox::Warning, caption_, qText(what + ": " + why + "."),
                                       QMessageBox::Ok, this, QStringLiteral("deadlineFailureBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void DeadlineDialog::save()
{
    if (!entry_)
        return;
    if (stored_)
        return saveChange();
    const Result<Deadline> added = AddDeadline(*entry_);
    if (!added.value)
        return tellFailure("No se pudo guardar el vencimiento", added.failure);
    emit saved(*added.value);
    accept();
}

// The texts, and the term where the user changed it, as «festivos vencimientos cambiar» changes them.
void DeadlineDialog::saveChange()
{
    DeadlineChange change{entry_->subject, entry_->caseNumber, entry_->office, entry_->note, entry_->responsible,
                          std::nullopt};
    if (termChanged())
        change.term = *entry_;
    const Result<ChangedDeadline> changed = ChangeDeadline(stored_->number, change);
    if (!changed.value)
        return tellFailure("No se pudo cambiar el vencimiento", changed.failure);
    emit saved(changed.value->after);
    accept();
}
