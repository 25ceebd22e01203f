// Result codes of the sound runtime stand-in and their descriptions.
#pragma once

namespace snd {

// Every call answers one of these; OK is 0 so callers can test for non-zero.
enum Result : int {
    OK = 0,
    ERR_INVALID_HANDLE = 1,       // the handle was never set, or its system was released
    ERR_INVALID_PARAM = 2,        // an argument is out of range (cue index, buffer, value)
    ERR_FILE_NOT_FOUND = 3,
    ERR_FILE_BAD = 4,             // a bank's text does not follow the bank format
    ERR_EVENT_NOT_FOUND = 5,      // no loaded bank holds that path or identifier
    ERR_PARAMETER_NOT_FOUND = 6,  // the event has no parameter of that name
    ERR_BANK_ALREADY_LOADED = 7,
    ERR_NOT_INITIALIZED = 8,      // the system must be initialised first
    ERR_ALREADY_INITIALIZED = 9,  // a setting that only applies before initialisation
    ERR_HEADER_MISMATCH = 10,     // the caller was built for another version of this runtime
};

constexpr int RESULT_COUNT = 11;

// A sentence describing the code; "Unknown error." for a code this runtime does not define.
const char* errorString(int result);
// The code's name as written above ("ERR_FILE_BAD"), "UNKNOWN" otherwise; used by the journal.
const char* resultName(int result);

}  // namespace snd
