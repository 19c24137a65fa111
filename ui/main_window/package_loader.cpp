// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/main_window/package_loader.h"

#include "ui/main_window/load_progress_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

namespace halvestine {
namespace {

// How often the progress box shows the bytes read.
constexpr int kProgressRefreshMs = 50;

// What the reading thread tells the window's thread.
struct Progress {
    std::atomic<std::uint64_t> done{0};
    std::atomic<std::uint64_t> total{0};
    std::atomic<bool> cancelled{false};
};

// While a package is read, the user's requests to close a window wait: the window system's
// close box is refused as a modal box would refuse it, except the progress box's own.
class CloseRefusal : public QObject {
public:
    CloseRefusal() { qApp->installEventFilter(this); }
    ~CloseRefusal() override { qApp->removeEventFilter(this); }
    CloseRefusal(const CloseRefusal&) = delete;
    CloseRefusal& operator=(const CloseRefusal&) = delete;

    QWidget* allowed = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && event->spontaneous() && watched != allowed &&
            watched->isWidgetType()) {
            event->ignore();
            return true;
        }
        return false;
    }
};

// The busy pointer for as long as the reading takes.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

CPackageLoader::CPackageLoader(QWidget* owner, Reader reader) : QObject(owner), m_owner(owner) {
    setObjectName(QStringLiteral("packageLoader"));
    SetReader(std::move(reader));
}

void CPackageLoader::SetReader(Reader reader) {
    if (!reader) {
        reader = [](CQuestionList& list, const std::filesystem::path& path,
                    const LoadOptions& options) { return list.Load(path, options); };
    }
    m_reader = std::move(reader);
}

void CPackageLoader::SetDialogDelay(int milliseconds) {
    m_delayMs = milliseconds;
}

bool CPackageLoader::Load(CQuestionList& list, const std::filesystem::path& path,
                          const LoadOptions& options) {
    const auto progress = std::make_shared<Progress>();
    LoadOptions own = options;
    own.progress = [progress, outer = options.progress](std::uint64_t done, std::uint64_t total) {
        progress->done = done;
        progress->total = total;
        return !progress->cancelled && (!outer || outer(done, total));
    };

    const BusyCursor busy;
    CloseRefusal refusal;
    // Runs on this thread once the reading is over; each stage below sets what it does.
    std::function<void()> onFinished = [] {};
    QObject notifier;
    // Read apart and taken over at the end, so that a reading called off after its last
    // block leaves the list as it was.
    CQuestionList fresh;
    bool result = false;
    std::exception_ptr failure;
    std::atomic<bool> finished{false};
    const auto read = [&, reader = m_reader] {
        try {
            result = reader(fresh, path, own);
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
        QMetaObject::invokeMethod(&notifier, [&onFinished] { onFinished(); });
    };
    std::thread worker;
    try {
        worker = std::thread(read);
    } catch (const std::system_error&) {
        read(); // no thread to be had: read here, as before
    }

    // A moment without input: most packages are read by then, and no box flashes up.
    bool waited = false;
    bool calledOff = false;
    if (!finished) {
        QEventLoop moment;
        onFinished = [&moment] { moment.quit(); };
        QTimer::singleShot(m_delayMs, &moment, [&] {
            waited = true;
            moment.quit();
        });
        moment.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!finished && waited) {
        CLoadProgressDialog dialog(m_owner, QString::fromStdString(path.filename().string()));
        refusal.allowed = &dialog;
        onFinished = [&dialog] { dialog.accept(); };
        QTimer refresh;
        refresh.setInterval(kProgressRefreshMs);
        connect(&refresh, &QTimer::timeout, &dialog,
                [&] { dialog.SetProgress(progress->done, progress->total); });
        refresh.start();
        if (!finished) {
            // The reading may have ended just before «Отмена»: the box was still up, so the
            // user called off a package that was not yet shown.
            calledOff = dialog.exec() == QDialog::Rejected;
        }
        refusal.allowed = nullptr;
    }
    onFinished = [] {};
    // Called off (or the loop ended from outside): the reading stops at its next block.
    progress->cancelled = true;
    if (worker.joinable()) {
        worker.join();
    }
    if (calledOff) {
        throw PackageLoadCancelled{path};
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (result) {
        list = std::move(fresh);
    }
    return result;
}

} // namespace halvestine
