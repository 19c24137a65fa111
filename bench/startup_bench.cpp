// How long the window takes to appear: the main frame built, created and shown on the
// offscreen platform, with the built-in texts in its panes. Run with
// -DHALVESTINE_BENCH=ON: build/bench/startup_bench

#include "ui/file_chooser.h"
#include "ui/main_frame.h"
#include "ui/message_box.h"
#include "ui/sound_player.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

using namespace halvestine;

// Nothing in a start-up asks for a file, a box or a sound; these only fill the seams.
class NoFiles : public FileChooser {
public:
    std::optional<std::filesystem::path> ChooseFile(QWidget*, const FileRequest&) override {
        return std::nullopt;
    }
};

class NoBoxes : public MessageBoxes {
public:
    void Show(QWidget*, const std::string&, MessageIcon) override {}
};

class NoSounds : public SoundPlayer {
public:
    void Play(const std::filesystem::path&) override {}
};

void BM_MainFrameStartUp(benchmark::State& state) {
    QTemporaryDir dir;
    const std::filesystem::path settings = dir.filePath("halvestine.cfg").toStdString();
    NoFiles files;
    NoBoxes boxes;
    NoSounds sounds;
    for (auto _ : state) {
        CMainFrame frame(settings, files, sounds, boxes);
        if (!frame.Create()) {
            state.SkipWithError("the window could not be created");
            break;
        }
        frame.Quiz().UpdateTitle();
        frame.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(frame.isVisible());
    }
}
BENCHMARK(BM_MainFrameStartUp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    }
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
