// Benchmarks of the main window: one "Mes Siguiente" step with its repaint, against a bare repaint.
#include "Application.h"
#include "Unit1.h"
#include "Unit3.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

struct Window {
    TForm1 form;
    TAboutBox about;
    Window()
    {
        form.BitBtn8Click();  // three months: all three calendars painted
        form.show();
        QCoreApplication::processEvents();
    }
};

Window* window = nullptr;  // made after the application object, destroyed before it

Window& TheWindow() { return *window; }

// The click, the refresh, and the repaint of the three calendars.
void BM_MonthStep(benchmark::State& state)
{
    TForm1& form = TheWindow().form;
    for (auto _ : state) {
        if (form.ColorCalendar1->Year() >= 9000) {
            state.PauseTiming();
            form.ColorCalendar1->SetShownDate(QDate(2026, 12, 15));
            state.ResumeTiming();
        }
        form.BitBtn4->click();
        form.ColorCalendar1->repaint();
        form.ColorCalendar2->repaint();
        form.ColorCalendar3->repaint();
    }
}

// One forced repaint of the whole window, nothing changed.
void BM_WindowRepaint(benchmark::State& state)
{
    TForm1& form = TheWindow().form;
    for (auto _ : state)
        form.repaint();
}

}  // namespace

BENCHMARK(BM_MonthStep)->MeasureProcessCPUTime()->UseRealTime();
BENCHMARK(BM_WindowRepaint)->MeasureProcessCPUTime()->UseRealTime();

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Application::SetTitle(QStringLiteral("Ostaril de festivos en Colombia"));
    benchmark::Initialize(&argc, argv);
    window = new Window;
    benchmark::RunSpecifiedBenchmarks();
    delete window;
    benchmark::Shutdown();
    return 0;
}
