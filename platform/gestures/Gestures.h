// The gesture kit in one include: tap (n taps, so double tap too), long press, pan, swipe, pinch.
#pragma once

#include "platform/gestures/GestureRecognizer.h"
#include "platform/gestures/LongPressGestureRecognizer.h"
#include "platform/gestures/PanGestureRecognizer.h"
#include "platform/gestures/PinchGestureRecognizer.h"
#include "platform/gestures/SwipeGestureRecognizer.h"
#include "platform/gestures/TapGestureRecognizer.h"
