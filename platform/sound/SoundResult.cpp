// Descriptions and names of the sound runtime's result codes.
#include "platform/sound/SoundResult.h"

namespace snd {

namespace {

// Turns a result code into its name or its description by indexing one constant table. The table's
// order must match the values of the Result enum, so a new code needs its entry at the same
// position and a higher RESULT_COUNT.
struct ResultText {
    const char* name;
    const char* description;
};

// Indexed by the code.
constexpr ResultText RESULT_TEXTS[RESULT_COUNT] = {
    {"OK", "No errors."},
    {"ERR_INVALID_HANDLE", "The handle is empty or belongs to a released system."},
    {"ERR_INVALID_PARAM", "An invalid parameter was passed to this function."},
    {"ERR_FILE_NOT_FOUND", "The requested file could not be found."},
    {"ERR_FILE_BAD", "The bank data is damaged or not in the bank format."},
    {"ERR_EVENT_NOT_FOUND", "No loaded bank holds the requested event."},
    {"ERR_PARAMETER_NOT_FOUND", "The event has no parameter of that name."},
    {"ERR_BANK_ALREADY_LOADED", "A bank of that name is already loaded."},
    {"ERR_NOT_INITIALIZED", "The system has not been initialized."},
    {"ERR_ALREADY_INITIALIZED", "This setting cannot change once the system is initialized."},
    {"ERR_HEADER_MISMATCH", "The caller was built for a different version of the sound runtime."},
};

// Both ends are checked because callers pass a plain int: with 11 codes, 10 is the last valid
// index, while -1 and 11 get the fallback texts.
bool known(int result) { return result >= 0 && result < RESULT_COUNT; }

}  // namespace

const char* errorString(int result) { return known(result) ? RESULT_TEXTS[result].description : "Unknown error."; }

const char* resultName(int result) { return known(result) ? RESULT_TEXTS[result].name : "UNKNOWN"; }

}  // namespace snd
