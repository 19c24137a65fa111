// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include <QObject>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QThread;

namespace halvestine {

// The SHA-256 of a file's bytes as 64 lower-case hex digits; nullopt when it cannot be read.
// `cancelled` is looked at between blocks.
std::optional<std::string> Sha256OfFile(const std::filesystem::path& file,
                                        const std::atomic<bool>* cancelled = nullptr);

// Hashes packages on a thread of its own, so that a large package never freezes the window.
// One hash at a time: a new request calls off the one before, whose answer never comes.
class CPackageHasher : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(const std::optional<std::string>& hash)>;

    explicit CPackageHasher(QObject* parent);
    ~CPackageHasher() override;

    // `done` runs on the window's thread when the hash is ready.
    void Start(const std::filesystem::path& file, Done done);
    bool IsRunning() const;
    // Waits for the hash being made and answers it at once (a test, or the window closing).
    void Finish();

private:
    struct Job;
    void Deliver(const std::shared_ptr<Job>& job);

    std::shared_ptr<Job> m_job;
    QThread* m_thread = nullptr;
};

} // namespace halvestine
