// The detail-tape parameters: the catalogue rows created on demand, the identity refresh,
// the copy of the application identity into nfp_e00, and their window.

#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/ProtocoloBotoes.h"
#include "common/shell/Layout.h"
#include "common/shell/frmMenu.h"
#include "fiscal/Fiscal.h"
#include "fiscal/ParametrosEcf.h"
#include "fiscal/frmParametrosECF.h"
#include "fiscal/tests/NfpFixture.h"
#include "platform/widgets/ListGrid.h"

#include <QApplication>
#include <QTest>

namespace nfptest {
namespace {

class ParametrosEcfTest : public NfpTest {
 protected:
  void TearDown() override {
    Formularios::LimpaRegistro();
    NfpTest::TearDown();
  }
  qint64 linhas(const QString& estacao) {
    return conta("select count(*) from parametros_ecf where par_estacao = ?", {estacao});
  }
  QVariant valor(const QString& codigo, const QString& estacao, const char* coluna = "par_descricao") {
    auto q = cnnBanco.Run(QStringLiteral("select %1 from parametros_ecf where par_tabela = 0 and par_posicao = ? and "
                                         "par_estacao = ?")
                              .arg(QString::fromLatin1(coluna)),
                          {codigo, estacao});
    return q.next() ? q.value(0) : QVariant(QStringLiteral("<sem linha>"));
  }
  // Types a value into "Conteúdo" of the grid's row whose code is given, and leaves the row.
  void edita(widgets::ListGrid* g, const QString& codigo, const QString& texto) {
    for (int r = 0; r < g->model()->rowCount(); ++r)
      if (g->model()->index(r, 1).data().toString() == codigo) {
        ASSERT_TRUE(g->model()->setData(g->model()->index(r, 3), texto));
        ASSERT_TRUE(g->GravaLinha());
        return;
      }
    FAIL() << "no row " << qPrintable(codigo);
  }
  frmParametrosECF* abre() {
    Fiscal::RegistraFormularios();
    return static_cast<frmParametrosECF*>(Formularios::Cria("frmParametrosECF"));
  }
};

TEST_P(ParametrosEcfTest, TheFirstOpeningCreatesTheCatalogueAndTheSecondKeepsTheEdits) {
  frmParametrosECF* w = abre();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(linhas("GERAL"), 13);
  EXPECT_EQ(linhas("EMU0000001"), 15);
  EXPECT_TRUE(valor("12", "GERAL").isNull());
  EXPECT_EQ(valor("26", "GERAL").toString(), "APL");
  EXPECT_EQ(valor("01", "EMU0000001").toString(), "EMU0000001");
  EXPECT_EQ(valor("10", "EMU0000001").toString(), "000001");
  EXPECT_EQ(valor("27", "EMU0000001", "par_coment").toString(),
            "Versão da biblioteca do fabricante do ECF geradora deste arquivo");
  EXPECT_EQ(w->grdParametros->model()->rowCount(), 13);
  EXPECT_EQ(w->grdParametrosECF->model()->rowCount(), 15);
  // Only "Conteúdo" takes edits.
  for (int c = 0; c < 5; ++c)
    EXPECT_EQ(bool(w->grdParametros->model()->flags(w->grdParametros->model()->index(0, c)) & Qt::ItemIsEditable), c == 3)
        << c;
  // The MECAF channel is open while the window is shown.
  EXPECT_EQ(emu->calls().first().function, "OpenCif");
  edita(w->grdParametros, "13", "12345678000195");
  edita(w->grdParametrosECF, "39", "/tmp/nfp");
  w->close();
  delete w;
  EXPECT_EQ(emu->calls().last().function, "CloseCif");
  EXPECT_EQ(conta("select count(*) from nfp_e00 where sh_cnpj = '12345678000195' and sh_ecf = 'EMU0000001'"), 1);

  w = abre();
  EXPECT_EQ(linhas("GERAL"), 13);
  EXPECT_EQ(linhas("EMU0000001"), 15);
  EXPECT_EQ(valor("13", "GERAL").toString(), "12345678000195");
  EXPECT_EQ(valor("39", "EMU0000001").toString(), "/tmp/nfp");
  delete w;

  // A second printer gets its own rows; the first printer's stay.
  ecf::FiscalState s = ecf::FiscalState::initial();
  s.fabrication = "EMU0000002";
  iniciaEmulador(s);
  w = abre();
  delete w;
  EXPECT_EQ(linhas("EMU0000002"), 15);
  EXPECT_EQ(linhas("EMU0000001"), 15);
  // sh_ecf keeps the printer of the first copy.
  EXPECT_EQ(conta("select count(*) from nfp_e00 where sh_ecf = 'EMU0000001'"), 1);
  EXPECT_EQ(conta("select count(*) from nfp_e00"), 1);
}

TEST_P(ParametrosEcfTest, ANonSupervisorChangesNothingAndThePrinterIsNotAddressed) {
  blnSupervisor = false;
  msgs().answer(ui::OK);
  EXPECT_EQ(abre(), nullptr);
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Essa opção só é permitida para supervisores!");
  EXPECT_EQ(msgs().shown[0].title, "Parâmetros");
  EXPECT_EQ(msgs().shown[0].style, ui::Exclamation);
  EXPECT_EQ(conta("select count(*) from parametros_ecf"), 0);
  EXPECT_EQ(conta("select count(*) from nfp_e00"), 0);
  EXPECT_TRUE(emu->calls().isEmpty());
}

TEST_P(ParametrosEcfTest, TheRefreshRewritesTheIdentityRows) {
  defineModelo("Afrac");
  ASSERT_TRUE(ParametrosEcf::CriaParamECF());
  cnnBanco.Execute("update parametros_ecf set par_descricao = 'X', par_coment = 'antiga' where par_posicao = '01'");
  cnnBanco.Execute("delete from parametros_ecf where par_posicao = '10'");
  frmParametrosECF* w = abre();  // the opening creates the missing row 10 again
  cnnBanco.Execute("delete from parametros_ecf where par_posicao = '10'");
  QTest::mouseClick(w->cmdAtualizarECF, Qt::LeftButton);
  EXPECT_EQ(valor("01", "EMU0000001").toString(), "EMU0000001");
  EXPECT_EQ(valor("01", "EMU0000001", "par_coment").toString(), "Número de fabricação do ECF");
  EXPECT_EQ(valor("10", "EMU0000001", "par_coment").toString(), "Nº de ordem seqüencial do ECF no estabelecimento usuário");
  EXPECT_EQ(w->grdParametrosECF->model()->rowCount(), 15);
  delete w;
  // The printer does not answer: the refresh says so and touches nothing.
  emu->faults().load("AFRAC_AbrirPorta x* result=5 code=0005 text=\"ERRO\"");
  msgs().answer(ui::OK);
  EXPECT_FALSE(ParametrosEcf::AtualizaParamECF());
}

TEST_P(ParametrosEcfTest, TheApplicationIdentityCopy) {
  defineModelo("Afrac");  // each reading opens and closes the port itself
  ASSERT_TRUE(ParametrosEcf::CriaParamECFGeral());
  ParametrosEcf::GravaAplicativoE00();  // code 13 empty: the row of the empty key
  ParametrosEcf::GravaAplicativoE00();
  EXPECT_EQ(conta("select count(*) from nfp_e00 where sh_cnpj = ''"), 1);
  parametro(0, "13", "GERAL", "111", "parametros_ecf");
  parametro(0, "17", "GERAL", "VESK", "parametros_ecf");
  ParametrosEcf::GravaAplicativoE00();
  ecf::FiscalState s = ecf::FiscalState::initial();
  s.fabrication = "EMU0000002";
  iniciaEmulador(s);
  parametro(0, "18", "GERAL", "2.0", "parametros_ecf");
  ParametrosEcf::GravaAplicativoE00();
  EXPECT_EQ(conta("select count(*) from nfp_e00"), 2);
  EXPECT_EQ(conta("select count(*) from nfp_e00 where sh_cnpj = '111' and sh_ecf = 'EMU0000001' and "
                  "sh_nome_aplicativo = 'VESK' and sh_versao_aplicativo = '2.0'"),
            1);
}

TEST_P(ParametrosEcfTest, ActivationMakesItTheActiveWindowAndHandsTheGeneralRowsToTheNavigation) {
  // The main bar with the record and navigation tools the activation sets.
  widgets::ToolBar desenho;
  Layout::FerramentasComuns(desenho);
  Layout::BandaMovBanco(desenho);
  Layout::BandasJanelasEmpresasAjuda(desenho);
  desenho.Save(Menu::ArquivoBotoes());
  Menu::Barra().Load(Menu::ArquivoBotoes());
  frmParametrosECF* w = abre();
  ASSERT_NE(w, nullptr);
  objFormAtivo = nullptr;
  ProtocoloBotoes::strMascaraNavegacao.clear();
  w->show();
  w->activateWindow();
  QApplication::setActiveWindow(w);
  QApplication::processEvents();
  EXPECT_EQ(objFormAtivo, w);
  // 13 rows standing on the first: back moves disabled, forward moves enabled.
  EXPECT_EQ(ProtocoloBotoes::strMascaraNavegacao, "NNSS");
  w->close();
  delete w;
}

VESK_DB_SUITE(ParametrosEcfTest);

}  // namespace
}  // namespace nfptest
