// The one definition of the map's debug switch: GF_MAP_DEBUG=1 at compile time turns it on.
#include "world/MapBuildSwitches.h"

#ifndef GF_MAP_DEBUG
#define GF_MAP_DEBUG 0
#endif

namespace MapBuildSwitches {

// Nothing else goes in this file: a build with the switch on links its own copy of it in
// place of the library's, which works only while this is all the file defines.
extern const bool MAP_DEBUG = GF_MAP_DEBUG != 0;

}  // namespace MapBuildSwitches
