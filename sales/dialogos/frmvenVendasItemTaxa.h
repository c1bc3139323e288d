#pragma once
// "Descrição da Alíquota/Taxa": the description of the current line of the counter sale's
// fee grid.

#include "sales/dialogos/DescricaoLinha.h"

class frmvenVendasItemTaxa : public DescricaoLinha {
  Q_OBJECT
 public:
  explicit frmvenVendasItemTaxa(QWidget* parent = nullptr);

  // The grid for a calling window's name (compared exactly).
  static std::optional<AlvoDescricao> AlvoPara(const QString& janela);

 protected:
  std::optional<AlvoDescricao> Alvo(const QWidget& chamador) const override;
};
