// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#include "ui/sound/system_sound_player.h"

#include "resources/resource_ids.h"
#include "resources/string_table.h"

#include <QApplication>
#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QStandardPaths>

#include <string>

namespace halvestine {

void SoundPlayer::ReportFailure(const std::filesystem::path& file, int reason) const {
    if (m_errorHandler) {
        m_errorHandler(
            FormatString(ids::kIdsSoundFailed, file.string(), std::string(LoadString(reason))));
    }
}

QString ChooseMediaBackend(const QStringList& pluginFolders, const QString& requested) {
    // Qt names a backend after its plugin: libffmpegmediaplugin.so is "ffmpeg".
    const QString prefix = QStringLiteral("lib");
    const QString suffix = QStringLiteral("mediaplugin.so");
    QStringList installed;
    for (const QString& folder : pluginFolders) {
        const QDir plugins(folder + QStringLiteral("/multimedia"));
        for (const QString& name : plugins.entryList({prefix + u'*' + suffix}, QDir::Files)) {
            installed << name.mid(prefix.size(), name.size() - prefix.size() - suffix.size());
        }
    }
    // FFmpeg decodes every common format by itself and plays a sound to its last sample; Qt
    // 6.4's GStreamer backend needs GStreamer's own plugins and drops about 20 ms of each.
    for (const QString& wanted :
         {requested, QStringLiteral("ffmpeg"), QStringLiteral("gstreamer")}) {
        if (!wanted.isEmpty() && installed.contains(wanted)) {
            return wanted;
        }
    }
    return installed.value(0);
}

bool PrepareMediaBackend() {
    static const bool prepared = [] {
        const QString backend = ChooseMediaBackend(QCoreApplication::libraryPaths(),
                                                   qEnvironmentVariable("QT_MEDIA_BACKEND"));
        if (backend.isEmpty()) {
            return false;
        }
        qputenv("QT_MEDIA_BACKEND", backend.toUtf8());
        return true;
    }();
    return prepared;
}

QUrl SoundUrl(const std::filesystem::path& file) {
    const QFileInfo info(file);
    if (info.filePath().startsWith(QStringLiteral(":/"))) {
        return QUrl(QStringLiteral("qrc") + info.filePath());
    }
    return QUrl::fromLocalFile(info.absoluteFilePath());
}

namespace {

// Why a file cannot even be opened for the media player, or 0 when it may be.
int FileProblem(const std::filesystem::path& file) {
    if (file.empty()) {
        return ids::kIdsSoundNoFileName;
    }
    const QFileInfo info(file);
    if (!info.exists()) {
        return ids::kIdsSoundFileMissing;
    }
    return info.isFile() ? 0 : ids::kIdsSoundNotAFile;
}

} // namespace

SystemSoundPlayer::SystemSoundPlayer(AudioMachine machine) : m_machine(std::move(machine)) {
    if (!m_machine.beep) {
        m_machine.beep = [] { QApplication::beep(); };
    }
    if (!m_machine.hasOutput) {
        m_machine.hasOutput = [] { return !QMediaDevices::audioOutputs().isEmpty(); };
    }
    if (!m_machine.start) {
        m_machine.start = [](QMediaPlayer& player) { player.play(); };
    }
}

SystemSoundPlayer::~SystemSoundPlayer() = default;

void SystemSoundPlayer::Play(const std::filesystem::path& file) {
    // A new sound cuts the one before short, whether or not the new one can be played.
    m_current.reset();
    if (const int problem = FileProblem(file)) {
        Fail(file, problem);
        return;
    }
    if (!PrepareMediaBackend()) {
        Fail(file, ids::kIdsSoundNoBackend);
        return;
    }
    // Without a device Qt 6.4's FFmpeg backend stays silent, telling nobody, or crashes.
    if (!m_machine.hasOutput()) {
        Fail(file, ids::kIdsSoundNoDevice);
        return;
    }
    // A player of its own for each sound, so that nothing of the sound before can reach it.
    m_current = std::make_unique<QMediaPlayer>();
    // The player reads the file through Qt, which takes resource paths and, unlike Qt 6.4's
    // FFmpeg backend given a URL, file names that are not ASCII.
    auto* const device = new QFile(file, m_current.get());
    if (!device->open(QIODevice::ReadOnly)) {
        m_current.reset();
        Fail(file, ids::kIdsSoundUnreadable);
        return;
    }
    m_current->setAudioOutput(new QAudioOutput(m_current.get()));
    m_currentFile = file;
    connect(m_current.get(), &QMediaPlayer::errorOccurred, this, &SystemSoundPlayer::OnError);
    connect(m_current.get(), &QMediaPlayer::mediaStatusChanged, this,
            [this](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::InvalidMedia) {
                    OnError(QMediaPlayer::FormatError);
                }
            });
    m_current->setSourceDevice(device, SoundUrl(file));
    // Loading may fail at once, inside setSourceDevice.
    if (m_current) {
        m_machine.start(*m_current);
    }
}

void SystemSoundPlayer::Fail(const std::filesystem::path& file, int reason) {
    ReportFailure(file, reason);
    m_machine.beep();
}

void SystemSoundPlayer::OnError(QMediaPlayer::Error error) {
    if (error == QMediaPlayer::NoError || !m_current) {
        return;
    }
    // The player may be the sender of this very signal: let the loop delete it.
    m_current->disconnect(this);
    m_current.release()->deleteLater();
    Fail(m_currentFile, error == QMediaPlayer::AccessDeniedError ? ids::kIdsSoundUnreadable
                                                                 : ids::kIdsSoundUnsupported);
}

std::unique_ptr<SoundPlayer> MakeSystemSoundPlayer() {
    return std::make_unique<SystemSoundPlayer>();
}

void QuietMultimediaChatter() {
    // The program itself writes no debug messages; Qt's own categories keep their rules.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

std::filesystem::path InstalledSignalsFolder() {
    const QDir beside(QCoreApplication::applicationDirPath() +
                      QStringLiteral("/" HALVESTINE_SIGNALS_FROM_BIN));
    if (beside.exists()) {
        return QFile::encodeName(beside.canonicalPath()).toStdString();
    }
    const QString shared = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                  QStringLiteral("halvestine/sounds"),
                                                  QStandardPaths::LocateDirectory);
    return QFile::encodeName(shared).toStdString();
}

} // namespace halvestine
