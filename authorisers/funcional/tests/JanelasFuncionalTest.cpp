// The Funcional windows: the answer window's rows and totals, the confirmation window's
// hand-back, and the card query window against the simulator with its customer registration.

#include "authorisers/AlvoFuncional.h"
#include "authorisers/funcional/Funcional.h"
#include "authorisers/funcional/JanelasFuncional.h"
#include "authorisers/tests/SimuladorFixture.h"
#include "common/Sessao.h"
#include "customers/CaixaMascara.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Clock.h"
#include "platform/widgets/CaixaData.h"
#include "tests/support/kit/CasosParalelos.h"
#include "tests/support/kit/RelogioPasso.h"
#include "tests/support/kit/Session.h"
#include "tests/support/kit/SimuladorAutorizador.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using vb::Currency;

class VendaJanelasFn : public QWidget, public AlvoFuncional {
 public:
  void RecebeCartao(const RetornoCartao& r) override { cartoes.push_back(r); }
  void RecebeReceita(const ReceitaFuncional& r) override { receitas.push_back(r); }
  void PreAutorizada(bool confirmada, bool descarta) override { preAutorizadas.push_back({confirmada, descarta}); }
  void RecebeAutorizacao(double n, const QString& chapa) override { autorizacoes.push_back({n, chapa}); }
  const xarray::XArray& ItensFuncional() const override { return itens; }
  QString CartaoFuncional() const override { return "6370001234567890"; }
  xarray::XArray itens;
  std::vector<RetornoCartao> cartoes;
  std::vector<ReceitaFuncional> receitas;
  std::vector<std::pair<bool, bool>> preAutorizadas;  // (confirmada, descarta)
  std::vector<std::pair<double, QString>> autorizacoes;
};

funcional::ItemRetorno itemFn(const QString& codigo, const QString& pmc, const QString& aut, const QString& qtd,
                              const QString& status, const QString& vista = "0") {
  funcional::ItemRetorno i;
  i.codigo = codigo;
  i.descricao = "PRODUTO " + codigo;
  i.precoMaximo = pmc;
  i.precoAutorizado = aut;
  i.quantidade = qtd;
  i.status = status;
  i.valorDinheiro = vista;
  return i;
}

TEST(TotaisFuncionalTest, TabelaDeTotais) {
  const QDateTime agora(QDate(2026, 1, 15), QTime(10, 30, 0));
  struct Caso {
    const char* nome;
    QList<funcional::ItemRetorno> itens;
    const char *bruto, *desconto, *pagar, *vista, *cartao;
  };
  const Caso casos[] = {
      {"todos negados: brutos e descontos contam, cartão zero",
       {itemFn("1", "1000", "800", "2", "Negado"), itemFn("2", "500", "500", "1", "Negado")},
       "25,00", "4,00", "21,00", "0", "0"},
      {"sem dinheiro: o cartão é a soma dos não negados",
       {itemFn("1", "1000", "750", "2", "Autorizado"), itemFn("2", "500", "400", "1", "Negado")},
       "25,00", "6,00", "19,00", "0", "15,00"},
      {"dinheiro de 1050 centavos baixa o cartão",
       {itemFn("1", "1000", "750", "2", "Autorizado", "1050"), itemFn("2", "399", "333", "3", "Pré-Aprov.", "1050")},
       "31,97", "6,98", "24,99", "10,50", "14,49"},
      {"linha sem código não conta", {itemFn("", "1000", "1000", "1", "Autorizado")}, "0", "0", "0", "0", "0"},
  };
  for (const Caso& c : casos) {
    const funcional::TotaisFuncional t = funcional::CalculaTotais(c.itens, agora);
    EXPECT_EQ(t.bruto, Currency::parse(c.bruto)) << c.nome;
    EXPECT_EQ(t.desconto, Currency::parse(c.desconto)) << c.nome;
    EXPECT_EQ(t.totalPagar, Currency::parse(c.pagar)) << c.nome;
    EXPECT_EQ(t.vista, Currency::parse(c.vista)) << c.nome;
    EXPECT_EQ(t.cartao, Currency::parse(c.cartao)) << c.nome;
    EXPECT_EQ(t.data, agora.date());
  }
}

class JanelaRetornoFnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    funcional::estado() = {};
    testkit::messages().reset();
  }
  void TearDown() override { funcional::estado() = {}; }
  testkit::InstallRoot root;
  VendaJanelasFn venda;
};

