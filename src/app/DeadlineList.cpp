// The window's list of pending deadlines: the table, its commands and the register read again.
#include "DeadlineList.h"

#include "DeadlineCsv.h"
#include "DeadlineDialog.h"
#include "DeadlineReminders.h"
#include "Deadlines.h"
#include "DeadlinePaper.h"
#include "Modules.h"
#include "PlainMessageBox.h"
#include "PrintModule.h"
#include "Quoting.h"
#include "UserFiles.h"
#include "SpanishText.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace {

// Where a row's entry is in the list as the register orders it: the order of the date and days-left
// columns, and the entry of the row however the table is sorted.
constexpr int ListedIndexRole = Qt::UserRole;

// A row that sorts its dates and days left in the register's order, and its texts as a reader
// expects (ignoring case), the register's order between equal texts.
class DeadlineRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const int index = data(0, ListedIndexRole).toInt(), otherIndex = other.data(0, ListedIndexRole).toInt();
        if (column <= 1)
            return index < otherIndex;
        const int order = QString::localeAwareCompare(text(column).toCaseFolded(), other.text(column).toCaseFolded());
        return order != 0 ? order < 0 : index < otherIndex;
    }
};

}  // namespace

DeadlineList::DeadlineList(QWidget* parent, const DeadlineWindowFrame& frame) : QDialog(parent), frame_(frame)
{
    setObjectName(QStringLiteral("deadlineList"));
    setWindowTitle(QString::fromUtf8("Vencimientos"));
    table_ = new QTreeWidget;
    table_->setObjectName(QStringLiteral("deadlineTable"));
    table_->setRootIsDecorated(false);
    table_->setAllColumnsShowFocus(true);
    table_->setHeaderLabels({QString::fromUtf8("Vence"), QString::fromUtf8("Quedan"), QString::fromUtf8("Asunto"),
                             QString::fromUtf8("Radicado"), QString::fromUtf8("Despacho"),
                             QString::fromUtf8("Responsable"), QString::fromUtf8("Sincronización")});
    table_->setAccessibleName(QString::fromUtf8("Vencimientos pendientes"));
    table_->setSortingEnabled(true);
    table_->sortByColumn(0, Qt::AscendingOrder);
    searchField_ = new QLineEdit;
    searchField_->setObjectName(QStringLiteral("searchField"));
    searchField_->setClearButtonEnabled(true);
    searchField_->setPlaceholderText(QString::fromUtf8("Asunto, radicado, despacho, nota o responsable"));
    auto* searchLabel = new QLabel(QString::fromUtf8("B&uscar:"));
    searchLabel->setTextFormat(Qt::PlainText);
    searchLabel->setBuddy(searchField_);
    connect(searchField_, &QLineEdit::textChanged, this, [this] { fill(chosen() ? chosen()->number : 0); });
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(searchField_, 1);
    sharingLabel_ = new QLabel;
    sharingLabel_->setObjectName(QStringLiteral("sharingLabel"));
    sharingLabel_->setTextFormat(Qt::PlainText);  // a server's address: never rich text
    sharingLabel_->setWordWrap(true);
    auto* row = new QHBoxLayout;
    makeButtons(row);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addWidget(table_);
    layout->addWidget(sharingLabel_);
    layout->addLayout(row);
    connect(table_, &QTreeWidget::currentItemChanged, this, &DeadlineList::updateButtons);
    connect(table_, &QTreeWidget::itemActivated, this, &DeadlineList::showChosen);
    resize(880, 380);
    reload();
}

