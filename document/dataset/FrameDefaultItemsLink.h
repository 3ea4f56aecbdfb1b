// The frame data's side of the default items' link (defaults/items/
// FrameDataLink.h): a frame's copies of the design-code and material items
// reach the frame's reinforcement, prestress and design data through it.
#pragma once

// Installs the frame data's link (once; every frame's container calls it).
void InstallFrameDefaultItemsLink();
