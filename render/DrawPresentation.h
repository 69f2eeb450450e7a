#pragma once

class DerivedResultsT;
class FormulaSurfaceT;
struct PresentationT;

// Draws a presentation on a fresh surface, from PrepareSurface to Finish: a
// formula as its description says, the other layouts by their own pictures.
void DrawPresentation(const PresentationT &presentation, FormulaSurfaceT &surface, DerivedResultsT &derived);
