#pragma once
// The previews of the last layout's text (varTextoLayout) that no window opens:
// acrVisualiza on a portrait page, acrVisualizaDesigner on a landscape one.

#include "printing/DesenhoTextoLayout.h"

class acrVisualiza : public DesenhoTextoLayout {
 public:
  acrVisualiza();
  static acrVisualiza& instancia();
};

class acrVisualizaDesigner : public DesenhoTextoLayout {
 public:
  acrVisualizaDesigner();
  static acrVisualizaDesigner& instancia();
};
