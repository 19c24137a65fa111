#pragma once

#include <filesystem>
#include <memory>

namespace halvestine {

// Plays WAV files for the question timer. The frame gets one through its constructor, so
// that tests can record what would have sounded.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Plays the file asynchronously; a new sound stops the one before; a file that cannot be
    // played gives the system's default sound instead.
    virtual void Play(const std::filesystem::path& file) = 0;
};

std::unique_ptr<SoundPlayer> MakeSystemSoundPlayer();

} // namespace halvestine
