#include "ui/system_sound_player.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace halvestine {

SystemSoundPlayer::SystemSoundPlayer(std::function<void()> beepFunction)
    : beep(beepFunction ? std::move(beepFunction) : [] { QApplication::beep(); }) {
}

SystemSoundPlayer::~SystemSoundPlayer() = default;

void SystemSoundPlayer::Play(const std::filesystem::path& file) {
    // A new sound cuts the one before short, whether or not the new one can be played.
    if (current) {
        current->disconnect(this);
        current->stop();
        current.reset();
    }
    const QFileInfo info(file);
    if (file.empty() || !info.isFile() || !info.isReadable()) {
        beep();
        return;
    }
    current = std::make_unique<QSoundEffect>();
    connect(current.get(), &QSoundEffect::statusChanged, this, &SystemSoundPlayer::OnStatusChanged);
    current->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    current->play();
    // Loading may fail at once, before any signal could be connected to it.
    OnStatusChanged();
}

void SystemSoundPlayer::OnStatusChanged() {
    if (current && current->status() == QSoundEffect::Error) {
        // The effect may be the sender of this very signal: let the loop delete it.
        current->disconnect(this);
        current.release()->deleteLater();
        beep();
    }
}

std::unique_ptr<SoundPlayer> MakeSystemSoundPlayer() {
    return std::make_unique<SystemSoundPlayer>();
}

} // namespace halvestine
