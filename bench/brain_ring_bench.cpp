// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// How quickly a брейн-ринг answers a button: from the key event (posted as the window system
// posts it) to the signal being started, and to both boards painting the pressing team; and
// whether two presses 5 ms apart are always told apart in the right order, from keys told in
// one pass of the loop in either order and from SDL's virtual joystick. Run with
// -DHALVESTINE_BENCH=ON: build/bench/brain_ring_bench (the offscreen platform unless
// QT_QPA_PLATFORM says otherwise, e.g. xcb under Xvfb).

#include "resources/resource_ids.h"
#include "ui/brain_ring/ring_board.h"
#include "ui/brain_ring/ring_controller.h"
#include "ui/common/file_chooser.h"
#include "ui/common/message_box.h"
#include "ui/main_window/main_frame.h"
#include "ui/sound/system_sound_player.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

using namespace halvestine;

constexpr quint32 kLeftShift = 50;
constexpr quint32 kRightShift = 62;
constexpr int kPresses = 300;
constexpr int kPairs = 1000;
constexpr int kPadPairs = 100;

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

// The program's own player, with the moment it sets a sound going noted. There is no sound
// device to wait for here: the figure ends where the media player is told to play.
struct TimedSounds {
    TimedSounds()
        : player(AudioMachine{[] {}, [] { return true; },
                              [this](QMediaPlayer& /*player*/) { last = SteadyNow(); }}) {}
    RingTime last = 0;
    SystemSoundPlayer player;
};

// Notes when a board is painted.
class PaintClock : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            last = SteadyNow();
        }
        return QObject::eventFilter(watched, event);
    }
    RingTime last = 0;
};

void Spin(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
    }
}

// Waits until `done` or a second has passed.
template <typename F> bool WaitFor(F done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return done();
}

void PostKey(QWidget* to, QEvent::Type type, quint32 scan, quint64 ms) {
    auto* event = new QKeyEvent(type, Qt::Key_Shift, Qt::NoModifier, scan, 0, 0);
    event->setTimestamp(ms);
    QCoreApplication::postEvent(to, event);
}

quint64 NowMs() {
    return static_cast<quint64>(SteadyNow() / 1000);
}

