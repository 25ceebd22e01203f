#include "story/StoryDirector.h"

GF_SINGLE_INSTANCE_DEFINE(StoryDirector);