void DeadlineList::makeButtons(QHBoxLayout* row)
{
    doneButton_ = new QPushButton(QString::fromUtf8("&Cumplido"));
    doneButton_->setObjectName(QStringLiteral("doneButton"));
    deleteButton_ = new QPushButton(QString::fromUtf8("&Borrar…"));
    deleteButton_->setObjectName(QStringLiteral("deleteButton"));
    showButton_ = new QPushButton(QString::fromUtf8("&Mostrar en el calendario"));
    showButton_->setObjectName(QStringLiteral("showButton"));
    settleButton_ = new QPushButton(QString::fromUtf8("&Resolver…"));
    settleButton_->setObjectName(QStringLiteral("settleButton"));
    settleButton_->setToolTip(QString::fromUtf8("Un vencimiento en conflicto, o borrado en el servidor compartido"));
    connect(settleButton_, &QPushButton::clicked, this, &DeadlineList::settleChosen);
    editButton_ = new QPushButton(QString::fromUtf8("E&ditar…"));
    editButton_->setObjectName(QStringLiteral("editButton"));
    connect(editButton_, &QPushButton::clicked, this, &DeadlineList::editChosen);
    auto* exportButton = new QPushButton(QString::fromUtf8("&Exportar…"));
    exportButton->setObjectName(QStringLiteral("exportButton"));
    auto* importButton = new QPushButton(QString::fromUtf8("&Importar…"));
    importButton->setObjectName(QStringLiteral("importButton"));
    auto* printButton = new QPushButton(QString::fromUtf8("Im&primir…"));
    printButton->setObjectName(QStringLiteral("printButton"));
    connect(printButton, &QPushButton::clicked, this, &DeadlineList::askPrint);
    auto* close = new QPushButton(QString::fromUtf8("Cerrar"));
    connect(exportButton, &QPushButton::clicked, this, &DeadlineList::askExport);
    connect(importButton, &QPushButton::clicked, this, &DeadlineList::askImport);
    connect(doneButton_, &QPushButton::clicked, this, &DeadlineList::markChosenDone);
    connect(deleteButton_, &QPushButton::clicked, this, &DeadlineList::deleteChosen);
    connect(showButton_, &QPushButton::clicked, this, &DeadlineList::showChosen);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton* button : {editButton_, doneButton_, deleteButton_, showButton_, settleButton_})
        row->addWidget(button);
    row->addStretch(1);
    row->addWidget(printButton);
    row->addWidget(exportButton);
    row->addWidget(importButton);
    row->addWidget(close);
}

void DeadlineList::reload()
{
    const long keep = chosen() ? chosen()->number : 0;
    listed_.clear();
    table_->clear();
    entries_.clear();
    const Result<DeadlinesRead> read = ReadDeadlines();
    if (!read.value) {
        updateButtons();
        return tell("No se pudieron leer los vencimientos", read.failure);
    }
    entries_ = std::move(read.value->entries);
    const Result<SyncStates> states = ReadSyncStates();
    syncStates_ = states.value ? *states.value : SyncStates{};
    showSharing();
    fill(keep);
}

// The register's place in a shared collection, under the table, and its column; hidden where it is
// not shared.
void DeadlineList::showSharing()
{
    const Result<std::optional<SharePlace>> place = SharedPlace();
    const bool shared = place.value && *place.value;
    table_->setColumnHidden(6, !shared);
    sharingLabel_->setVisible(shared);
    settleButton_->setVisible(shared);
    if (!shared)
        return;
    const SharePlace& p = **place.value;
    const long conflicts = std::count_if(syncStates_.byId.begin(), syncStates_.byId.end(), [](const auto& state) {
        return state.second == "conflicto" || state.second == "borrado_en_servidor";
    });
    sharingLabel_->setText(qText("Compartido con " + Escaped(p.url) + (p.user.empty() ? "" : " como " + Escaped(p.user)) +
                                 (p.when.empty() ? "; todavía no se ha sincronizado." : "; última sincronización: " + p.when + ".") +
                                 (conflicts > 0 ? " " + std::to_string(conflicts) + " por resolver." : "")));
}

namespace {

// What the list says of an entry's sync state.
QString SyncStateText(std::string_view state)
{
    return state == "sincronizado"          ? QString::fromUtf8("sincronizado")
           : state == "conflicto"           ? QString::fromUtf8("en conflicto: resuélvalo")
           : state == "borrado_en_servidor" ? QString::fromUtf8("borrado en el servidor: resuélvalo")
                                            : QString::fromUtf8("por enviar");
}

}  // namespace

