// The card-holder name picker (the pick goes to the agreement-card window's card field,
// "&Fechar" leaves it as it was) and the customer-remark window.

#include "common/Sessao.h"
#include "common/relatorio/xaLista.h"
#include "common/shell/Formularios.h"
#include "platform/widgets/ArrayGrid.h"
#include "common/buscas/frmBuscaWeb.h"
#include "sales/dialogos/frmvenObservacaoCliente.h"
#include "tests/support/kit/Session.h"
#include "tests/support/main/ScriptedModals.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace buscawebtest {

class BuscaWebTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped()) return;
    // The agreement-card window as the picker finds it: loaded, with its card field; another
    // window is the active one.
    cartao_ = std::make_unique<QWidget>();
    cartao_->setObjectName("frmConsultaCartao");
    (new QLineEdit(cartao_.get()))->setObjectName("tdbCartao");
    Formularios::NotaCarregada(cartao_.get());
    outra_.setObjectName("frmvenVendasComanda");
    (new QLineEdit(&outra_))->setObjectName("tdbCartao");
    objFormAtivo = &outra_;
    xaLista.ReDim(1, 3, 0, 3);
    const char* linhas[][4] = {{"11", "6001000000000011", "ANA MARIA", "X"},
                               {"22", "6001000000000022", "ANA PAULA", "Y"},
                               {"33", "6001000000000033", "ANA RITA", "Z"}};
    for (int i = 0; i < 3; ++i)
      for (int c = 0; c < 4; ++c) xaLista.setValue(i + 1, c, c == 0 ? QVariant(QString(linhas[i][c]).toInt()) : linhas[i][c]);
  }
  void TearDown() override {
    objFormAtivo = nullptr;
    cartao_.reset();
    xaLista.ReDim(1, 0, 0, 3);
    testkit::SessionTest::TearDown();
  }
  QString cartao() { return cartao_->findChild<QLineEdit*>("tdbCartao")->text(); }
  std::unique_ptr<QWidget> cartao_;
  QWidget outra_;
};

TEST_P(BuscaWebTest, PickingAHolderWritesItsCardIntoTheCardWindowAndCloses) {
  testkit::modals().script("frmBuscaWeb", [](QWidget& d) {
    auto& w = static_cast<frmBuscaWeb&>(d);
    EXPECT_EQ(w.windowTitle(), "Consulta de nome na WebService");
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    ASSERT_EQ(w.tdbNomeWeb->model()->rowCount(), 3);
    EXPECT_EQ(w.tdbNomeWeb->model()->headerData(1, Qt::Horizontal).toString(), "Cartão");
    EXPECT_EQ(w.tdbNomeWeb->model()->headerData(2, Qt::Horizontal).toString(), "Titular");
    w.tdbNomeWeb->setLinha(2);
    QTest::keyClick(w.tdbNomeWeb, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
  });
  {
    frmBuscaWeb w;
    EXPECT_EQ(ui::modals().exec(w), QDialog::Accepted);
  }
  EXPECT_EQ(cartao(), "6001000000000022");
  EXPECT_EQ(outra_.findChild<QLineEdit*>("tdbCartao")->text(), "");
  // A double-click on the third.
  testkit::modals().script("frmBuscaWeb", [](QWidget& d) {
    auto& w = static_cast<frmBuscaWeb&>(d);
    w.tdbNomeWeb->setLinha(3);
    emit w.tdbNomeWeb->doubleClicked(w.tdbNomeWeb->currentIndex());
  });
  {
    frmBuscaWeb w;
    ui::modals().exec(w);
  }
  EXPECT_EQ(cartao(), "6001000000000033");
}

TEST_P(BuscaWebTest, FecharClosesWithoutAPickAndKeepsTheCard) {
  cartao_->findChild<QLineEdit*>("tdbCartao")->setText("antes");
  testkit::modals().script("frmBuscaWeb", [](QWidget& d) {
    auto& w = static_cast<frmBuscaWeb&>(d);
    w.tdbNomeWeb->setLinha(1);
    w.cmdVoltar->click();
    EXPECT_FALSE(w.isVisible());
  });
  frmBuscaWeb w;
  EXPECT_EQ(ui::modals().exec(w), QDialog::Rejected);
  EXPECT_EQ(cartao(), "antes");
}

TEST_P(BuscaWebTest, TheRemarkWindowShowsTheTextGreyedAndOnlyForACustomerWithOne) {
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, cf_observacao) values ('1', 'COM', 'Paga sempre em dia')");
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values ('2', 'SEM')");
  QString mostrado;
  testkit::modals().script("frmvenObservacaoCliente", [&](QWidget& d) {
    auto& w = static_cast<frmvenObservacaoCliente&>(d);
    EXPECT_EQ(w.windowTitle(), "Observações do Cliente");
    mostrado = w.txtObservacao->toPlainText();
    EXPECT_FALSE(w.txtObservacao->isEnabled());
    w.cmdOK->click();
    EXPECT_FALSE(w.isVisible());
  });
  EXPECT_TRUE(frmvenObservacaoCliente::MostraDoCliente("1"));
  EXPECT_EQ(mostrado, "Paga sempre em dia");
  // No remark, no customer: no window (an unexpected one would fail the test).
  EXPECT_FALSE(frmvenObservacaoCliente::MostraDoCliente("2"));
  EXPECT_FALSE(frmvenObservacaoCliente::MostraDoCliente("3"));
  EXPECT_EQ(testkit::modals().shown, QStringList({"frmvenObservacaoCliente"}));
  // The member the caller sets, also by name.
  frmvenObservacaoCliente w;
  w.setProperty("Observacao", "Texto");
  testkit::modals().script("frmvenObservacaoCliente", [&](QWidget& d) {
    mostrado = static_cast<frmvenObservacaoCliente&>(d).txtObservacao->toPlainText();
  });
  ui::modals().exec(w);
  EXPECT_EQ(mostrado, "Texto");
}

VESK_DB_SUITE(BuscaWebTest);

}  // namespace buscawebtest
