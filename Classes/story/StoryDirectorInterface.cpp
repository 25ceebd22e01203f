// The director's class-level pointer, shared by every floor.
#include "story/StoryDirectorInterface.h"

GF_SINGLE_INSTANCE_DEFINE(StoryDirectorInterface);

StoryDirectorInterface::~StoryDirectorInterface() {
    if (_instance == this) _instance = nullptr;
}
