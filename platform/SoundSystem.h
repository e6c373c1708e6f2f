#pragma once

#include <QString>

#include <functional>

// What plays the clock's sounds. It lives in a module of its own beside the
// program, loaded at the first sound: a clock that never rings does not load
// Qt Multimedia and the audio libraries under it.
class SoundSystem
{
public:
    virtual ~SoundSystem() = default;

    // Closes what was open and opens fileName, waiting at most timeoutMs for
    // the answer. Returns the player's error, empty once the file is ready;
    // after an error nothing is open.
    virtual QString Open(const QString &fileName, int timeoutMs) = 0;
    virtual bool IsOpen() const = 0;
    virtual bool IsPlaying() const = 0;
    // Plays the open file once, in the background; from its beginning again
    // when it stands at the end.
    virtual void Play() = 0;
    virtual void Stop() = 0;

    // Called each time a play has run to the end of the file.
    std::function<void()> Finished;
};

// The module's file name, and its one entry point, which makes a SoundSystem
// for the caller to own.
inline constexpr char SoundModuleName[] = "tikotron-sound.so";
inline constexpr char CreateSoundSystemName[] = "CreateSoundSystem";
using CreateSoundSystemFunction = SoundSystem *();
