#pragma once
// The product-sales report tests: the report fixture with the product windows registered
// and the product filter dialog standing as an empty dialog that the test scripts.

#include "reports/tests/RelatoriosFixture.h"

#include "common/shell/Formularios.h"
#include "reports/products/JanelasProdutos.h"

#include <QDialog>

namespace relatoriostest {

class RelatoriosProdutosTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    RelatoriosProdutos::RegistraFormularios();
    Formularios::Registra("frmFiltraProdutos", []() -> QWidget* { return new QDialog; });
  }
};

}  // namespace relatoriostest
