// Benchmarks of the main window: one "Mes Siguiente" step with its repaint, against a bare repaint.
#include "AboutBox.h"
#include "Application.h"
#include "MainWindow.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

struct Window {
    MainWindow form;
    AboutBox about;
    Window()
    {
        form.setAboutBox(&about);
        form.showThreeMonths();  // all three calendars painted
        form.show();
        QCoreApplication::processEvents();
    }
};

Window* window = nullptr;  // made after the application object, destroyed before it

Window& TheWindow() { return *window; }

// The click, the refresh, and the repaint of the three calendars.
void BM_MonthStep(benchmark::State& state)
{
    MainWindow& form = TheWindow().form;
    auto* main = form.findChild<ColorCalendar*>(QStringLiteral("ColorCalendar1"));
    auto* previous = form.findChild<ColorCalendar*>(QStringLiteral("ColorCalendar2"));
    auto* next = form.findChild<ColorCalendar*>(QStringLiteral("ColorCalendar3"));
    auto* nextMonth = form.findChild<QPushButton*>(QStringLiteral("BitBtn4"));
    for (auto _ : state) {
        if (main->year() >= 9000) {
            state.PauseTiming();
            main->setShownDate(QDate(2026, 12, 15));
            state.ResumeTiming();
        }
        nextMonth->click();
        main->repaint();
        previous->repaint();
        next->repaint();
    }
}

// One forced repaint of the whole window, nothing changed.
void BM_WindowRepaint(benchmark::State& state)
{
    MainWindow& form = TheWindow().form;
    for (auto _ : state)
        form.repaint();
}

}  // namespace

BENCHMARK(BM_MonthStep)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_WindowRepaint)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Application::setTitle(QStringLiteral("Ostaril de festivos en Colombia"));
    benchmark::Initialize(&argc, argv);
    window = new Window;
    benchmark::RunSpecifiedBenchmarks();
    delete window;
    benchmark::Shutdown();
    return 0;
}
