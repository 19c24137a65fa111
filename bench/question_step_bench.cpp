// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// How long stepping to a question whose text is one line of megabytes takes: the
// controller's own work (texts, heading, kind) alone, and with the reader's pane and the
// players' screen showing the question. Run with -DHALVESTINE_BENCH=ON:
// build/bench/question_step_bench (the offscreen platform unless QT_QPA_PLATFORM says
// otherwise). With `--once=MIB` it steps once to a question of that many MiB and prints the
// time taken and the peak memory of the process before and after.

#include "core/question_list.h"
#include "core/quiz_controller.h"
#include "settings/quiz_settings.h"
#include "ui/main_window/pane_view.h"
#include "ui/main_window/reader_markup.h"
#include "ui/players/players_screen.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace halvestine;

// A UTF-8 package with a note to the reader and a handout at the start of its one question,
// whose text then runs on for `bytes` bytes of Russian words on one line.
std::filesystem::path WritePackage(std::size_t bytes) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("question_step_bench_" + std::to_string(::getpid()) + "_" +
                                        std::to_string(bytes) + ".txt");
    std::string line = "[Ведущему: читать медленно.] [Раздаточный материал: ЛЕС] ";
    line.reserve(bytes + 32);
    while (line.size() < bytes) {
        line += "вопрос ";
    }
    std::ofstream out(file, std::ios::binary);
    out << "Вступление\r\n\r\nВопрос 1.\r\n" << line << "\r\nОтвет: лес.\r\n";
    return file;
}

// A display that takes nothing in: the controller's work alone.
class NoDisplay : public QuizDisplay {
public:
    void SetQuestionText(const std::string&) override {}
    void SetAnswerText(const std::string&) override {}
    void SetStepCaption(const std::string&) override {}
    void SetStatusText(const std::string&) override {}
    void SetTitle(const std::string&) override {}
    void ShowMessage(const std::string&) override {}
};

// The reader's pane, filled as the main window fills it.
class PaneDisplay : public NoDisplay {
public:
    PaneDisplay() {
        pane.resize(800, 600);
        pane.show();
    }
    void SetQuestionText(const std::string& text) override { ShowReaderText(pane, text); }
    CPaneView pane;
};

struct Step {
    CQuestionList list;
    NoDisplay none;
    PaneDisplay reader;
    QuizSettings settings;
    CPlayersScreen players{settings};
    QuizController quiz{list, none};

    Step(const std::filesystem::path& file, bool windows) {
        if (windows) {
            quiz.AddDisplay(reader);
            players.resize(1024, 768);
            players.show();
            quiz.AddDisplay(players);
        }
        quiz.OpenPackage(file);
        QApplication::processEvents();
    }

    void Once() {
        quiz.OnNextQuestion();
        QApplication::processEvents();
    }
};

void StepToQuestion(benchmark::State& state, bool windows) {
    const std::filesystem::path file = WritePackage(static_cast<std::size_t>(state.range(0)));
    {
        Step step(file, windows);
        for (auto _ : state) {
            state.PauseTiming();
            step.quiz.OpenPackage(file);
            QApplication::processEvents();
            state.ResumeTiming();
            step.Once();
        }
    }
    std::filesystem::remove(file);
}

void BM_StepControllerOnly(benchmark::State& state) {
    StepToQuestion(state, false);
}
BENCHMARK(BM_StepControllerOnly)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_StepWithWindows(benchmark::State& state) {
    StepToQuestion(state, true);
}
BENCHMARK(BM_StepWithWindows)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

long PeakKib() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// One step, timed, with the process's peak memory before and after it.
int StepOnce(std::size_t mib) {
    const std::filesystem::path file = WritePackage(mib << 20);
    int result = 0;
    {
        Step step(file, true);
        const long before = PeakKib();
        const auto start = std::chrono::steady_clock::now();
        step.quiz.OnNextQuestion();
        QApplication::processEvents();
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        const long after = PeakKib();
        std::printf("%zu MiB: step %.3f s, peak %.1f MB before, %.1f MB after\n", mib,
                    taken.count(), before / 1024.0, after / 1024.0);
        result = step.list.GetPosition() == 0 ? 0 : 1;
    }
    std::filesystem::remove(file);
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--once=", 7) == 0) {
            return StepOnce(static_cast<std::size_t>(std::atoi(argv[i] + 7)));
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
