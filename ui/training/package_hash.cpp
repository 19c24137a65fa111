// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/training/package_hash.h"

#include <QCryptographicHash>
#include <QFile>
#include <QThread>

namespace halvestine {
namespace {

constexpr qint64 kBlockSize = qint64{1} << 20;

} // namespace

std::optional<std::string> Sha256OfFile(const std::filesystem::path& file,
                                        const std::atomic<bool>* cancelled) {
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block;
    while (!in.atEnd()) {
        if (cancelled != nullptr && cancelled->load()) {
            return std::nullopt;
        }
        block = in.read(kBlockSize);
        if (block.isEmpty() && in.error() != QFileDevice::NoError) {
            return std::nullopt;
        }
        hash.addData(block);
    }
    if (in.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return hash.result().toHex().toStdString();
}

struct CPackageHasher::Job {
    std::filesystem::path file;
    Done done;
    std::atomic<bool> cancelled{false};
    std::optional<std::string> hash;
    bool delivered = false;
};

CPackageHasher::CPackageHasher(QObject* parent) : QObject(parent) {
}

CPackageHasher::~CPackageHasher() {
    if (m_thread != nullptr) {
        m_job->cancelled = true;
        m_thread->wait();
        delete m_thread;
    }
}

void CPackageHasher::Start(const std::filesystem::path& file, Done done) {
    if (m_thread != nullptr) {
        // The answer of the package before is no longer wanted.
        m_job->cancelled = true;
        m_job->delivered = true;
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    auto job = std::make_shared<Job>();
    job->file = file;
    job->done = std::move(done);
    m_job = job;
    m_thread = QThread::create([job] { job->hash = Sha256OfFile(job->file, &job->cancelled); });
    connect(m_thread, &QThread::finished, this, [this, job] { Deliver(job); });
    m_thread->start();
}

bool CPackageHasher::IsRunning() const {
    return m_thread != nullptr && m_job && !m_job->delivered;
}

void CPackageHasher::Finish() {
    if (m_thread != nullptr) {
        m_thread->wait();
        Deliver(m_job);
    }
}

void CPackageHasher::Deliver(const std::shared_ptr<Job>& job) {
    if (job != m_job || job->delivered) {
        return;
    }
    job->delivered = true;
    if (m_thread != nullptr) {
        m_thread->wait();
        m_thread->deleteLater();
        m_thread = nullptr;
    }
    if (job->done) {
        job->done(job->hash);
    }
}

} // namespace halvestine