TEST_F(JanelaRetornoFnTest, LinhasCoresETotais) {
  funcional::estado().varItensFuncional = {itemFn("78911", "1000", "750", "2", "Autorizado", "1050"),
                                           itemFn("78922", "800", "701", "1", "Negado", "1050")};
  FrmFuncionalRetorno w(&venda);
  w.lblLayout->setText("7.2");
  w.show();
  EXPECT_EQ(w.lblCod[0]->text(), "78911");
  EXPECT_EQ(w.lblVista[0]->text(), "10,00");
  EXPECT_EQ(w.lblDesconto[0]->text(), "7,50");
  EXPECT_EQ(w.lblPreco[0]->text(), "25%");
  EXPECT_EQ(w.lblPreco[1]->text(), "12,3%");
  EXPECT_EQ(w.lblQtde[0]->text(), "2,00");
  EXPECT_TRUE(w.lblStatus[1]->styleSheet().contains("255, 0, 0"));
  EXPECT_TRUE(w.lblStatus[0]->styleSheet().contains("0, 0, 192"));
  EXPECT_TRUE(w.lblCod[2]->text().isEmpty());
  EXPECT_TRUE(w.lblValorVista->isVisible());
  EXPECT_EQ(w.lblValorVista->text(), "10,50");
  EXPECT_EQ(w.lblValorTotal->text(), "4,50");
  EXPECT_EQ(funcional::estado().varTotaisFuncional.bruto, Currency::parse("28,00"));
  // "7.2": changing sends nothing to the authoriser and reopens the pre-authorisation
  w.cmdAlterar_Click();
  EXPECT_EQ(venda.preAutorizadas, (std::vector<std::pair<bool, bool>>{{false, false}}));
  EXPECT_TRUE(funcional::strSequenciaAutorizador.isEmpty() || !QFile::exists(funcional::estado().strArquivoSeqFuncional));
}

TEST_F(JanelaRetornoFnTest, ConfirmacaoDevolveOsNumerosSemZeros) {
  funcional::estado().autorizacaoConfirmada = "90001";
  funcional::estado().sequencialConfirmado = "77";
  funcional::estado().varTotaisFuncional.bruto = Currency::parse("28");
  FrmFuncionalConfirma w(&venda, "000000090001", "000000000077");
  EXPECT_EQ(w.lblNumero->text(), "000000090001");
  EXPECT_EQ(w.lblCartao->text(), "6370001234567890");
  EXPECT_EQ(w.lblValorTotal->text(), "28,00");
  w.cmdConfirma_Click();
  ASSERT_EQ(venda.autorizacoes.size(), 1u);
  EXPECT_EQ(venda.autorizacoes[0].first, 90001.0);
  EXPECT_EQ(venda.autorizacoes[0].second, "77");
}

class ConsultaFuncionalTest : public authtest::SimuladorTest {
 protected:
  ConsultaFuncionalTest() : SimuladorTest("funcional") {}
  void SetUp() override {
    SimuladorTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    Parametros({{"118", sim->pedidos()},
                {"119", sim->respostas()},
                {"120", QDir(root->programFolder()).filePath("AUTORIZADOR.SEQ")}});
    funcional::estado() = {};
  }
  void TearDown() override {
    funcional::estado() = {};
    SimuladorTest::TearDown();
  }
  std::unique_ptr<FrmFuncionalConsulta> abre() {
    auto w = std::make_unique<FrmFuncionalConsulta>();
    w->Prepara(&venda);
    w->show();
    return w;
  }
  void consulta(FrmFuncionalConsulta& w, const QString& cartao) {
    w.tdbCartao->setText(cartao);
    w.tdbCartao->setFocus();
    QTest::keyClick(w.tdbCartao, Qt::Key_Return);
  }
  VendaJanelasFn venda;
};

TEST_P(ConsultaFuncionalTest, ConsultaEPortadorNovo) {
  sim->responde("107", {"001-000 = {seq}", "009-000 = 00", "100-000 = Maria Funcional ", "308-000 = dependente", "999-999 = "});
  auto w = abre();
  EXPECT_FALSE(w->tdbDataReceita->isEnabled());
  EXPECT_EQ(w->tdbCodConselho->text(), "0000000000");
  consulta(*w, "6370001234567890");
  EXPECT_EQ(w->tdbNome->text(), "Maria Funcional ");
  EXPECT_EQ(w->tdbObs->text(), "dependente");
  ASSERT_TRUE(sim->aguardaPedidos(1));
  EXPECT_EQ(sim->pedidosRecebidos()[0].linhas,
            (QStringList{"000-000 = CRT", "001-000 = 00000001", "011-000 = 107", "098-000 = 6370001234567890", "999-999 = "}));
  ASSERT_TRUE(w->cmdGravar_Click());
  db::Recordset rs;
  rs.Open("select cf_nome, cf_observacao, cf_status, cf_cep, cf_uf, con_cartao from clifor where cf_docto = ?", cnnBanco,
          db::Mode::Static, {"000.000.000-01"});
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.value(0).toString(), "MARIA FUNCIONAL");
  EXPECT_EQ(rs.value(1).toString(), "DEPENDENTE");
  EXPECT_EQ(rs.value(2).toInt(), 4);
  EXPECT_EQ(rs.value(3).toLongLong(), 11111111);
  EXPECT_EQ(rs.value(4).toString(), "SP");
  EXPECT_EQ(rs.value(5).toString(), "6370001234567890");
  // the untouched "2-Sem Receita"
  ASSERT_EQ(venda.receitas.size(), 1u);
  EXPECT_EQ(venda.receitas[0].wReceita, "2");
  EXPECT_EQ(venda.receitas[0].wConselho, "0");
  EXPECT_EQ(venda.receitas[0].wCodConselho, "0000000000");
  EXPECT_EQ(venda.receitas[0].wUfConselho, "00");
  EXPECT_EQ(venda.receitas[0].wDataReceita, "15012026");
  ASSERT_EQ(venda.cartoes.size(), 1u);
  EXPECT_EQ(venda.cartoes[0].wNumDocto, "000.000.000-01");
  EXPECT_EQ(venda.cartoes[0].wNumChapa, QString(""));
}

