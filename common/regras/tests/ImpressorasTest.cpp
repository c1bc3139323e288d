// The printer of each document kind, stored per station and asked for once.

#include "common/regras/Impressoras.h"
#include "common/regras/tests/Apoio.h"

#include "platform/print/RawPrinter.h"
#include "tests/support/kit/Session.h"
#include "tests/support/main/ScriptedModals.h"

#include <QInputDialog>

using FuncoesDiv::ImpressoraTexto;

namespace {

class EscolhaRoteirizada : public EscolhaImpressora {
 public:
  QString escolhe() override {
    ++perguntas;
    return respostas.isEmpty() ? QString() : respostas.takeFirst();
  }
  QStringList respostas;
  int perguntas = 0;
};

class ImpressorasTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    anterior = setEscolhaImpressora(escolha);
  }
  void TearDown() override {
    setEscolhaImpressora(anterior);
    testkit::SessionTest::TearDown();
  }

  struct Linha {
    QString descricao, coment, obs, modulo;
    int seq = -1;
  };
  Linha linha(const QString& posicao, const QString& estacao) {
    db::Recordset rs;
    rs.Open("select * from parametros where par_tabela = 2 and par_posicao = ? and par_estacao = ?", cnnBanco,
            db::Mode::Static, {posicao, estacao});
    if (rs.Eof()) return {"<nenhuma>", {}, {}, {}, -1};
    return {rs.value("par_descricao").toString(), rs.value("par_coment").toString(), rs.value("par_obs").toString(),
            rs.value("par_modulo").toString(), rs.value("par_seq").toInt()};
  }

  std::shared_ptr<EscolhaRoteirizada> escolha = std::make_shared<EscolhaRoteirizada>();
  std::shared_ptr<EscolhaImpressora> anterior;
};

TEST_P(ImpressorasTest, TheChoiceIsStoredPerStationAndKind) {
  escolha->respostas = {"Epson LX", "Balcao 2", "Cupom"};
  EXPECT_EQ(ImpressoraTexto(10, "ESTACAO1"), "Epson LX");
  EXPECT_EQ(ImpressoraTexto(10, "ESTACAO2"), "Balcao 2");
  EXPECT_EQ(ImpressoraTexto(1, "ESTACAO1"), "Cupom");
  EXPECT_EQ(strImpressoraEscolhida, "Cupom");

  const Linha dez = linha("110", "ESTACAO1");
  EXPECT_EQ(dez.descricao, "Epson LX");
  EXPECT_EQ(dez.coment, QStringLiteral("Impressora para Impressão de Comprovante Cancelamento (Impressão texto)"));
  EXPECT_EQ(dez.obs, dez.coment);
  EXPECT_EQ(dez.modulo, "IMPRESSORA");
  EXPECT_EQ(dez.seq, 10);
  EXPECT_EQ(linha("110", "ESTACAO2").descricao, "Balcao 2");
  EXPECT_EQ(linha("11", "ESTACAO1").descricao, "Cupom");
  EXPECT_EQ(linha("11", "ESTACAO1").coment,
            QStringLiteral("Impressora para impressão das Notas Fiscais (Impressão Texto)"));

  // Stored names come back without asking, installed or not.
  EXPECT_EQ(ImpressoraTexto(10, "ESTACAO1"), "Epson LX");
  EXPECT_EQ(ImpressoraTexto(10, "ESTACAO2"), "Balcao 2");
  EXPECT_EQ(escolha->perguntas, 3);
}

TEST_P(ImpressorasTest, ACancelledChoiceStoresNothingChosenAndAsksAgainNextTime) {
  EXPECT_EQ(ImpressoraTexto(8, "ESTACAO1"), "");
  EXPECT_EQ(linha("18", "ESTACAO1").descricao, "");
  EXPECT_EQ(linha("18", "ESTACAO1").seq, 8);
  escolha->respostas = {" Typed  Name "};
  EXPECT_EQ(ImpressoraTexto(8, "ESTACAO1"), " Typed  Name ") << "a typed name is taken unchanged";
  EXPECT_EQ(escolha->perguntas, 2);
  EXPECT_EQ(ImpressoraTexto(8, "ESTACAO1"), " Typed  Name ");
  EXPECT_EQ(escolha->perguntas, 2);
}

TEST_P(ImpressorasTest, AKindOutsideTheListStoresNoDescription) {
  escolha->respostas = {"X"};
  EXPECT_EQ(ImpressoraTexto(12, "ESTACAO1"), "X");
  EXPECT_EQ(linha("112", "ESTACAO1").obs, "");
}

TEST_P(ImpressorasTest, TheDefaultChoiceOffersTheInstalledPrintersAndTakesWhatTheUserTyped) {
  setEscolhaImpressora(nullptr);
  print::addFilePrinter("Arquivo de teste", root->file("saida.prn"));
  QStringList oferecidas;
  testkit::modals().script("frmImpressoras", [&](QWidget& w) {
    auto& dlg = static_cast<QInputDialog&>(w);
    oferecidas = dlg.comboBoxItems();
    EXPECT_TRUE(dlg.isComboBoxEditable());
    dlg.setTextValue("Digitada");
    dlg.accept();
  });
  testkit::modals().script("frmImpressoras", [](QWidget& w) { static_cast<QInputDialog&>(w).reject(); });
  EXPECT_EQ(ImpressoraTexto(2, "ESTACAO1"), "Digitada");
  EXPECT_TRUE(oferecidas.contains("Arquivo de teste"));
  EXPECT_EQ(ImpressoraTexto(5, "ESTACAO1"), "");
  print::removeFilePrinter("Arquivo de teste");
}

VESK_DB_SUITE(ImpressorasTest);

}  // namespace
