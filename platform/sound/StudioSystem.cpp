// The studio system: creation, initialisation, bank loading and event look-up.
#include "platform/sound/StudioSystem.h"

#include "platform/sound/SoundWorld.h"

namespace snd {

using detail::formatNumber;

// Owns the World that the banks, events and handles of one system share, and the low-level system
// working on that same World. Calls run from create() through initialize() and loadBankMemory() to
// event look-ups, with update() driving the clock. Events live in one vector across all banks; a
// path maps to an index there, and handles carry that index with a reference to the World. _world
// must stay declared before _lowLevel, because members are built in declaration order and the
// low-level system is constructed from it.
StudioSystem::StudioSystem()
    : _world(std::make_shared<detail::World>()), _lowLevel(new LowLevelSystem(_world, false)) {}

StudioSystem::~StudioSystem() = default;

Result StudioSystem::create(StudioSystem** system, unsigned headerVersion) {
    if (!system) return ERR_INVALID_PARAM;
    *system = nullptr;
    // The output was cleared just before, so a caller with a mismatched version is left with null
    // rather than a stale pointer.
    if (headerVersion != API_VERSION) return ERR_HEADER_MISMATCH;
    *system = new StudioSystem();
    (*system)->_world->record("create " + formatNumber(headerVersion), OK);
    return OK;
}

Result StudioSystem::getLowLevelSystem(LowLevelSystem** lowLevel) {
    if (!lowLevel) return ERR_INVALID_PARAM;
    *lowLevel = _lowLevel.get();
    return OK;
}

Result StudioSystem::initialize(int maxChannels, unsigned flags) {
    detail::World& w = *_world;
    Result result = OK;
    if (w.initialized)
        result = ERR_ALREADY_INITIALIZED;
    else if (maxChannels <= 0)
        result = ERR_INVALID_PARAM;
    else {
        w.initialized = true;
        // Marking the low level as initialised too locks its format and buffer setters and makes a
        // later LowLevelSystem::init() answer ERR_ALREADY_INITIALIZED.
        w.lowLevelInitialized = true;
        w.maxChannels = maxChannels;
    }
    return w.record("initialize " + formatNumber(maxChannels) + " " + formatNumber(flags), result);
}

Result StudioSystem::update(float dt) {
    detail::World& w = *_world;
    // A dt of 0 is accepted and still takes an unpaused Starting instance to its next state,
    // unless the mixer is suspended. A negative dt is refused before any time moves.
    Result result = w.initialized ? (dt >= 0 ? OK : ERR_INVALID_PARAM) : ERR_NOT_INITIALIZED;
    if (result == OK) w.advance(dt);
    return w.record("update", result);
}

Result StudioSystem::release() {
    // The private constructor and destructor keep these objects on the heap, made by create(). No
    // member may be touched after this line, so release() leaves no journal line.
    delete this;
    return OK;
}

Result StudioSystem::loadBankMemory(const char* data, size_t length, Bank* bank) {
    detail::World& w = *_world;
    // Cleared up front, so every failure below leaves the caller with an empty handle.
    if (bank) *bank = Bank();
    auto finish = [&](const std::string& subject, Result result) {
        return w.record("loadBankMemory " + subject, result);
    };
    if (!w.initialized) return finish("?", ERR_NOT_INITIALIZED);
    if (!data || !bank) return finish("?", ERR_INVALID_PARAM);
    auto def = parseBank(std::string(data, length));
    if (!def) return finish("?", ERR_FILE_BAD);
    for (const auto& loaded : w.banks)
        if (loaded.name == def->name) return finish(def->name, ERR_BANK_ALREADY_LOADED);
    // An event another bank already holds would make look-ups ambiguous: the bank is refused whole.
    for (const auto& event : def->events)
        if (w.eventByPath.count(event.path)) return finish(def->name, ERR_BANK_ALREADY_LOADED);

    // Taken before the push, so it is the new bank's own index. All refusals come earlier, which
    // means a rejected bank leaves no partial entries.
    const int bankIndex = static_cast<int>(w.banks.size());
    w.banks.push_back({def->name, false});
    for (auto& event : def->events) {
        // The path must be used as a key before the event is moved from on the next line.
        w.eventByPath[event.path] = static_cast<int>(w.events.size());
        w.events.push_back({std::move(event), bankIndex, 0});
    }
    *bank = Bank(_world, bankIndex);
    return finish(def->name, OK);
}

Result StudioSystem::lookupID(const std::string& path, Guid* id) const {
    if (!id) return ERR_INVALID_PARAM;
    auto found = _world->eventByPath.find(path);
    Result result = found == _world->eventByPath.end() ? ERR_EVENT_NOT_FOUND : OK;
    *id = Guid{result == OK ? static_cast<uint64_t>(found->second) + 1 : 0};
    return _world->record("lookupID " + path, result);
}

Result StudioSystem::getEventByID(const Guid& id, EventDescription* description) const {
    if (!description) return ERR_INVALID_PARAM;
    // Identifiers are the event index plus one, as lookupID() hands them out, so 0 stands for no
    // event. With three events loaded, 1 to 3 are known and 3 reads index 2.
    const bool known = id.value >= 1 && id.value <= _world->events.size();
    Result result = known ? OK : ERR_EVENT_NOT_FOUND;
    *description = known ? EventDescription(_world, static_cast<int>(id.value - 1)) : EventDescription();
    return _world->record(
        "getEventByID " + (known ? _world->events[id.value - 1].def.path : formatNumber(id.value)), result);
}

Result StudioSystem::getEvent(const std::string& path, EventDescription* description) const {
    if (!description) return ERR_INVALID_PARAM;
    auto found = _world->eventByPath.find(path);
    Result result = found == _world->eventByPath.end() ? ERR_EVENT_NOT_FOUND : OK;
    *description = result == OK ? EventDescription(_world, found->second) : EventDescription();
    return _world->record("getEvent " + path, result);
}

Result StudioSystem::getBankCount(int* count) const {
    if (!count) return ERR_INVALID_PARAM;
    *count = static_cast<int>(_world->banks.size());
    return OK;
}

Journal& StudioSystem::journal() { return _world->journal; }

double StudioSystem::soundTime() const { return _world->soundTime; }

Result initializeDebug(unsigned flags) { return OK; }

}  // namespace snd
