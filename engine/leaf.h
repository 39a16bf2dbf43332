// Leaf nodes, all at once: progress bar, label, drawing node, clipping node,
// particles. Each has its own header; this one only gathers them.
#pragma once

#include "engine/clipping.h"
#include "engine/draw_node.h"
#include "engine/label.h"
#include "engine/particles.h"
#include "engine/progress.h"
