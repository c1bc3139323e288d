#pragma once
// The sales-by-nature-of-operation designs: orders grouped by nature (code and complement,
// kept apart so that 510/21 and 5102/1 are two natures), each with its total, and the
// grand total. acrVendaNatOper shows the customer on every line; acrClientesNatOper, the
// report of one customer, once per page under the headings.

#include "reports/DesenhoRelatorio.h"

class acrNatOperBase : public DesenhoGrupoTotal {
 public:
  void ActiveReport_DataInitialize() override;
  void ActiveReport_FetchData(bool& eof) override;

  // The group key of a row: code and complement with a separator.
  static QString ChaveNatureza(const QVariant& codigo, const QVariant& complemento);

 protected:
  acrNatOperBase(const QString& arquivo, bool porCliente);
};

class acrVendaNatOper : public acrNatOperBase {
 public:
  acrVendaNatOper();
  static acrVendaNatOper& instancia();
};

class acrClientesNatOper : public acrNatOperBase {
 public:
  acrClientesNatOper();
  static acrClientesNatOper& instancia();
};
