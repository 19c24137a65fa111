// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
// Reading packages on a thread of their own: the window keeps running, a slow reading shows
// its progress box after a moment, and the box calls the reading off.
#include "resources/resource_ids.h"
#include "resources/string_table.h"
#include "tests/common/temp_dir.h"
#include "ui/main_window/load_progress_dialog.h"
#include "ui/main_window/package_loader.h"

#include <QApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <sys/stat.h>
#include <thread>

namespace halvestine {
namespace {

using namespace std::chrono_literals;

// What the progress box showed while a reading ran.
struct BoxSeen {
    bool shown = false;
    int largestValue = 0;
    QString label;
};

class PackageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        package = dir.Write("package.txt", "Вопрос 1\r\nКто?\r\nОтвет: мы\r\n");
        // The list as it was before: a package of its own, at its first question.
        ASSERT_TRUE(list.Load(dir.Write("old.txt", "Вопрос 1\r\nСтарый\r\nОтвет: да\r\n")));
        list.NextQuestion();
    }

    // Watches for the box and, when `cancel` is set, presses its «Отмена» once it is shown.
    void WatchTheBox(bool cancel) {
        watcher.setInterval(5);
        QObject::connect(&watcher, &QTimer::timeout, [this, cancel] {
            auto* box = qobject_cast<CLoadProgressDialog*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                return;
            }
            seen.shown = true;
            const auto* bar = box->findChild<QProgressBar*>(QStringLiteral("loadProgressBar"));
            seen.largestValue = std::max(seen.largestValue, bar->value());
            if (cancel && seen.largestValue > 0) {
                QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("loadCancel")),
                                  Qt::LeftButton);
                cancelPressed = true;
            }
        });
        watcher.start();
    }

    void ExpectListKept() {
        EXPECT_EQ(list.GetPosition(), 0);
        EXPECT_EQ(list.CurrentAnswer(), "Ответ: да");
    }

    testing::TempDir dir;
    std::filesystem::path package;
    QWidget owner;
    CPackageLoader loader{&owner};
    CQuestionList list;
    QTimer watcher;
    BoxSeen seen;
    std::atomic<bool> cancelPressed{false};
};

// Reads slowly, in ten steps of progress, then as the loader would; stops when called off.
QuizController::PackageReader SlowReader(std::chrono::milliseconds step) {
    return [step](CQuestionList& fresh, const std::filesystem::path& path,
                  const LoadOptions& options) {
        for (std::uint64_t done = 10; done <= 100; done += 10) {
            std::this_thread::sleep_for(step);
            if (!options.progress(done, 100)) {
                throw PackageLoadCancelled{path};
            }
        }
        return fresh.Load(path, LoadOptions{});
    };
}

TEST_F(PackageLoaderTest, AQuickReadingShowsNoBox) {
    WatchTheBox(false);
    CQuestionList fresh;
    EXPECT_TRUE(loader.Load(fresh, package, {}));
    EXPECT_EQ(fresh.GetCount(), 1);
    EXPECT_FALSE(loader.Load(fresh, dir.Path() / "missing.txt", {}));
    EXPECT_FALSE(seen.shown);
}

TEST_F(PackageLoaderTest, ASlowReadingShowsItsProgressAfterAMomentWhileTheWindowRuns) {
    loader.SetDialogDelay(100);
    loader.SetReader(SlowReader(40ms));
    WatchTheBox(false);
    int ticks = 0;
    QTimer tick;
    tick.setInterval(10);
    QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
    tick.start();
    CQuestionList fresh;
    EXPECT_TRUE(loader.Load(fresh, package, {}));
    EXPECT_EQ(fresh.GetCount(), 1);
    EXPECT_TRUE(seen.shown);
    EXPECT_GT(seen.largestValue, 0);
    // The window's timers went on all the while (400 ms of reading: far more than 5 ticks).
    EXPECT_GT(ticks, 5);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PackageLoaderTest, CancelInTheBoxCallsTheReadingOffAndTheListStays) {
    loader.SetDialogDelay(0);
    // Stops only when called off (or after a minute, so that a broken cancel fails the test
    // rather than hanging it).
    constexpr int kSteps = 6000;
    std::atomic<int> steps = 0;
    loader.SetReader(
        [&steps](CQuestionList&, const std::filesystem::path& path, const LoadOptions& options) {
            for (int i = 0; i < kSteps; ++i) {
                ++steps;
                std::this_thread::sleep_for(10ms);
                if (!options.progress(static_cast<std::uint64_t>(i % 100) + 1, 100)) {
                    throw PackageLoadCancelled{path};
                }
            }
            return false;
        });
    WatchTheBox(true);
    EXPECT_THROW(loader.Load(list, package, {}), PackageLoadCancelled);
    EXPECT_LT(steps, kSteps);
    EXPECT_TRUE(seen.shown);
    ExpectListKept();
}

// The last block is read and the package is being put together when «Отмена» is pressed:
// the reading asks nothing more, yet the package before it stays.
TEST_F(PackageLoaderTest, CancelAfterTheLastBlockStillKeepsTheList) {
    loader.SetDialogDelay(0);
    loader.SetReader([this](CQuestionList& fresh, const std::filesystem::path& path,
                            const LoadOptions& options) {
        EXPECT_TRUE(options.progress(100, 100));
        // Ten seconds at most, so that a box that never shows fails the test.
        for (int i = 0; i < 1000 && !cancelPressed; ++i) {
            std::this_thread::sleep_for(10ms);
        }
        return fresh.Load(path, LoadOptions{});
    });
    WatchTheBox(true);
    EXPECT_THROW(loader.Load(list, package, {}), PackageLoadCancelled);
    EXPECT_TRUE(cancelPressed);
    ExpectListKept();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(PackageLoaderTest, WhatTheReadingThrowsIsThrownHere) {
    loader.SetDialogDelay(0);
    const std::filesystem::path fifo = dir.Path() / "fifo.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    try {
        loader.Load(list, fifo, {});
        ADD_FAILURE() << "a FIFO was read";
    } catch (const PackageReadError& error) {
        EXPECT_EQ(error.what(), FormatString(ids::kIdsPackageNotRegularFile, fifo.string()));
    }
    loader.SetReader([](CQuestionList&, const std::filesystem::path&, const LoadOptions&) -> bool {
        throw std::runtime_error("anything else");
    });
    EXPECT_THROW(loader.Load(list, package, {}), std::runtime_error);
    ExpectListKept();
}

} // namespace
} // namespace halvestine
