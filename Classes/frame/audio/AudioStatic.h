// Global access to the one sound manager, its loader thread and the helpers every screen
// uses to start and stop sounds.
//
// The title scene calls initSoundAsync() and polls isReady() each frame; once it is true it
// calls joinLoadingThread(). Until then nothing may use the manager: the helpers below and
// manager() answer "no sound" while loading runs, so callers (the background and foreground
// reactions too) simply skip their sound steps.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "frame/audio/AudioManager.h"

// A pointer shared between the loader and render threads: stores release, loads acquire.
// It reads like a plain pointer (AudioStatic::audio->selectMusic(...)).
template <class T>
class AtomicPointer {
public:
    constexpr AtomicPointer(T* pointer = nullptr) : _pointer(pointer) {}
    // A copy is a snapshot of the pointer (so it can stand beside nullptr in a ?: expression).
    AtomicPointer(const AtomicPointer& other) : _pointer(other.load()) {}
    AtomicPointer& operator=(const AtomicPointer&) = delete;
    T* load() const { return _pointer.load(std::memory_order_acquire); }
    void store(T* pointer) { _pointer.store(pointer, std::memory_order_release); }
    T* exchange(T* pointer) { return _pointer.exchange(pointer, std::memory_order_acq_rel); }
    operator T*() const { return load(); }
    T* operator->() const { return load(); }

private:
    std::atomic<T*> _pointer;
};

class AudioStatic {
public:
    // Set once the manager exists (before its banks are loaded); never cleared in the game.
    static AtomicPointer<AudioManager> audio;
    // Set by the loader thread when every bank and instance is loaded.
    static std::atomic<bool> isSoundInitialized;
    static std::thread loadingThread;

    // Creates the manager (here, on the calling render thread) and starts the loader thread
    // for its banks. Prints "THREAD CREATED". A second call does nothing.
    static void initSoundAsync();
    // The loader thread's body.
    static void callFromThread(std::vector<std::string> bankPaths);
    // Loads the banks into the existing manager, attached to the Java VM when there is one.
    static void initSound(const std::vector<std::string>& bankPaths);
    // Creates and loads on the calling thread (the host's tools and tests).
    static void initSoundNow();
    static void joinLoadingThread();

    // Loading has finished (acquire: what the loader built is visible to the caller).
    static bool isReady();
    // The manager once it is ready, else null.
    static AudioManager* manager();

    // These do nothing while no ready manager exists.
    static void startEvent(AudioManager::Event event);
    static void startEvent(const std::string& path);
    static void startEvent(snd::EventInstance* instance);
    static void stopEventImmediate(AudioManager::Event event);
    static void stopEventImmediate(const std::string& path);
    static void stopEventImmediate(snd::EventInstance* instance);
    static void triggerCue(AudioManager::Event event, int cue = 0);
    static void playDelayedSound(AudioManager::Event event, float delaySeconds);
    static void playDelayedSound(const std::string& path, float delaySeconds);
    static void cancelDelayedSound(AudioManager::Event event, bool stopNow);

    // Joins the loader, frees the manager and clears the flags (tests; the game never does).
    static void shutdown();
};
