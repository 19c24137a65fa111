// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// The question timer shown on the timer band: real ticks of the frame's timer, driven faster
// than real time, the bar's fill and the count text over it.

#include "frame_fixture.h"

#include "resources/resource_ids.h"
#include "settings/quiz_settings.h"
#include "ui/main_window/answer_view.h"
#include "ui/main_window/timer_progress.h"

#include <QImage>
#include <QPalette>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <map>

namespace halvestine::test {
namespace {

struct TickSeen {
    int position;
    QString text;
};

class TimedQuestion : public FrameTest {
protected:
    // Runs a count on question 1 to its end, recording every tick as the band shows it.
    std::vector<TickSeen> RunCount() {
        Open(WritePackage("q.txt", {"Вопрос 1", "Сколько?", "Ответ", "Столько."}));
        frame->RunCommand(ids::kCmdStep);
        std::vector<TickSeen> ticks;
        // Connected after the frame's own handler, so it sees the tick's result.
        QObject::connect(Tick(), &QTimer::timeout, frame.get(), [&] {
            ticks.push_back({TimerProgress()->Position(), TimerProgress()->OverlayText()});
        });
        Tick()->setInterval(2);
        EXPECT_TRUE(frame->RunCommand(ids::kCmdTimerToggle));
        for (int i = 0; i < 500 && Tick()->isActive(); ++i) {
            Idle(5);
        }
        EXPECT_FALSE(Tick()->isActive());
        return ticks;
    }
};

TEST_F(TimedQuestion, MainTimeOnlyEndsAtTheMainTimeWithSoundAndAnswer) {
    QuizSettings settings;
    settings.Time2 = 3;
    settings.Notification2 = 1;
    settings.Sound2 = "/sounds/main.wav";
    settings.AutoAnswer = 1;
    WriteSettings(settings);
    Start();
    const std::vector<TickSeen> ticks = RunCount();
    ASSERT_EQ(ticks.size(), 3u);
    EXPECT_EQ(ticks[0].position, 1);
    EXPECT_EQ(ticks[0].text, "Прошло секунд основного времени: 1");
    EXPECT_EQ(ticks[1].position, 2);
    EXPECT_EQ(ticks[1].text, "Прошло секунд основного времени: 2");
    // The last tick stops the count: the bar is back at 0 and the text is gone with it.
    EXPECT_EQ(ticks[2].position, 0);
    EXPECT_EQ(ticks[2].text, "");
    EXPECT_EQ(sounds.played, std::vector<std::filesystem::path>{"/sounds/main.wav"});
    EXPECT_EQ(TimerButton()->text(), "Старт");
    EXPECT_TRUE(AnswerPane()->toPlainText().startsWith("Ответ"));
    EXPECT_EQ(StepButton()->text(), "След. вопрос");
}

TEST_F(TimedQuestion, ExtraTimeCountsOnToTheSecondWarning) {
    QuizSettings settings;
    settings.Time1 = 1;
    settings.Notification1 = 1;
    settings.Sound1 = "/sounds/first.wav";
    settings.Time2 = 2;
    settings.Time3 = 4;
    settings.Notification3 = 1;
    settings.Sound3 = "/sounds/second.wav";
    settings.AutoAnswer = 0;
    WriteSettings(settings);
    Start();
    const std::vector<TickSeen> ticks = RunCount();
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_EQ(ticks[0].text, "Прошло секунд основного времени: 1");
    EXPECT_EQ(ticks[1].text, "Идет дополнительное время: 0");
    EXPECT_EQ(ticks[2].text, "Идет дополнительное время: 1");
    EXPECT_EQ(ticks[2].position, 3); // past the upper end: shown as a full bar
    EXPECT_EQ(TimerProgress()->maximum(), 2);
    EXPECT_EQ(ticks[3].position, 0);
    EXPECT_EQ(sounds.played,
              (std::vector<std::filesystem::path>{"/sounds/first.wav", "/sounds/second.wav"}));
    EXPECT_EQ(AnswerPane()->toPlainText(), ""); // no automatic answer
}

TEST_F(TimedQuestion, TheCountGoesOnWhileTheOpenDialogIsOpen) {
    QuizSettings settings;
    settings.Time2 = 3;
    settings.AutoAnswer = 1;
    WriteSettings(settings);
    Start();
    Open(WritePackage("first.txt", {"Вопрос 1", "Первый?", "Ответ", "Первый ответ"}));
    frame->RunCommand(ids::kCmdStep);
    Tick()->setInterval(2);
    ASSERT_TRUE(frame->RunCommand(ids::kCmdTimerStart));
    // The dialog's own loop runs while the user looks for a file; the ticks still come, and
    // the count ends and shows the answer before the dialog returns.
    bool answeredWhileOpen = false;
    files.whileOpen = [&] {
        for (int i = 0; i < 500 && Tick()->isActive(); ++i) {
            Idle(5);
        }
        answeredWhileOpen = AnswerPane()->toPlainText().contains("Первый ответ");
    };
    Open(WritePackage("second.txt", {"Второй пакет", "Вопрос 1", "Другой?", "Ответ", "Другой"}));
    EXPECT_TRUE(answeredWhileOpen);
    EXPECT_EQ(TimerButton()->text(), "Старт");
    // Then the open goes on: the new package is shown.
    EXPECT_TRUE(QuestionPane()->toPlainText().contains("Второй пакет"));
    EXPECT_EQ(AnswerPane()->toPlainText(), "");
}

// Counts the pixels of one colour in the bar as it paints itself.
int CountPixels(CTimerProgress& bar, QRgb colour) {
    const QImage image = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF) ? 1 : 0;
        }
    }
    return count;
}

