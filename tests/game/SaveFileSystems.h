// Stand-ins for the save file system seam: one that hands every call to the standard one (for
// doubles that change a few calls), a full disk, and one that fails a chosen step of a save.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "game/save/SaveFileSystem.h"

namespace gftest {

class ForwardingFileSystem : public SaveFileSystem {
public:
    File* createNew(const std::string& path) override { return real().createNew(path); }
    File* openForRead(const std::string& path) override { return real().openForRead(path); }
    bool write(File* file, std::string_view chunk) override { return real().write(file, chunk); }
    bool sync(File* file) override { return real().sync(file); }
    bool close(File* file) override { return real().close(file); }
    bool read(File* file, std::string& out, size_t limit) override { return real().read(file, out, limit); }
    bool rename(const std::string& from, const std::string& to) override { return real().rename(from, to); }
    bool remove(const std::string& path) override { return real().remove(path); }
    bool exists(const std::string& path) override { return real().exists(path); }
    bool syncFolder(const std::string& folder) override { return real().syncFolder(folder); }
    bool listFolder(const std::string& folder, std::vector<std::string>& names) override {
        return real().listFolder(folder, names);
    }

protected:
    static SaveFileSystem& real() { return SaveFileSystem::standard(); }
};

// No file can be created.
class FullDisk : public ForwardingFileSystem {
public:
    File* createNew(const std::string&) override { return nullptr; }
};

// The standard file system with one step made to fail: the n-th fallible call (create, each
// write, sync, close, rename, the folder's sync), counted from 0. With `crash` every call from
// that one on fails too, removals and reads included, as if the device had died there.
class FaultyFileSystem : public ForwardingFileSystem {
public:
    explicit FaultyFileSystem(int failAt = -1, bool crash = false) : _failAt(failAt), _crash(crash) {}

    File* createNew(const std::string& path) override { return step("create") ? nullptr : real().createNew(path); }
    File* openForRead(const std::string& path) override {
        if (_dead || unreadable.count(path)) return nullptr;
        if (unreadableOnce.erase(path)) return nullptr;
        return real().openForRead(path);
    }
    bool write(File* file, std::string_view chunk) override {
        if (step("write")) {
            // A torn write: half of the piece reaches the file.
            real().write(file, chunk.substr(0, chunk.size() / 2));
            return false;
        }
        return real().write(file, chunk);
    }
    bool sync(File* file) override { return !step("sync") && real().sync(file); }
    bool close(File* file) override {
        const bool failed = step("close");
        return real().close(file) && !failed;
    }
    bool read(File* file, std::string& out, size_t limit) override { return !_dead && real().read(file, out, limit); }
    bool rename(const std::string& from, const std::string& to) override {
        return !step("rename") && real().rename(from, to);
    }
    bool remove(const std::string& path) override { return !_dead && real().remove(path); }
    bool syncFolder(const std::string& folder) override { return !step("syncFolder") && real().syncFolder(folder); }
    bool listFolder(const std::string& folder, std::vector<std::string>& names) override {
        return !_dead && real().listFolder(folder, names);
    }

    std::vector<std::string> steps;  // the fallible calls seen, in order
    std::set<std::string> unreadable;
    std::set<std::string> unreadableOnce;  // fails the first open only

private:
    // True when this call fails.
    bool step(const char* name) {
        steps.push_back(name);
        const int index = int(steps.size()) - 1;
        const bool fails = _dead || index == _failAt;
        if (fails && _crash) _dead = true;
        return fails;
    }
    int _failAt;
    bool _crash;
    bool _dead = false;
};

}  // namespace gftest
