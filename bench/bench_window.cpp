// Benchmarks of the main window: a "Mes Siguiente" click as a user's click runs (the click, then
// one pass of the event loop, which paints), in either view, beside a repaint of the whole window.
// With --instructions=VIEW it runs a fixed number of steps for callgrind to count instead.
#include "MainWindow.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstring>
#include <memory>

namespace {

// The window as a user sees it after start-up, in the one- or the three-month view.
struct Window {
    MainWindow form;
    ColorCalendar* main = form.findChild<ColorCalendar*>(QStringLiteral("mainCalendar"));
    QPushButton* nextMonth = form.findChild<QPushButton*>(QStringLiteral("nextMonthButton"));
    explicit Window(bool threeMonths)
    {
        if (threeMonths)
            form.showThreeMonths();
        form.show();
        QCoreApplication::processEvents();
    }
    // One click on "Mes S&iguiente" and the event loop's pass that repaints what it changed, over
    // and over through 2026 and 2027 (the years a register given to the benchmark fills), or with
    // `onward` from 2028 on into months never shown before.
    void Step(bool onward = false)
    {
        if (onward ? main->year() >= 9000 || main->year() < 2028 : main->year() >= 2028)
            main->setShownDate(QDate(onward ? 2028 : 2026, 1, 15));
        nextMonth->click();
        QCoreApplication::processEvents();
    }
};

std::unique_ptr<Window> window;  // made after the application object, destroyed before it

// Steps through months shown before: the window as a user steps back and forth.
void MonthStep(benchmark::State& state, bool threeMonths)
{
    window = std::make_unique<Window>(threeMonths);
    for (int i = 0; i < 24; ++i)
        window->Step();
    for (auto _ : state)
        window->Step();
    window.reset();
}

// Steps into months not shown before: with a register, each one's deadlines read.
void MonthStepOnward(benchmark::State& state, bool threeMonths)
{
    window = std::make_unique<Window>(threeMonths);
    for (auto _ : state)
        window->Step(true);
    window.reset();
}

// One forced repaint of the whole window, nothing changed: the window's own yardstick.
void WindowRepaint(benchmark::State& state, bool threeMonths)
{
    window = std::make_unique<Window>(threeMonths);
    for (auto _ : state)
        window->form.repaint();
    window.reset();
}

// Steps, or repaints, counted by callgrind alone: its instrumentation runs only around them.
int CountInstructions(const char* what, int steps)
{
    const bool three = std::strstr(what, "three") != nullptr, repaint = std::strstr(what, "repaint") != nullptr;
    Window w(three);
    for (int i = 0; i < 20; ++i)  // warm: fonts, glyphs and layouts made
        repaint ? w.form.repaint() : w.Step();
    CALLGRIND_ZERO_STATS;
    CALLGRIND_START_INSTRUMENTATION;
    for (int i = 0; i < steps; ++i)
        repaint ? w.form.repaint() : w.Step();
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT(what);
    return 0;
}

}  // namespace

BENCHMARK_CAPTURE(MonthStep, OneMonth, false)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(MonthStep, ThreeMonths, true)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(MonthStepOnward, OneMonth, false)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(MonthStepOnward, ThreeMonths, true)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(WindowRepaint, OneMonth, false)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK_CAPTURE(WindowRepaint, ThreeMonths, true)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--instructions=", 15) == 0)
            return CountInstructions(argv[i] + 15, 200);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
