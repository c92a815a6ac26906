#pragma once
// The headless test world now lives with the shared scenes (tools/scenes), so benches use it too.
#include "tools/scenes/TestWorld.h"
