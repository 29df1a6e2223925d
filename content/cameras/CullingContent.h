#pragma once

namespace content {

// Gives every camera of the scene built so far (walking, vehicle, motorbike, helicopter)
// its culling distances from content/cameras/data/Culling.json.
void PlaceCulling();

}  // namespace content