TEST(TimerProgress, TextIsDrawnOverTheBarUntilThePositionChanges) {
    CTimerProgress bar;
    bar.resize(240, 22);
    bar.SetUpper(10);
    bar.SetFillColour(QColor(255, 255, 0));
    bar.SetPosition(5);
    const int yellow = CountPixels(bar, qRgb(255, 255, 0));
    EXPECT_GT(yellow, 240 * 22 / 4);
    EXPECT_EQ(CountPixels(bar, qRgb(0, 0, 0)), 0);

    bar.DrawText(QStringLiteral("Прошло секунд основного времени: 5"));
    const int black = CountPixels(bar, qRgb(0, 0, 0));
    EXPECT_GT(black, 20);
    bar.SetPosition(5); // no change of position: the text stays
    EXPECT_EQ(CountPixels(bar, qRgb(0, 0, 0)), black);
    bar.SetPosition(6);
    EXPECT_EQ(CountPixels(bar, qRgb(0, 0, 0)), 0);
    EXPECT_EQ(bar.OverlayText(), "");
    EXPECT_GT(CountPixels(bar, qRgb(255, 255, 0)), yellow);
}

// Readability as it is measured: the contrast ratio of two colours, from 1 to 21.
double Luminance(QRgb colour) {
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) +
           0.0722 * linear(qBlue(colour));
}
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the text against what lies under it in one part of the bar: the part's
// commonest colour is its background, the pixel that stands out most is the text.
double TextContrast(const QImage& image, int left, int right) {
    std::map<QRgb, int> counts;
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = left; x <= right; ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    double best = 1.0;
    for (const auto& [colour, count] : counts) {
        best = std::max(best, Contrast(colour, background));
    }
    return best;
}

TEST(TimerProgress, TheCountReadsOnTheFillAndOnTheEmptyPartInLightAndDarkPalettes) {
    const QPalette desktop = QApplication::palette();
    QPalette dark = desktop;
    dark.setColor(QPalette::Window, QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    dark.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Mid, QColor(0x60, 0x60, 0x60));
    QPalette light = desktop;
    light.setColor(QPalette::Base, Qt::white);
    light.setColor(QPalette::Text, Qt::black);
    struct Case {
        const char* name;
        const QPalette* palette;
        int position; // of 10
    };
    const Case cases[] = {
        {"dark, half full", &dark, 5},   {"dark, empty", &dark, 0},   {"dark, full", &dark, 10},
        {"light, half full", &light, 5}, {"light, empty", &light, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QApplication::setPalette(*c.palette);
        CTimerProgress bar;
        bar.resize(300, 22);
        bar.SetUpper(10);
        bar.SetFillColour(QColor(255, 255, 0)); // the fill keeps its meaning: yellow
        bar.SetPosition(c.position);
        bar.DrawText(QStringLiteral("Прошло секунд основного времени: 5"));
        const QImage image = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The fill ends at the position's share of the inside of the one-pixel border.
        const int split = 1 + (image.width() - 2) * c.position / 10;
        if (split - 3 > 2) {
            EXPECT_GE(TextContrast(image, 2, split - 3), 7.0) << "on the fill";
        }
        if (split + 2 < image.width() - 3) {
            EXPECT_GE(TextContrast(image, split + 2, image.width() - 3), 7.0)
                << "on the empty part";
        }
    }
    QApplication::setPalette(desktop);
}

TEST(TimerProgress, PositionsOutsideTheRangeShowAnEmptyOrFullBarNeverABusyOne) {
    struct Case {
        int upper;
        int position;
        double filled; // share of the range shown
    };
    const Case cases[] = {{10, 0, 0.0}, {10, 10, 1.0}, {10, 25, 1.0}, {0, 0, 0.0}, {0, 3, 1.0}};
    for (const Case& c : cases) {
        CTimerProgress bar;
        bar.SetUpper(c.upper);
        bar.SetPosition(c.position);
        EXPECT_LT(bar.minimum(), bar.maximum()) << c.upper; // 0..0 would be a busy bar
        EXPECT_EQ(bar.Position(), c.position);
        EXPECT_DOUBLE_EQ(static_cast<double>(bar.value()) / bar.maximum(), c.filled)
            << c.upper << " " << c.position;
    }
}

} // namespace
} // namespace halvestine::test
