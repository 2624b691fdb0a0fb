#pragma once

namespace Engine {

// Makes Camera, MeshFilter, MeshRenderer and Light nameable in templates and
// scenes ("Engine.Camera" or "Camera"), with their fields:
//   Camera: fieldOfView, orthographic, orthographicSize, nearClipPlane, farClipPlane,
//           depth, cullingMask, clearFlags, backgroundColor, rect
//   MeshFilter: sharedMesh        MeshRenderer: sharedMaterials, sharedMaterial, sortingOrder
//   Light: type, color, intensity, range, spotAngle, shadows, cullingMask
// Safe to call more than once.
void RegisterRenderingComponents();

} // namespace Engine
