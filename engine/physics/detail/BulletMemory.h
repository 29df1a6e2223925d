#pragma once

namespace engine::physics_detail {

// Bullet allocates and frees small blocks all the time (broadphase tree nodes as bodies move,
// collision algorithms and manifolds as pairs come and go); through this they come from free
// lists by size, so once a world is warm its steps allocate nothing. Installed before main
// by this file's static initialiser; calling it makes sure the file is linked.
void EnsureBulletMemoryPool();

}  // namespace engine::physics_detail
