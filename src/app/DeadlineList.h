// The window's list of pending deadlines: soonest first, each marked done, deleted or shown.
#pragma once

#include "DeadlineCsv.h"
#include "Sharing.h"
#include "DeadlineWindowFrame.h"

#include <QDate>
#include <QDialog>

#include <vector>

class QLineEdit;
class QPushButton;
class QTreeWidget;

// "Vencimientos": the pending deadlines, soonest first, with their working days left; the past ones
// marked. A search field keeps, as the user types, the entries festivos' --buscar keeps; a click on
// a column's head orders by it. The chosen one is corrected in the new-deadline dialog, filled,
// marked done, deleted (after a confirmation that names it) or shown in the window; the register
// exported to CSV, or a CSV imported, all or nothing; a period's deadlines printed. Read again
// whenever the register changes.
class DeadlineList : public QDialog {
    Q_OBJECT
public:
    DeadlineList(QWidget* parent, const DeadlineWindowFrame& frame);

    QTreeWidget* table() const { return table_; }
    QLineEdit* searchField() const { return searchField_; }
    // The register read again; the chosen entry stays chosen where it is still pending.
    void reload();

    // Every entry, done ones too, written to `path` as `festivos vencimientos --todos --formato csv`
    // writes them, the file replaced whole or not at all; and such a file's entries added to the
    // register, none where a line is wrong. Each says how it went in a message box of the list.
    Q_INVOKABLE void exportTo(const QString& path);
    Q_INVOKABLE void importFrom(const QString& path);

    // The pending deadlines from `from` to `until` that the search keeps, on paper as festivos
    // vencimientos --formato pdf draws them: on the printer the user chooses, or where `pdfFile` is
    // given, to that file. The printing module is loaded only then.
    Q_INVOKABLE void print(const QDate& from, const QDate& until, const QString& pdfFile = {});

signals:
    void showDateAsked(const QDate& date);
    void registerChanged();  // by the list: an entry done or deleted, a file imported

private:
    void makeButtons(class QHBoxLayout* row);
    void fill(long keep);  // the rows of the entries as last read that the search keeps; `keep` chosen
    [[nodiscard]] const Deadline* chosen() const;
    void editChosen();
    void markChosenDone();
    void deleteChosen();
    void showChosen();
    void askExport();
    void askImport();
    void askPrint();
    void settleChosen();
    void showSharing();  // where the register is shared and when it last synced; none where it is not
    void tell(const std::string& what, const std::string& why);
    void inform(const std::string& what);
    void updateButtons();

    DeadlineWindowFrame frame_;
    QTreeWidget* table_;
    QLineEdit* searchField_;
    QPushButton *editButton_, *doneButton_, *deleteButton_, *showButton_, *settleButton_;
    class QLabel* sharingLabel_;
    std::vector<Deadline> entries_;       // the register as last read
    SyncStates syncStates_;               // each entry's, as last read
    std::vector<ListedDeadline> listed_;  // the rows, as the register lists them: into entries_
};
