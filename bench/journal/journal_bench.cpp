// What the journals of unsaved mazes cost:
//  - an edit (a click that toggles a block, given to the widget of the
//    program's own maze window through Qt and shown there) with the journal
//    and without: goal at most 1.1 times;
//  - one journal write on a tmpfs (/dev/shm): goal under 1 ms;
//  - the same on the disk of the build's folder, flushed or not.
#include "maze/maze_journal_text.h"
#include "platform/host/journal_folder.h"
#include "platform/qt/widget_of_window.h"
#include "platform/window_manager.h"
#include "shell/maze_journal.h"
#include "shell/mdimaze.h"

#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

std::string ScratchFolder(const char* under)
{
    std::string pattern = std::string(under) + "/vexo-journal-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    return pattern;
}

void RemoveFolder(const std::string& folder)
{
    if (std::system(("rm -rf '" + folder + "'").c_str()) != 0)
        std::abort();
}

void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TWindow* main = GetApplicationObject()->MainWindow;
        if (main == nullptr || !main->PreProcessMsg(msg))
            DispatchMessage(&msg);
    }
}

// A click as Qt delivers it to a maze window's widget, handled by the
// program and shown on the widget.
void Click(QWindow* top, QPoint at)
{
    QTest::mousePress(top, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(top, Qt::LeftButton, Qt::NoModifier, at);
    Pump();
}

// Clicks in Vexo's first maze window, which one click has changed first so
// that every click measured leaves it changed and its journal written.
void Edits(benchmark::State& state, bool journal)
{
    const std::string folder = ScratchFolder("/dev/shm");
    KeepMazeJournalsIn(journal ? folder + "/vexo" : std::string());
    {
        static char noCommandLine[] = "";
        TMyApp app("Vexo", nullptr, nullptr, noCommandLine, SW_SHOWNORMAL);
        app.InitMainWindow();
        app.MainWindow->Create();
        ShowWindow(app.MainWindow->HWindow, SW_SHOWNORMAL);
        Pump();
        auto* window = dynamic_cast<TMyMDIChild*>(app.MainWindow->CommandTarget());
        QWidget* surface = WidgetOfWindow(window->HWindow);
        QWindow* top = surface->window()->windowHandle();
        const int size = window->maz.GetSize();
        auto centre = [&](int row, int column) {
            return top->mapFromGlobal(surface->mapToGlobal(QPoint(column * size + size / 2, row * size + size / 2)));
        };
        Click(top, centre(1, 1));
        const QPoint at = centre(2, 2);
        for (auto _ : state)
            Click(top, at);
        if (!window->IsChanged())
            state.SkipWithError("the clicks changed nothing");
    }
    KeepMazeJournalsIn("");
    RemoveFolder(folder);
}

void BM_Edit_WithoutJournal(benchmark::State& state) { Edits(state, false); }
BENCHMARK(BM_Edit_WithoutJournal)->Unit(benchmark::kMicrosecond);

void BM_Edit_WithJournalOnTmpfs(benchmark::State& state) { Edits(state, true); }
BENCHMARK(BM_Edit_WithJournalOnTmpfs)->Unit(benchmark::kMicrosecond);

std::string LargestJournal()
{
    MazeJournalEntry entry;
    entry.name = "/home/someone/mazes/a maze of thirty blocks.maz";
    entry.hasFile = true;
    for (MazeCells* cells : {&entry.cells, &entry.saved, &entry.snapshot}) {
        cells->blocks = Maxblocks;
        for (int i = 0; i < Maxblocks; ++i)
            for (int j = 0; j < Maxblocks; ++j)
                cells->cell[i][j] = static_cast<int16_t>((i + j) % 2);
    }
    return FormatMazeJournal(entry);
}

void Writes(benchmark::State& state, const char* under, bool flushed)
{
    const std::string folder = ScratchFolder(under);
    const std::string text = LargestJournal();
    {
        JournalFolder journals(folder + "/vexo");
        for (auto _ : state) {
            if (!journals.Write("maze-1", text, nullptr))
                state.SkipWithError("the journal could not be written");
            if (flushed)
                journals.Flush();
        }
        state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
    }
    RemoveFolder(folder);
}

void BM_JournalWrite_Tmpfs(benchmark::State& state) { Writes(state, "/dev/shm", false); }
BENCHMARK(BM_JournalWrite_Tmpfs)->Unit(benchmark::kMicrosecond);

void BM_JournalWrite_BuildFolderDisk(benchmark::State& state) { Writes(state, ".", false); }
BENCHMARK(BM_JournalWrite_BuildFolderDisk)->Unit(benchmark::kMicrosecond);

// What the flusher's thread does once a second at most, off the input path.
void BM_JournalWriteAndFlush_BuildFolderDisk(benchmark::State& state) { Writes(state, ".", true); }
BENCHMARK(BM_JournalWriteAndFlush_BuildFolderDisk)->Unit(benchmark::kMicrosecond);

void BM_JournalFormat_30Blocks(benchmark::State& state)
{
    MazeJournalEntry entry;
    MazeJournalStatus status = ParseMazeJournal(LargestJournal(), &entry);
    if (status != MazeJournalStatus::Read)
        state.SkipWithError("the journal does not read back");
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatMazeJournal(entry));
}
BENCHMARK(BM_JournalFormat_30Blocks)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    StartWindowSystem(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
