// The "headless" display: shows nothing and produces no input (tests inject it through the
// test API). When PELLIX_DUMP_FRAMES names a folder, every presented frame is saved there as
// "frame-00000.png", "frame-00001.png", ... for looking at what a headless run drew.
#pragma once

#include "platform/windows/display.h"

const PxDisplay* PxHeadlessDisplay();