void DeadlineList::fill(long keep)
{
    const DeadlineSearch search(searchField_->text().toStdString(), {}, std::nullopt, std::nullopt);
    table_->setSortingEnabled(false);  // rows added in the register's order, sorted once at the end
    table_->clear();
    // The one listing every front end shows.
    listed_ = ListedDeadlines(entries_, civilDateOf(frame_.today()), false, search);
    for (const ListedDeadline& listed : listed_) {
        const Deadline& entry = *listed.entry;
        const CivilDate due = listed.due;
        const DaysLeft left = listed.left;
        const std::string shownDue = IsoDate(due) + (listed.before ? " (antes: " + IsoDate(*listed.before) + "; revíselo)" : "");
        auto* item = new DeadlineRow(table_, {qText(shownDue), qText(DaysLeftText(left, due)),
                                              qText(entry.subject), qText(entry.caseNumber), qText(entry.office),
                                              qText(entry.responsible), SyncStateText(syncStates_.of(entry.id))});
        item->setData(0, ListedIndexRole, int(&listed - listed_.data()));
        if (left.state == DaysLeft::State::Past)  // past: in bold, and said so in its words
            for (int column = 0; column < table_->columnCount(); ++column) {
                QFont font = item->font(column);
                font.setBold(true);
                item->setFont(column, font);
            }
        if (entry.number == keep)
            table_->setCurrentItem(item);
    }
    table_->setSortingEnabled(true);
    if (!table_->currentItem() && table_->topLevelItemCount() > 0)
        table_->setCurrentItem(table_->topLevelItem(0));
    table_->header()->resizeSections(QHeaderView::ResizeToContents);
    updateButtons();
}

const Deadline* DeadlineList::chosen() const
{
    const QTreeWidgetItem* item = table_->currentItem();
    const int index = item ? item->data(0, ListedIndexRole).toInt() : -1;
    return index >= 0 && std::size_t(index) < listed_.size() ? listed_[std::size_t(index)].entry : nullptr;
}

void DeadlineList::updateButtons()
{
    for (QPushButton* button : {editButton_, doneButton_, deleteButton_, showButton_})
        button->setEnabled(chosen() != nullptr);
    const std::string_view state = chosen() ? syncStates_.of(chosen()->id) : std::string_view();
    settleButton_->setEnabled(state == "conflicto" || state == "borrado_en_servidor");
}

// An entry in conflict, or removed from the server while pending here: this computer's version kept
// (sent at the next sync) or the server's taken; asked first, in words that say which is which.
void DeadlineList::settleChosen()
{
    const Deadline* entry = chosen();
    if (!entry)
        return;
    const long number = entry->number;
    const bool removed = syncStates_.of(entry->id) == "borrado_en_servidor";
    QMessageBox* ask = plainMessageBox(
        QMessageBox::Question, frame_.caption,
        qText("El vencimiento número " + std::to_string(number) + ": " + entry->subject +
              (removed ? " se borró en el servidor compartido." : " cambió aquí y en el servidor compartido.")),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this, QStringLiteral("settleQuestion"));
    ask->button(QMessageBox::Yes)->setText(QString::fromUtf8(removed ? "&Conservarlo" : "&Conservar el de este equipo"));
    ask->button(QMessageBox::No)->setText(QString::fromUtf8(removed ? "&Borrarlo también aquí" : "&Tomar el del servidor"));
    ask->setDefaultButton(QMessageBox::Cancel);
    ask->setAttribute(Qt::WA_DeleteOnClose);
    connect(ask, &QMessageBox::finished, this, [this, number](int answer) {
        if (answer != QMessageBox::Yes && answer != QMessageBox::No)
            return;
        const Result<std::string> settled = SettleShared(number, answer == QMessageBox::Yes);
        if (!settled.value)
            return tell("No se pudo resolver el vencimiento", settled.failure);
        reload();
        emit registerChanged();
    });
    ask->open();
}

