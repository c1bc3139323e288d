#pragma once
// The document opener of the tests: keeps each path it is asked to open, opens nothing and
// answers that it did. Header-only.

#include "platform/ui/Abridor.h"

#include <QStringList>

namespace testkit {

class AbridorGravado : public ui::Abridor {
 public:
  bool abre(const QString& caminho) override {
    abertos << caminho;
    return true;
  }
  QStringList abertos;
};

}  // namespace testkit
