// The game's checks that give up: on failure they log "Assert failed: %s" and the location line,
// then return from the calling function (with a value, or without one).
#pragma once

#include "engine/base/Log.h"

#define GF_CHECK_RETURN(cond, msg)                                                                 \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            ::eng::assertFailed((msg), ::eng::baseName(__FILE__), __func__, __LINE__);            \
            return;                                                                                \
        }                                                                                          \
    } while (0)

#define GF_CHECK_RETURN_VALUE(cond, msg, value)                                                    \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            ::eng::assertFailed((msg), ::eng::baseName(__FILE__), __func__, __LINE__);            \
            return (value);                                                                        \
        }                                                                                          \
    } while (0)
