// A stand-in disk for the save seam that keeps only what was synced, the way a power cut finds
// a real one: a file's data as of its last fsync, and the folder's entries (new names, renames,
// removals) as of the folder's last fsync. The power can be cut before any call; every call
// from then on fails. What the disk holds after the restart is chosen: only what was synced, or
// besides that any subset of the entry changes not yet synced (applied in their order) and the
// unsynced data as it was written, since a real disk may have written some of it on its own.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/save/SaveFileSystem.h"

namespace gftest {

class PowerCutFileSystem : public SaveFileSystem {
public:
    struct Inode {
        std::string data, synced;
    };
    using Entries = std::map<std::string, std::shared_ptr<Inode>>;
    // The power goes before call number `cutAt` (counted from 0); -1: never.
    int cutAt = -1;
    int calls = 0;

    File* createNew(const std::string& path) override {
        if (!step() || live.count(path)) return nullptr;
        auto inode = std::make_shared<Inode>();
        live[path] = inode;
        pending.push_back({Change::LINK, path, "", inode});
        return open(inode, true);
    }
    File* openForRead(const std::string& path) override {
        if (!step()) return nullptr;
        const auto found = live.find(path);
        return found == live.end() ? nullptr : open(found->second, false);
    }
    bool write(File* file, std::string_view chunk) override {
        if (!step() || !handle(file).writable) return false;
        handle(file).inode->data.append(chunk);
        return true;
    }
    bool sync(File* file) override {
        if (!step()) return false;
        handle(file).inode->synced = handle(file).inode->data;
        return true;
    }
    bool close(File* file) override {
        const bool on = step();
        _open.erase(file);
        delete[] reinterpret_cast<char*>(file);
        return on;
    }
    bool read(File* file, std::string& out, size_t limit) override {
        if (!step()) return false;
        Handle& h = handle(file);
        out = h.inode->data.substr(h.at, limit);
        h.at += out.size();
        return true;
    }
    bool rename(const std::string& from, const std::string& to) override {
        if (!step() || !live.count(from)) return false;
        live[to] = live[from];
        live.erase(from);
        pending.push_back({Change::RENAME, from, to, nullptr});
        return true;
    }
    bool remove(const std::string& path) override {
        if (!step() || !live.erase(path)) return false;
        pending.push_back({Change::UNLINK, path, "", nullptr});
        return true;
    }
    bool exists(const std::string& path) override { return step() && live.count(path); }
    bool syncFolder(const std::string&) override {
        if (!step()) return false;
        durable = applied(durable, pending, ~0u);
        pending.clear();
        return true;
    }
    bool listFolder(const std::string& folder, std::vector<std::string>& names) override {
        if (!step()) return false;
        names.clear();
        for (const auto& [path, inode] : live) {
            if (path.compare(0, folder.size() + 1, folder + "/") == 0) names.push_back(path.substr(folder.size() + 1));
        }
        return true;
    }

    // The entry changes made since the folder was last synced.
    size_t unsyncedChanges() const { return pending.size(); }
    // The disk after the restart: what was synced, plus the unsynced entry changes whose bits are
    // set in `keptChanges`, and every file's unsynced data too when `keptData`.
    std::unique_ptr<PowerCutFileSystem> restarted(unsigned keptChanges, bool keptData) const {
        auto disk = std::make_unique<PowerCutFileSystem>();
        std::map<const Inode*, std::shared_ptr<Inode>> copies;
        for (const auto& [path, inode] : applied(durable, pending, keptChanges)) {
            std::shared_ptr<Inode>& copy = copies[inode.get()];
            if (!copy) copy = std::make_shared<Inode>(Inode{keptData ? inode->data : inode->synced, ""});
            copy->synced = copy->data;
            disk->live[path] = copy;
        }
        disk->durable = disk->live;
        return disk;
    }
    // Every entry's content as the running system sees it.
    std::map<std::string, std::string> contents() const {
        std::map<std::string, std::string> files;
        for (const auto& [path, inode] : live) files[path] = inode->data;
        return files;
    }
    void put(const std::string& path, const std::string& text) {
        auto inode = std::make_shared<Inode>(Inode{text, text});
        live[path] = durable[path] = inode;
    }

private:
    struct Change {
        enum Kind { LINK, RENAME, UNLINK } kind;
        std::string path, to;
        std::shared_ptr<Inode> inode;
    };
    struct Handle {
        std::shared_ptr<Inode> inode;
        bool writable;
        size_t at = 0;
    };

    bool step() {
        const int call = calls++;
        return cutAt < 0 || call < cutAt;
    }
    File* open(const std::shared_ptr<Inode>& inode, bool writable) {
        File* file = reinterpret_cast<File*>(new char[1]);
        _open[file] = Handle{inode, writable};
        return file;
    }
    Handle& handle(File* file) { return _open.at(file); }
    static Entries applied(Entries entries, const std::vector<Change>& changes, unsigned kept) {
        for (size_t i = 0; i < changes.size(); ++i) {
            if (i < 32 && !(kept & (1u << i))) continue;
            const Change& change = changes[i];
            if (change.kind == Change::LINK) {
                entries[change.path] = change.inode;
            } else if (change.kind == Change::RENAME) {
                const auto found = entries.find(change.path);
                if (found == entries.end()) continue;
                auto inode = found->second;
                entries.erase(found);
                entries[change.to] = inode;
            } else {
                entries.erase(change.path);
            }
        }
        return entries;
    }

    Entries live, durable;
    std::vector<Change> pending;
    std::map<File*, Handle> _open;
};

}  // namespace gftest
