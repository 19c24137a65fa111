// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: The Halvestine project
#pragma once

#include "ui/sound/sound_player.h"

#include <QMediaPlayer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <memory>

namespace halvestine {

// The Qt Multimedia backend to load, given the folders Qt searches for plugins and the backend
// asked for in QT_MEDIA_BACKEND: that one when it is installed, else FFmpeg, else GStreamer,
// else any installed; empty when there is none. (Asked for a backend that is not there, Qt
// ends the program.)
QString ChooseMediaBackend(const QStringList& pluginFolders, const QString& requested);

// Picks the backend for the whole run before Qt Multimedia is first used; false when none is
// installed. The first call decides.
bool PrepareMediaBackend();

// What the media player is given for a file: a resource path (":/...") as a "qrc:" URL,
// anything else as a local file.
QUrl SoundUrl(const std::filesystem::path& file);

// What the player needs of the machine. An empty member stands for the real one; tests put
// stand-ins there, so that they need no audio device and make no sound.
struct AudioMachine {
    std::function<void()> beep;               // the system's default sound
    std::function<bool()> hasOutput;          // whether there is a device to play on
    std::function<void(QMediaPlayer&)> start; // sets a player with its sound going
};

// The player the program uses: Qt's media player for the file, the beep for a file that cannot
// be played. Nothing of Qt Multimedia is loaded before the first sound.
class SystemSoundPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit SystemSoundPlayer(AudioMachine machine = {});
    ~SystemSoundPlayer() override;

    void Play(const std::filesystem::path& file) override;

    // The media player of the sound now playing or played last; nullptr when that sound could
    // not be played.
    const QMediaPlayer* Current() const { return m_current.get(); }

private:
    void Fail(const std::filesystem::path& file, int reason);
    void OnError(QMediaPlayer::Error error);

    AudioMachine m_machine;
    std::unique_ptr<QMediaPlayer> m_current;
    std::filesystem::path m_currentFile;
};

} // namespace halvestine
