// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// How long the window takes to appear: from nothing to the first painted frame of the main
// window, against a bare Qt window with a menu and two text panes holding the same texts.
// The two are built in turn, so that both see the same machine; the ratio of their medians
// is the figure to watch. Run with -DHALVESTINE_BENCH=ON: build/bench/startup_bench (the
// offscreen platform unless QT_QPA_PLATFORM says otherwise, e.g. xcb under Xvfb).

#include "resources/resource_ids.h"
#include "ui/common/command_router.h"
#include "ui/common/file_chooser.h"
#include "ui/common/message_box.h"
#include "ui/documents/built_in_documents.h"
#include "ui/main_window/main_frame.h"
#include "ui/sound/sound_player.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

using namespace halvestine;

// Nothing in a start-up asks for a file, a box or a sound; these only fill the seams.
class NoFiles : public FileChooser {
public:
    std::optional<std::filesystem::path> ChooseFile(QWidget* /*owner*/,
                                                    const FileRequest& /*request*/) override {
        return std::nullopt;
    }
};

class NoBoxes : public MessageBoxes {
public:
    void Show(QWidget* /*owner*/, const std::string& /*text*/, MessageIcon /*icon*/) override {}
};

class NoSounds : public SoundPlayer {
public:
    void Play(const std::filesystem::path& /*file*/) override {}
};

// A main frame as the program makes it, in a settings folder of its own, with stand-ins for
// its dialogs and sounds.
class Frame {
public:
    // nullptr when the window could not be created.
    std::unique_ptr<CMainFrame> Make() {
        auto frame = std::make_unique<CMainFrame>(m_settings, m_files, m_sounds, m_boxes);
        if (!frame->Create()) {
            return nullptr;
        }
        frame->ShowAtStart();
        return frame;
    }

private:
    QTemporaryDir m_dir;
    std::filesystem::path m_settings = m_dir.filePath("halvestine.cfg").toStdString();
    NoFiles m_files;
    NoBoxes m_boxes;
    NoSounds m_sounds;
};

// Sees the first paint of any widget of one window.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(const QWidget* window) : m_window(window) {
        QApplication::instance()->installEventFilter(this);
    }
    ~PaintWatch() override { QApplication::instance()->removeEventFilter(this); }
    bool Painted() const { return m_painted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (const auto* widget = qobject_cast<QWidget*>(watched);
                widget && widget->window() == m_window) {
                m_painted = true;
            }
        }
        return false;
    }

private:
    const QWidget* m_window;
    bool m_painted = false;
};

// Milliseconds from nothing to the first painted frame of the window `make` builds and shows;
// the window is destroyed afterwards, outside the time.
double TimeToFirstPaint(const std::function<std::unique_ptr<QWidget>()>& make) {
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QWidget> window = make();
    {
        const PaintWatch watch(window.get());
        while (!watch.Painted() && clock.elapsed() < 5000) {
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    const double milliseconds = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    window.reset();
    QApplication::processEvents();
    return milliseconds;
}

// What any Qt program of this kind shows: a menu bar and two read-only text panes.
std::unique_ptr<QWidget> MakeBareWindow() {
    auto window = std::make_unique<QMainWindow>();
    for (const char* title : {"&Файл", "&Вопросы", "&Таймер", "В&ид", "С&ервис", "&Справка"}) {
        QMenu* menu = window->menuBar()->addMenu(QString::fromUtf8(title));
        menu->addAction(QStringLiteral("&Пункт"));
        menu->addAction(QStringLiteral("&Другой пункт"));
    }
    auto* splitter = new QSplitter(Qt::Vertical, window.get());
    for (const int text : {ids::kTextUserGuide, ids::kTextReadme}) {
        auto* pane = new QPlainTextEdit(splitter);
        pane->setReadOnly(true);
        ShowTextResource(*pane, text);
    }
    window->setCentralWidget(splitter);
    // The main window's own size: three quarters of the screen.
    const QSize available = window->screen()->availableGeometry().size();
    window->resize(available.width() * 3 / 4, available.height() * 3 / 4);
    window->show();
    return window;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

void BM_StartUpAgainstABareWindow(benchmark::State& state) {
    Frame maker;
    std::vector<double> bare;
    std::vector<double> frame;
    for (auto _ : state) {
        bare.push_back(TimeToFirstPaint(MakeBareWindow));
        bool created = true;
        frame.push_back(TimeToFirstPaint([&]() -> std::unique_ptr<QWidget> {
            std::unique_ptr<CMainFrame> window = maker.Make();
            created = window != nullptr;
            return created ? std::move(window) : std::make_unique<QWidget>();
        }));
        if (!created) {
            state.SkipWithError("the window could not be created");
            break;
        }
        state.SetIterationTime(frame.back() / 1000.0);
    }
    state.counters["bare_ms"] = Median(bare);
    state.counters["frame_ms"] = Median(frame);
    state.counters["ratio"] = Median(bare) > 0 ? Median(frame) / Median(bare) : 0.0;
}
BENCHMARK(BM_StartUpAgainstABareWindow)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(25);

// What a shown window does while nobody touches it: how often the rules are applied and how
// often the event loop wakes up in ten seconds.
void BM_IdleWindow(benchmark::State& state) {
    Frame maker;
    const std::unique_ptr<CMainFrame> frame = maker.Make();
    if (!frame) {
        state.SkipWithError("the window could not be created");
        return;
    }
    QApplication::processEvents();
    int refreshes = 0;
    int wakeUps = 0;
    QObject::connect(frame->findChild<CommandRouter*>(), &CommandRouter::Refreshed,
                     [&refreshes] { ++refreshes; });
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     [&wakeUps] { ++wakeUps; });
    for (auto _ : state) {
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
    }
    state.counters["rule_refreshes"] = refreshes;
    state.counters["loop_passes"] = wakeUps;
}
BENCHMARK(BM_IdleWindow)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
