// The window's deadlines module: the register read by month for the marks, the dialog and the list.
#include "DeadlinesModule.h"

#include "DeadlineCalendar.h"
#include "DeadlineDialog.h"
#include "DeadlineList.h"
#include "ShareDialog.h"
#include "Deadlines.h"
#include "Sharing.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProcess>

namespace {

class ModuleDeadlines final : public WindowDeadlines {
public:
    explicit ModuleDeadlines(const DeadlineWindowFrame& frame) : frame_(frame) {}

    Outcome readMonths(CivilDate first, CivilDate last) override { return reader_.readMonths(first, last); }
    void forget() override { reader_.forget(); }
    bool changedSinceRead() const override { return reader_.changedSinceRead(); }

    std::vector<int> dueDays(int year, int month) const override
    {
        std::vector<int> days;
        for (const Deadline& entry : reader_.dueIn(year, month))
            for (const CivilDate day : MarkedDays(entry))
                if (day.year == year && day.month == month)
                    days.push_back(day.day);
        return days;
    }

    std::vector<std::string> dueLines(CivilDate day) const override
    {
        std::vector<std::string> lines;
        for (const Deadline& entry : reader_.dueIn(day.year, day.month))
            for (const CivilDate marked : MarkedDays(entry))
                if (marked == day)
                    lines.push_back(DueLine(entry, day));
        return lines;
    }

    void addFrom(QWidget* window, const QDate& notified, bool judicial, std::function<void()> saved) override
    {
        auto* dialog = new DeadlineDialog(window, notified, judicial, frame_.caption);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(dialog, &DeadlineDialog::saved, dialog, [saved = std::move(saved)] { saved(); });
        dialog->open();
    }

    void showList(QWidget* window, std::function<void(const QDate&)> showDate, std::function<void()> changed) override
    {
        if (!list_) {
            list_ = new DeadlineList(window, frame_);
            QObject::connect(list_, &DeadlineList::showDateAsked, list_, std::move(showDate));
            QObject::connect(list_, &DeadlineList::registerChanged, list_, std::move(changed));
        } else {
            list_->reload();
        }
        list_->show();
        list_->raise();
        list_->activateWindow();
    }

    void showSharing(QWidget* window, std::function<void()> changed) override
    {
        if (!sharing_) {
            sharing_ = new ShareDialog(window, frame_.caption);
            QObject::connect(sharing_, &ShareDialog::registerChanged, sharing_, std::move(changed));
        }
        sharing_->show();
        sharing_->raise();
        sharing_->activateWindow();
    }

    void reloadList() override
    {
        if (list_ && list_->isVisible())
            list_->reload();
    }

    void syncShared() override
    {
        if (!RegisterShared())
            return;
        QProcess sync;  // festivos beside the window, detached, its words discarded
        sync.setProgram(QCoreApplication::applicationDirPath() + QStringLiteral("/festivos"));
        sync.setArguments({QStringLiteral("vencimientos"), QStringLiteral("sincronizar")});
        sync.setStandardOutputFile(QProcess::nullDevice());
        sync.setStandardErrorFile(QProcess::nullDevice());
        sync.startDetached();
    }

    Outcome refreshDesktopCalendar() override { return RefreshSubscribedDeadlineCalendar(); }
    Result<bool> remindersOn() const override { return DeadlineRemindersOn(); }
    Outcome setRemindersOn(bool on) override { return SetDeadlineRemindersOn(on); }

private:
    DeadlineWindowFrame frame_;
    DeadlineReader reader_;
    QPointer<DeadlineList> list_;  // a child of the window
    QPointer<ShareDialog> sharing_;
};

}  // namespace

WindowDeadlines* ostaril_window_deadlines(const DeadlineWindowFrame* frame)
{
    return new ModuleDeadlines(*frame);
}