struct Figures {
    std::vector<double> values;
    void Print(const char* name) {
        std::sort(values.begin(), values.end());
        const auto at = [this](double share) {
            return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
        };
        std::printf("%-44s median %7.3f ms  p95 %7.3f ms  max %7.3f ms  (%zu)\n", name, at(0.5),
                    at(0.95), values.back(), values.size());
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const std::filesystem::path folder = dir.path().toStdString();
    {
        std::ofstream settings(folder / "halvestine.cfg");
        settings << "[BrainRing]\nTarget=100000\n";
        std::ofstream package(folder / "ring.txt", std::ios::binary);
        package
            << "Вопрос 1\r\nПервый?\r\nОтвет\r\nОдин\r\nВопрос 2\r\nВторой?\r\nОтвет\r\nДва\r\n";
    }
    NoFiles files;
    NoBoxes boxes;
    TimedSounds sounds;
    CMainFrame frame(folder / "halvestine.cfg", files, sounds.player, boxes);
    if (!frame.Create()) {
        return EXIT_FAILURE;
    }
    frame.ShowAtStart();
    frame.OpenPackage(folder / "ring.txt");
    frame.RunCommand(ids::kCmdPlayersScreen);
    frame.RunCommand(ids::kCmdNextQuestion);
    frame.RunCommand(ids::kCmdBrainRing);
    CRingController* ring = frame.BrainRing();
    PaintClock readerPaints;
    PaintClock playersPaints;
    ring->ReaderBoard()->installEventFilter(&readerPaints);
    ring->PlayersBoard()->installEventFilter(&playersPaints);
    Spin(200);
    QWidget* target = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &frame;

    // From the key to the signal and to the boards.
    Figures toSignal;
    Figures toReader;
    Figures toPlayers;
    int question = 0;
    for (int i = 0; i < kPresses; ++i) {
        ring->Announce(question);
        question = 1 - question;
        ring->Start();
        Spin(20);
        const RingTime sent = SteadyNow();
        sounds.last = 0;
        readerPaints.last = 0;
        playersPaints.last = 0;
        const quint32 scan = i % 2 == 0 ? kLeftShift : kRightShift;
        PostKey(target, QEvent::KeyPress, scan, NowMs());
        if (!WaitFor([&] { return readerPaints.last != 0 && playersPaints.last != 0; })) {
            std::fprintf(stderr, "a board was not painted after press %d\n", i);
            return EXIT_FAILURE;
        }
        toSignal.values.push_back(static_cast<double>(sounds.last - sent) / 1000.0);
        toReader.values.push_back(static_cast<double>(readerPaints.last - sounds.last) / 1000.0);
        toPlayers.values.push_back(static_cast<double>(playersPaints.last - sounds.last) / 1000.0);
        PostKey(target, QEvent::KeyRelease, scan, NowMs());
        ring->Verdict(true);
        Spin(40); // past a bounce
    }
    std::printf("platform %s\n", qPrintable(QGuiApplication::platformName()));
    toSignal.Print("key event -> media player told to play");
    toReader.Print("signal -> reader's board painted");
    toPlayers.Print("signal -> players' board painted");

    // Two keys 5 ms apart, told in one pass, in either order.
    int keyWrong = 0;
    for (int i = 0; i < kPairs; ++i) {
        ring->Announce(question);
        question = 1 - question;
        ring->Start();
        Spin(1);
        const quint64 t = NowMs();
        const bool earlierToldFirst = i % 2 == 0;
        const RingTeam earlier = i % 4 < 2 ? RingTeam::A : RingTeam::B;
        const quint32 first = earlier == RingTeam::A ? kLeftShift : kRightShift;
        const quint32 second = earlier == RingTeam::A ? kRightShift : kLeftShift;
        if (earlierToldFirst) {
            PostKey(target, QEvent::KeyPress, first, t);
            PostKey(target, QEvent::KeyPress, second, t + 5);
        } else {
            PostKey(target, QEvent::KeyPress, second, t + 5);
            PostKey(target, QEvent::KeyPress, first, t);
        }
        QCoreApplication::processEvents();
        if (ring->Match()->State().answering != earlier) {
            ++keyWrong;
        }
        PostKey(target, QEvent::KeyRelease, kLeftShift, t + 6);
        PostKey(target, QEvent::KeyRelease, kRightShift, t + 6);
        QCoreApplication::processEvents();
        ring->Verdict(true);
        Spin(60); // past a bounce
    }
    std::printf("keys 5 ms apart, one pass, either order: %d of %d in the wrong order\n", keyWrong,
                kPairs);

    // SDL's virtual joystick: button 0 for one team, button 1 for the other, 5 ms apart.
    ring->Input().PollPads();
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 0, 2, 0);
    SDL_Joystick* pad = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
    if (pad == nullptr) {
        std::printf("virtual joystick: %s\n", SDL_GetError());
        return EXIT_SUCCESS;
    }
    char guid[33] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(pad), guid, sizeof guid);
    std::string lower(guid);
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    RingButton a;
    a.kind = RingButton::Kind::Pad;
    a.pad = lower;
    a.button = 0;
    RingButton b = a;
    b.button = 1;
    ring->Input().SetButtons(a, b);
    Spin(20);
    int padWrong = 0;
    Figures padGap;
    for (int i = 0; i < kPadPairs; ++i) {
        ring->Announce(question);
        question = 1 - question;
        ring->Start();
        Spin(5);
        const int earlier = i % 2;
        // The loop runs between the two, reading the pad as it does for a real one.
        SDL_JoystickSetVirtualButton(pad, earlier, 1);
        const RingTime firstAt = SteadyNow();
        Spin(5);
        SDL_JoystickSetVirtualButton(pad, 1 - earlier, 1);
        const RingTime apart = SteadyNow() - firstAt;
        Spin(20);
        const RingState& state = ring->Match()->State();
        if (state.answering != (earlier == 0 ? RingTeam::A : RingTeam::B)) {
            ++padWrong;
        }
        if (state.lead) {
            padGap.values.push_back(static_cast<double>(std::abs(*state.lead - apart)) / 1000.0);
        }
        SDL_JoystickSetVirtualButton(pad, 0, 0);
        SDL_JoystickSetVirtualButton(pad, 1, 0);
        ring->Verdict(true);
        Spin(40);
    }
    std::printf("pad buttons 5 ms apart: %d of %d in the wrong order\n", padWrong, kPadPairs);
    if (!padGap.values.empty()) {
        padGap.Print("pad buttons: error of the gap measured");
    }
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    return keyWrong == 0 && padWrong == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
