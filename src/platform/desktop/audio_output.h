#pragma once
// The SDL audio device: float stereo, its callback pulls from a platform's mixer.
//
// The callback runs on SDL's audio thread and reads only the mixer it was given, never the
// world, so a restart that frees the old world cannot be seen from it: the window loop runs
// the restart under lock() and points the output at the new world's mixer before unlock().

namespace kerbside {

class AudioMixer;

class AudioOutput {
public:
    explicit AudioOutput(AudioMixer* mixer);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Keeps the callback out, e.g. while the world that owns the mixer may be replaced.
    void lock();
    void unlock();
    // The mixer the callback pulls from (null: silence). Takes the lock itself; the lock is
    // recursive, so it may be called between lock() and unlock().
    void setMixer(AudioMixer* mixer);
    bool open() const { return device_ != 0; }

private:
    static void callback(void* self, unsigned char* stream, int bytes);
    AudioMixer* mixer_ = nullptr; // guarded by the device's lock
    unsigned device_ = 0;
    int rate_ = 48000;
};

} // namespace kerbside