// The dialog filled with the chosen entry, a child of the list; once saved, the list read again.
void DeadlineList::editChosen()
{
    const Deadline* entry = chosen();
    if (!entry)
        return;
    auto* dialog = new DeadlineDialog(this, *entry, frame_.caption);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &DeadlineDialog::saved, this, [this] {
        reload();
        emit registerChanged();
    });
    dialog->open();
}

void DeadlineList::markChosenDone()
{
    if (const Deadline* entry = chosen()) {
        const Result<Deadline> done = SetDeadlineDone(entry->number, true);
        if (!done.value)
            return tell("No se pudo marcar el vencimiento como cumplido", done.failure);
        reload();
        emit registerChanged();
    }
}

// After a confirmation that names what goes: its number, subject and date.
void DeadlineList::deleteChosen()
{
    const Deadline* entry = chosen();
    if (!entry)
        return;
    const long number = entry->number;
    QMessageBox* ask = plainMessageBox(QMessageBox::Question, frame_.caption,
                                       qText("¿Borrar el vencimiento número " + std::to_string(number) + ": " +
                                             entry->subject + " (" + IsoDate(ShownDeadline(*entry)) + ")?"),
                                       QMessageBox::Yes | QMessageBox::No, this, QStringLiteral("deleteQuestion"));
    ask->button(QMessageBox::Yes)->setText(QString::fromUtf8("&Borrar"));
    ask->button(QMessageBox::No)->setText(QString::fromUtf8("&Conservar"));
    ask->setDefaultButton(QMessageBox::No);
    ask->setAttribute(Qt::WA_DeleteOnClose);
    connect(ask, &QMessageBox::finished, this, [this, number](int answer) {
        if (answer != QMessageBox::Yes)
            return;
        const Result<Deadline> deleted = DeleteDeadline(number);
        if (!deleted.value)
            return tell("No se pudo borrar el vencimiento", deleted.failure);
        reload();
        emit registerChanged();
    });
    ask->open();
}

void DeadlineList::showChosen()
{
    if (const Deadline* entry = chosen())
        emit showDateAsked(qDateOf(ShownDeadline(*entry)));
}

// The file asked for in the desktop's own dialog, a child of the list.
void DeadlineList::askExport()
{
    const QString path = QFileDialog::getSaveFileName(this, QString::fromUtf8("Exportar los vencimientos"),
                                                      QDir::home().filePath(QStringLiteral("vencimientos.csv")),
                                                      QString::fromUtf8("CSV (*.csv)"));
    if (!path.isEmpty())
        exportTo(path);
}

void DeadlineList::askImport()
{
    const QString path = QFileDialog::getOpenFileName(this, QString::fromUtf8("Importar vencimientos"), QDir::homePath(),
                                                      QString::fromUtf8("CSV (*.csv);;Todos los archivos (*)"));
    if (!path.isEmpty())
        importFrom(path);
}

// The period asked for in a dialog of the list (a week from today, as festivos' PDF), then the
// system's print dialog.
void DeadlineList::askPrint()
{
    auto* ask = new QDialog(this);
    ask->setObjectName(QStringLiteral("printPeriodDialog"));
    ask->setWindowTitle(QString::fromUtf8("Imprimir los vencimientos"));
    ask->setAttribute(Qt::WA_DeleteOnClose);
    const PrintedPeriod week = PrintedPeriodOf(std::nullopt, std::nullopt, civilDateOf(frame_.today()));
    auto* form = new QFormLayout;
    const auto dateEdit = [form](const char* label, CivilDate day, const char* name) {
        auto* edit = new QDateEdit(qDateOf(day));
        edit->setObjectName(QString::fromLatin1(name));
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
        form->addRow(QString::fromUtf8(label), edit);
        return edit;
    };
    const std::array<QDateEdit*, 2> ends{dateEdit("&Desde:", week.from, "fromEdit"),
                                         dateEdit("&Hasta:", week.until, "untilEdit")};
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
    QPushButton* go = buttons->addButton(QString::fromUtf8("&Imprimir…"), QDialogButtonBox::AcceptRole);
    const auto check = [ends, go] { go->setEnabled(ends[0]->date() <= ends[1]->date()); };  // a period forwards
    for (QDateEdit* edit : ends)
        connect(edit, &QDateEdit::dateChanged, ask, check);
    connect(buttons, &QDialogButtonBox::rejected, ask, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, ask, [this, ask, ends] {
        const QDate from = ends[0]->date(), until = ends[1]->date();
        ask->accept();
        print(from, until);
    });
    auto* what = new QLabel(QString::fromUtf8(searchField_->text().isEmpty()
                                                  ? "Los vencimientos pendientes de estos días, por día:"
                                                  : "Los vencimientos pendientes de estos días que la búsqueda halla:"));
    what->setTextFormat(Qt::PlainText);
    auto* layout = new QVBoxLayout(ask);
    layout->addWidget(what);
    layout->addLayout(form);
    layout->addWidget(buttons);
    ask->open();
}