TEST_P(ConsultaFuncionalTest, ClienteExistenteGuardaODocumento) {
  cnnBanco.Execute("insert into clifor (cf_docto, cf_nome, con_cartao, cf_cidade) values ('123.456.789-09', 'VELHO', '999', 'RIO')");
  auto w = abre();
  w->tdbCartao->setText("999");
  w->tdbNome->setText("novo nome");
  w->cmbReceita->setCurrentIndex(0);
  EXPECT_TRUE(w->tdbDataReceita->isEnabled());
  w->tdbDataReceita->setData(QDate(2026, 1, 2));
  ASSERT_TRUE(w->cmdGravar_Click());
  db::Recordset rs;
  rs.Open("select cf_nome, cf_observacao, cf_cidade from clifor where cf_docto = ?", cnnBanco, db::Mode::Static,
          {"123.456.789-09"});
  EXPECT_EQ(rs.value(0).toString(), "NOVO NOME");
  EXPECT_TRUE(rs.value(1).isNull());
  EXPECT_EQ(rs.value(2).toString(), "RIO");
  EXPECT_EQ(venda.cartoes.at(0).wNumDocto, "123.456.789-09");
  EXPECT_EQ(venda.receitas.at(0).wUfConselho, "SP");
  EXPECT_EQ(venda.receitas.at(0).wDataReceita, "02012026");
}

TEST_P(ConsultaFuncionalTest, SemConsultaNaoGrava) {
  auto w = abre();
  w->tdbCartao->setText("555");
  msgs().answer(ui::OK);
  EXPECT_FALSE(w->cmdGravar_Click());
  EXPECT_EQ(msgs().shown.size(), 1);
  db::Recordset rs;
  rs.Open("select count(*) from clifor where con_cartao = ?", cnnBanco, db::Mode::Static, {"555"});
  EXPECT_EQ(rs.value(0).toInt(), 0);
  EXPECT_TRUE(venda.cartoes.empty());
}

// The card query through its window, the reply written as clients write it: each whole form
// shows the holder; one that cannot be read whole, or comes after the 40 s, is told and shows
// nothing, its file left for the support.
// Each case of the table below runs in a process of its own, side by side with the others.
class ConsultaFuncionalTestRespostaComoOClienteEscreve : public testkit::CasoParalelo<ConsultaFuncionalTest> {};
TEST_P(ConsultaFuncionalTestRespostaComoOClienteEscreve, Caso) {
  struct Caso {
    const char* escrita;
    const char* modo;
    QString mensagem;  // empty: the holder shown
  };
  const Caso casos[] = {
      {"crlf", "imediato", {}},     {"lf", "imediato", {}},         {"sem_fim", "imediato", {}},
      {"duas_vezes", "imediato", {}}, {"lixo", "imediato", {}},     {"truncado", "imediato", {}},
      // an empty file never becomes a whole reply: at the end of the wait it is told incomplete
      {"vazio", "imediato", "O arquivo de resposta (%1) ficou incompleto.  Operação cancelada."},
      {"crlf", "atraso", "Não houve nenhum arquivo de Resposta.  Operação cancelada."},
  };
  int n = 0;
  const Caso& c = casos[size_t(testkit::caseOf(GetParam()))];
  {
    SCOPED_TRACE(std::string(c.escrita) + "/" + c.modo);
    const QString seq = QString("%1").arg(++n, 8, 10, QChar('0'));
    sim->responde("107", {"001-000 = {seq}", "009-000 = 00", "100-000 = Maria Funcional", "999-999 = "}, c.modo, 120);
    sim->escreve("107", c.escrita);
    msgs().reset();
    if (!c.mensagem.isEmpty()) msgs().answer(ui::OK);
    auto w = abre();
    consulta(*w, "6370001234567890");
    if (c.mensagem.isEmpty()) {
      EXPECT_EQ(w->tdbNome->text(), "Maria Funcional");
      EXPECT_TRUE(msgs().shown.isEmpty());
    } else {
      EXPECT_TRUE(w->tdbNome->text().isEmpty());
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_EQ(msgs().shown[0].text, c.mensagem.contains("%1") ? c.mensagem.arg(seq) : c.mensagem);
      if (QString(c.modo) == "imediato") { EXPECT_TRUE(QFile::exists(QDir(sim->respostas()).filePath(seq + ".rsp"))); }
    }
  }
}
VESK_DB_CASES(ConsultaFuncionalTestRespostaComoOClienteEscreve, 8);
TEST(ConsultaFuncionalTestRespostaComoOClienteEscreveJuntos, CadaCasoNoSeuProcesso) {
  testkit::CorreCasosParalelos("Casos/ConsultaFuncionalTestRespostaComoOClienteEscreve.Caso", 8);
}

VESK_DB_SUITE(ConsultaFuncionalTest);

}  // namespace
