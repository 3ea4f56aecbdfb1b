// Limits of a frame's input that several data sets share.
#pragma once

// Supports of a frame (spans + 1) and tendons of a frame.
constexpr int kMaxSupports = 100;
constexpr int kMaxTendons = 1000;