void DeadlineList::print(const QDate& from, const QDate& until, const QString& pdfFile)
{
    const Result<DeadlinesRead> read = ReadDeadlines();
    if (!read.value)
        return tell("No se imprimió nada", read.failure);
    const CivilDate today = civilDateOf(frame_.today());
    const PrintedPeriod period{civilDateOf(from), civilDateOf(until)};
    const DeadlineSearch search(searchField_->text().toStdString(), {}, period.from, period.until);
    const DeadlineSheetContent content =
        DeadlineSheetOf(ListedDeadlines(read.value->entries, today, false, search), period, search, today);
    const auto printOut = LoadModuleFunction<decltype(&ostaril_print_deadlines)>(PrintModuleFile, "ostaril_print_deadlines");
    char failure[256] = "";
    if (printOut == nullptr)
        tell("No se imprimió nada", "no se encontró el módulo que imprime (ostaril_print.so)");
    else if (printOut(this, &content, pdfFile.isEmpty() ? nullptr : pdfFile.toLocal8Bit().constData(), failure,
                      sizeof failure) != 0)
        tell("No se imprimió nada", failure);
}

void DeadlineList::exportTo(const QString& path)
{
    const std::optional<std::string> database = DeadlinesPath();
    const QString registerFile = database ? QFileInfo(QString::fromStdString(*database)).canonicalFilePath() : QString();
    if (!registerFile.isEmpty() && QFileInfo(path).canonicalFilePath() == registerFile)  // a copy would take its place
        return tell("No se exportó nada", Quoted(path.toStdString()) + " es la base de datos de los vencimientos; "
                                          "elija otro archivo");
    const Result<DeadlinesRead> read = ReadDeadlines();
    if (!read.value)
        return tell("No se exportó nada", read.failure);
    const std::string text =
        DeadlinesCsvText(ListedDeadlines(read.value->entries, civilDateOf(frame_.today()), true));
    QSaveFile file(path);  // a temporary file put in the name's place once written whole
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !file.commit())
        return tell("No se exportó nada", "no se pudo escribir " + Quoted(path.toStdString()) + " (" +
                                              file.errorString().toStdString() + ")");
    inform("Se exportaron " + std::to_string(read.value->entries.size()) + " vencimientos a " +
           Quoted(path.toStdString()) + ".");
}

void DeadlineList::importFrom(const QString& path)
{
    const Result<std::string> imported = ImportDeadlinesFile(path.toStdString());
    if (!imported.value)
        return tell("No se importó nada", imported.failure);
    reload();
    emit registerChanged();
    inform(*imported.value);
}

void DeadlineList::inform(const std::string& what)
{
    QMessageBox* box = plainMessageBox(QMessageBox::Information, frame_.caption, qText(what), QMessageBox::Ok, this,
                                       QStringLiteral("deadlineInformationBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void DeadlineList::tell(const std::string& what, const std::string& why)
{
    QMessageBox* box = plainMessageBox(QMessageBox::Warning, frame_.caption, qText(what + ": " + why + "."),
                                       QMessageBox::Ok, this, QStringLiteral("deadlineFailureBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
