// Temporary tutorial-text reader so the launch runs before the tutorial exists.
#include "frame/util/TutorialReader.h"

#include "engine/base/Log.h"

void TutorialReader::readTutorialTextFromXml() { eng::log("TutorialReader not built yet: no tutorial text read"); }
