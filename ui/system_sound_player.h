#pragma once

#include "ui/sound_player.h"

#include <QObject>

#include <functional>
#include <memory>

class QSoundEffect;

namespace halvestine {

// The player the program uses: Qt Multimedia for the file, the given beep (the system's
// default sound) for a file that cannot be played.
class SystemSoundPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    explicit SystemSoundPlayer(std::function<void()> beep = {});
    ~SystemSoundPlayer() override;

    void Play(const std::filesystem::path& file) override;

    // The effect now sounding or loading, or nullptr.
    const QSoundEffect* Current() const { return current.get(); }

private:
    void OnStatusChanged();

    std::function<void()> beep;
    std::unique_ptr<QSoundEffect> current;
};

} // namespace halvestine
