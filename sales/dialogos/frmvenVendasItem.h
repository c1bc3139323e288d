#pragma once
// "Descrição do Item": the description of the current line of the counter sale's item grid
// (page 1 of its tabDados) or service grid (page 2), or of the order-slip sale's item grid.

#include "sales/dialogos/DescricaoLinha.h"

class frmvenVendasItem : public DescricaoLinha {
  Q_OBJECT
 public:
  explicit frmvenVendasItem(QWidget* parent = nullptr);

  // The grid for a calling window's name (compared exactly) and the page its tabDados shows.
  static std::optional<AlvoDescricao> AlvoPara(const QString& janela, int pagina);

 protected:
  std::optional<AlvoDescricao> Alvo(const QWidget& chamador) const override;
};
