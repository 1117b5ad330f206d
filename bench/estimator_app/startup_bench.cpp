// The time from creating Valkaro's main window to its being shown, on the shipped data folder, against
// the floor of creating and showing an empty main window. Target: under 0.5 s.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>

#include "common/paths.h"
#include "estimator/app/dialogs.h"
#include "estimator/app/orsen_main.h"
#include "estimator/app/valkaro_windows.h"
#include "support/qt_app.h"

namespace {

void Valkaro_Main_Window_Shown(benchmark::State& state) {
    test_support::Lasting_App();
    // The built tree holds the shipped data beside the programs.
    common::Set_Program_Folder(VALKARO_PROGRAM_DIR);
    valkaro::app::Register_Frame_Windows(valkaro::app::Standard_Dialogs());
    for (auto _ : state) {
        auto g = std::make_unique<valkaro::Global_Block>();
        valkaro::app::orsen_main w(*g, valkaro::app::Standard_Dialogs());
        w.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.isVisible());
    }
}
BENCHMARK(Valkaro_Main_Window_Shown)->Unit(benchmark::kMillisecond);

void Empty_Main_Window_Shown(benchmark::State& state) {
    test_support::Lasting_App();
    for (auto _ : state) {
        QMainWindow w;
        w.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.isVisible());
    }
}
BENCHMARK(Empty_Main_Window_Shown)->Unit(benchmark::kMillisecond);

}  // namespace
