// The counter sale's loads: an order slip (kinds of line, skipped codes, totaliser, customer
// code, regime, no rule, sequences, manual invoice, a second load), a service order (statuses,
// parts, tax base on the stored subtotal, services by price or labour) with its price lookups,
// and consigned goods (table against consigned price, marks, a line that cannot be valued).

#include "sales/counter/frmvenVendas.h"
#include "sales/counter/tests/VendaGravacaoFixture.h"
#include "sales/counter/tests/VendaTelaFixture.h"

#include "common/Sessao.h"
#include "sales/posting/Encerramento.h"
#include "sales/posting/tests/Estacoes.h"
#include "sales/posting/tests/VendaDeLinhas.h"
#include "customers/ZeltoBrumo.h"
#include "platform/db/Recordset.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "tests/support/rede/IdasEscala.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

namespace vendastelatest {

class VendaCarga : public VendaTela {
 protected:
  void SetUp() override {
    VendaTela::SetUp();
    if (IsSkipped() || HasFailure()) return;
    parametro(3, "12", "5");
    exec("update empresa set emp_uf = 'PE' where emp_codigo = 1");
    exec("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado, col_valor_hora) "
         "values (1, 8, 'BETO', 'V', 'N', 40)");
    exec("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado, col_valor_hora) "
         "values (1, 9, 'CAIO', 'V', 'N', 20)");
    exec("insert into clifor (cf_docto, cf_nome, cf_uf, cf_ufent, cf_codigo, cf_enquadra) "
         "values ('111.444.777-35', 'JOAO', 'PE', 'PE', '00012', 0)");
    exec("insert into clifor (cf_docto, cf_nome, cf_uf, cf_ufent, cf_codigo, cf_enquadra) "
         "values ('222.333.444-05', 'ANA', 'SP', 'SP', '00013', 1)");
    exec("insert into clifor (cf_docto, cf_nome, cf_codigo) values ('999.999.999-99', 'CONSUMIDOR', '00099')");
    produto("P2", "SEM DETALHE", "P", "un", 0, "0", "0", 0);
    exec("delete from produtos_detalhe where prod_codigo = 'P2'");
    imposto("P1", "PE", 18, 10, "00", 12, 0, "20", 5);
    imposto("P1", "SP", 7, 0, "00", 4, 0, "20", 0);
  }
  void imposto(const char* prod, const char* uf, double icms, double red, const char* st, double icms2, double red2,
               const char* st2, double iss) {
    cnnBanco.Execute("insert into impostos (emp_codigo, est_codigo, prod_codigo, imp_uf, imp_icms, imp_redicms, imp_sittrib, "
                     "imp_icms_2, imp_redicms_2, imp_sittrib2, imp_aipi, imp_vipi, imp_iss, imp_clasfiscal) "
                     "values (1, 1, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, '3004')",
                     {prod, uf, icms, red, st, icms2, red2, st2, iss});
  }
  void comanda(int numero, int seq, const char* prod, double unit, double qtde, double total, const QVariant& vend = 7,
               const char* status = "A") {
    cnnBanco.Execute("insert into comanda (emp_codigo, est_codigo, com_numero, com_seq, com_status, com_nome, vend_codigo, "
                     "tab_codigo, prod_codigo, com_unit, com_qtde, com_total) values (1, 1, ?, ?, ?, 'MESA 4', ?, 1, ?, ?, ?, ?)",
                     {numero, seq, status, vend, prod, unit, qtde, total});
  }
  frmvenVendas* abreVenda(const char* modo = "C") {
    auto* w = abre();
    w->Cupom_NF = modo;
    w->Form_Activate();
    return w;
  }
  void carregaComanda(frmvenVendas* w, const QString& numero) {
    w->tdbComanda->setTexto(numero);
    w->cmdCarComanda->click();
  }
  static QString cel(widgets::ArrayGrid* g, int linha, int coluna) {
    return g->model()->index(linha - 1, coluna).data().toString();
  }
  static QString texto(const xarray::XArray& a, int l, int c) { return a(l, c).toString(); }
};

// ---- Order slip

TEST_P(VendaCarga, ComandaMontaItensEServicosComImpostoPesoEcfDoCliente) {
  comanda(12, 3, "P1", 2.5, 2, 5);
  comanda(12, 3, "ZZ", 1, 1, 1);      // no such product: skipped
  comanda(12, 3, "S1", 100, 1, 100);
  comanda(12, 3, "P2", 3, 1, 3, QVariant());
  auto* w = abreVenda();
  carregaComanda(w, "12");
  ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  EXPECT_EQ(w->tdbComanda->valor(), "00012");
  EXPECT_FALSE(w->tdbComanda->isEnabled());
  EXPECT_EQ(w->lblNomeComanda->text(), "MESA 4");
  EXPECT_EQ(lngComandaCarregada, 3);
  EXPECT_EQ(w->ucsCliFor->Docto(), "111.444.777-35");
  EXPECT_EQ(w->cmbVendedor->currentData().toInt(), 7);
  EXPECT_EQ(w->tdbDataPed->data(), QDate(2026, 3, 10));
  EXPECT_EQ(w->tdbNumPed->valor(), "1");
  ASSERT_EQ(w->xaVendaItens.UpperBound(1), 2);
  ASSERT_EQ(w->xaVendaServicos.UpperBound(1), 1);
  auto* g = w->grdItens;
  // P1: customer's state PE, regime 0; weights by quantity, the product's own totaliser.
  EXPECT_EQ(cel(g, 1, 0), " 1");
  EXPECT_EQ(cel(g, 1, 1), "P1");
  EXPECT_EQ(cel(g, 1, 2), "DIPIRONA 500MG");
  EXPECT_EQ(cel(g, 1, 3), "2,50");
  EXPECT_EQ(cel(g, 1, 4), "2,000");
  EXPECT_EQ(cel(g, 1, 5), "0,400");
  EXPECT_EQ(cel(g, 1, 6), "5,00");
  EXPECT_EQ(cel(g, 1, 8), "5,00");
  EXPECT_EQ(cel(g, 1, 9), "4,50");
  EXPECT_EQ(cel(g, 1, 10), "18,00");
  EXPECT_EQ(cel(g, 1, 11), "0,81");
  EXPECT_EQ(cel(g, 1, 16), "0,500");
  EXPECT_EQ(cel(g, 1, 17), "cx");
  EXPECT_EQ(cel(g, 1, 19), "10,00");
  EXPECT_EQ(cel(g, 1, 20), "3004");
  EXPECT_EQ(cel(g, 1, 21), "00");
  EXPECT_EQ(cel(g, 1, 22), "F1");
  EXPECT_EQ(cel(g, 1, 23), "7");
  // P2: no detail row and no tax rule; numbered without a gap.
  EXPECT_EQ(cel(g, 2, 0), " 2");
  EXPECT_EQ(cel(g, 2, 5), "0,000");
  EXPECT_EQ(cel(g, 2, 17), "");
  EXPECT_EQ(cel(g, 2, 22), "");
  EXPECT_EQ(cel(g, 2, 10), "0,00");
  EXPECT_EQ(cel(g, 2, 20), "");
  EXPECT_EQ(cel(g, 2, 23), "");
  // The service keeps the slip's total and its salesperson.
  EXPECT_EQ(cel(w->grdServicos, 1, 0), " 1");
  EXPECT_EQ(cel(w->grdServicos, 1, 5), "100,00");
  EXPECT_EQ(cel(w->grdServicos, 1, 8), "0,00");
  EXPECT_EQ(cel(w->grdServicos, 1, 12), "7");
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("108"));
}

// A slip's lines loaded at the counter are valued each by its product's rule, whatever the
// entry line's box shows: boxes by quantity, a weighed product by the net weight its pieces give
// (2 x 0,755 kg at 7,90 the kilo is 11,92); the order's discount later keeps each rule.
// A slip loaded takes as many round trips whatever its lines: each line's product, detail,
// tax rule and commission read ahead together; counted with 20 and 200 lines.
TEST_P(VendaCarga, AComandaLoadedTakesTheSameRoundTripsWhateverItsLines) {
  auto* w = abreVenda();
  int seq = 0;
  testkit::ConfereEscalaNosMotores(
      "comanda carregada no balcão", cnnBanco,
      [&](int n) {
        ++seq;
        cnnBanco.BeginTrans();
        exec("update comanda set com_status = 'F'");
        for (int i = 1; i <= n; ++i) i % 2 ? comanda(12, seq, "P1", 2.5, 2, 5) : comanda(12, seq, "S1", 100, 1, 100);
        cnnBanco.CommitTrans();
      },
      [&](int n) {
        carregaComanda(w, "12");
        ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
        ASSERT_EQ(w->xaVendaItens.UpperBound(1), n / 2);
        ASSERT_EQ(w->xaVendaServicos.UpperBound(1), n / 2);
        EXPECT_EQ(cel(w->grdItens, n / 2, 9), "4,50");
        EXPECT_EQ(w->tdbSubtotal->valorOuZero(), Currency(105 * n / 2));
      });
}

TEST_P(VendaCarga, ComandaCarregadaValeCadaLinhaPelaRegraDoSeuProduto) {
  produto("PESADO", "QUEIJO MINAS FRESCAL", "P", "pc", 1, "0,755", "0,755", 100);
  preco("PESADO", "7,90", "0");
  exec("delete from parametros where par_tabela = 6 and par_posicao = '84'");
  parametro(6, "84", "20");
  comanda(12, 3, "P1", 2.5, 2, 5);
  comanda(12, 3, "PESADO", 7.9, 2, 15.8);
  auto* w = abreVenda();
  w->tabDados->setCurrentIndex(1);
  w->tdbCodigo->setText("P1");
  ASSERT_TRUE(w->leprodutos());
  carregaComanda(w, "12");
  ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  ASSERT_EQ(w->xaVendaItens.UpperBound(1), 2);
  auto* g = w->grdItens;
  EXPECT_EQ(cel(g, 1, 6), "5,00");
  EXPECT_EQ(cel(g, 2, 5), "1,510");
  EXPECT_EQ(cel(g, 2, 6), "11,92");
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("16,92"));
  // A weighed product standing in the entry line while the order takes 5 % off: 0,25 off the
  // boxes, 0,596 is 0,60 off the weighed line.
  w->tdbCodigo->setText("PESADO");
  ASSERT_TRUE(w->leprodutos());
  ASSERT_TRUE(w->chkPeso->isChecked());
  w->tdbDescontogeral->setDinheiro(C("-5"));
  w->cmdCalcula_Click();
  EXPECT_EQ(cel(g, 1, 8), "4,75");
  EXPECT_EQ(cel(g, 2, 8), "11,32");
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("16,07"));
}

struct CasoComanda {
  const char* nome;
  const char* numero;       // typed
  const char* totalizador;  // 6/"85"
  int linhaPE;              // the slip's line is P1 for the customer of this code...
  QString mensagem;         // the one message expected, if any
  QString docto;            // the selector's document afterwards
  QString aliquota;         // P1's ICMS rate
  QString ecf;
  QString numeroMostrado;
};

TEST_P(VendaCarga, ComandaPorCodigoDeClienteRegimeETotalizador) {
  const QList<CasoComanda> casos = {
      {"regime 1 usa o segundo ICMS; T01 em todas", "13", "T01", 0, "", "222.333.444-05", "4,00", "T01", "00013"},
      {"cliente não cadastrado: aviso, estado da empresa", "55", "T99", 0, "Você deve entrar com os dados do cliente!", "",
       "18,00", "F1", "00055"},
      {"consumidor anônimo: sem aviso, estado da empresa", "99", "T99", 0, "", "", "18,00", "F1", "00099"},
      {"número mais largo que os dígitos", "123456", "T99", 0, "Você deve entrar com os dados do cliente!", "", "18,00",
       "F1", "123456"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    cnnBanco.Execute("update parametros set par_descricao = ? where par_tabela = 6 and par_posicao = '85'", {c.totalizador});
    comanda(QString(c.numero).toInt(), 1, "P1", 10, 1, 10);
    auto* w = abreVenda();
    if (!c.mensagem.isEmpty()) msgs().answer(1);
    carregaComanda(w, c.numero);
    if (c.mensagem.isEmpty()) {
      EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    } else {
      ASSERT_EQ(msgs().shown.size(), 1);
      EXPECT_EQ(msgs().shown[0].text, c.mensagem);
      EXPECT_EQ(msgs().shown[0].title, "Comanda");
      EXPECT_EQ(msgs().shown[0].style, 64);
    }
    EXPECT_EQ(w->tdbComanda->valor(), c.numeroMostrado);
    EXPECT_EQ(w->ucsCliFor->Docto(), c.docto);
    ASSERT_EQ(w->xaVendaItens.UpperBound(1), 1);
    EXPECT_EQ(cel(w->grdItens, 1, 10), c.aliquota);
    EXPECT_EQ(cel(w->grdItens, 1, 22), c.ecf);
    msgs().reset();
  }
}

TEST_P(VendaCarga, ComandaSoASequenciaLembradaUmaSegundaCargaESemLinhas) {
  comanda(12, 2, "P1", 1, 1, 1);
  comanda(12, 2, "S1", 5, 1, 5);
  comanda(12, 4, "P1", 9, 9, 81);  // a later use of the number, still open
  comanda(12, 1, "P1", 7, 7, 49, 7, "F");
  comanda(20, 6, "S1", 50, 1, 50);
  auto* w = abreVenda();
  carregaComanda(w, "12");
  EXPECT_EQ(lngComandaCarregada, 2);
  EXPECT_EQ(w->xaVendaItens.UpperBound(1), 1);
  EXPECT_EQ(w->xaVendaServicos.UpperBound(1), 1);
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("6"));
  // A second slip replaces the first (its code is no customer's).
  w->tdbComanda->setEnabled(true);
  msgs().answer(1);
  carregaComanda(w, "20");
  msgs().reset();
  EXPECT_EQ(lngComandaCarregada, 6);
  EXPECT_EQ(w->xaVendaItens.UpperBound(1), 0);
  EXPECT_EQ(w->xaVendaServicos.UpperBound(1), 1);
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("50"));
  // No open line: the message, nothing else changes.
  msgs().answer(1);
  w->tdbComanda->setEnabled(true);
  carregaComanda(w, "77");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Comanda não encontrada!");
  EXPECT_EQ(w->xaVendaServicos.UpperBound(1), 1);
  EXPECT_EQ(lngComandaCarregada, 6);
}

TEST_P(VendaCarga, ComandaNaNotaManualPropoeONumeroEUmErroNaoPerdeOsTotais) {
  parametro(6, "32", "2");
  parametro(6, "421", "1500");
  comanda(12, 1, "P1", 2, 1, 2);
  comanda(12, 1, "S1", 3, 1, 3);
  auto* w = abreVenda("P");
  carregaComanda(w, "12");
  EXPECT_EQ(w->tdbSerieNF->text(), "2");
  EXPECT_EQ(w->tdbNF->valor(), "1501");
  // A slip line without a unit price: logged and told; the line leaves, the totals follow.
  exec("update comanda set com_unit = null where prod_codigo = 'S1'");
  w->tdbComanda->setEnabled(true);
  msgs().answer(1);
  carregaComanda(w, "12");
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível carregar a comanda!")) << msgs().shown[0].text.toStdString();
  EXPECT_EQ(msgs().shown[0].title, "Comanda");
  EXPECT_EQ(w->xaVendaItens.UpperBound(1), 1);
  EXPECT_EQ(w->xaVendaServicos.UpperBound(1), 0);
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("2"));
}

// ---- Service order and the price lookups

class VendaCargaOS : public VendaCarga {
 protected:
  void SetUp() override {
    VendaCarga::SetUp();
    if (IsSkipped() || HasFailure()) return;
    produto("S2", "MAO DE OBRA", "S", "h", 0, "0", "0", 0);
    produto("S3", "LIMPEZA", "S", "un", 0, "0", "0", 0);
    exec("update precos set pre_valor = 35 where prod_codigo = 'S1'");
    os(7, "", "A", "111.444.777-35");
    os(8, "", "C", "111.444.777-35");
    os(9, "", "E", "111.444.777-35");
    os(10, "", "", "999.999.999-99");
    parte(7, 1, "P1", 2, 200);
    parte(7, 2, "XX", 1, 10);
    parte(7, 3, "p2", 1, 50);
    apontamento(7, "S1", 1, 8, 600);  // priced in the table: 35,00 whatever its hours
    apontamento(7, "S2", 1, 8, 90);
    apontamento(7, "S2", 1, 9, 30);
    apontamento(7, "S2", 2, 77, 60);  // a worker not in the register counts nothing
    apontamento(7, "S3", 1, 8, 0);
    apontamento(8, "S2", 1, 8, 600);  // another order
    parte(10, 1, "P1", 1, 100);
  }
  void os(int numero, const char* compl_, const char* status, const char* docto) {
    cnnBanco.Execute("insert into ordservico (emp_codigo, est_codigo, os_numero, os_compl, os_status, cf_docto, os_cliente, "
                     "os_endereco, os_cep, col_codigo, tab_codigo) values (1, 1, ?, ?, ?, ?, 'CLIENTE OS', 'RUA B', null, 7, 1)",
                     {numero, compl_, status, docto});
  }
  void parte(int numero, int item, const char* prod, double qtde, double subtotal) {
    cnnBanco.Execute("insert into ordservico_itens (emp_codigo, est_codigo, os_numero, os_compl, os_item, prod_codigo, "
                     "os_descricao, os_qtde, os_subtotal) values (1, 1, ?, '', ?, ?, 'peca', ?, ?)",
                     {numero, item, prod, qtde, subtotal});
  }
  void apontamento(int numero, const char* prod, int equipto, int col, int minutos) {
    cnnBanco.Execute("insert into ordservico_apontamento (emp_codigo, est_codigo, os_numero, os_compl, os_equipto, "
                     "col_codigo, prod_codigo, os_desc_prod, os_horas) values (1, 1, ?, '', ?, ?, ?, 'servico', ?)",
                     {numero, equipto, col, prod, minutos});
  }
  void carrega(frmvenVendas* w, const QString& numero) {
    w->tdbNumOS->setTexto(numero);
    w->tdbComplOS->setText("");
    w->cmdCarrega->click();
  }
};

TEST_P(VendaCargaOS, OSRecusadasPorStatus) {
  const QList<std::pair<QString, QString>> casos = {
      {"8", "OS Cancelada!"}, {"9", "OS já Encerrada!"}, {"44", "OS não encontrada!"}, {"", "OS não encontrada!"}};
  auto* w = abreVenda();
  w->ucsCliFor->setNome("MANTIDO");
  for (const auto& [numero, texto] : casos) {
    SCOPED_TRACE(numero.toStdString());
    msgs().answer(1);
    carrega(w, numero);
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, texto);
    EXPECT_EQ(msgs().shown[0].title, "Ordem de Serviço");
    EXPECT_EQ(msgs().shown[0].style, 64);
    EXPECT_EQ(w->ucsCliFor->Nome(), "MANTIDO");
    msgs().reset();
  }
}

TEST_P(VendaCargaOS, OSAbertaViraVendaComPecasEServicos) {
  auto* w = abreVenda();
  carrega(w, "007");
  ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  EXPECT_EQ(w->tdbNumOS->valor(), "7");
  EXPECT_EQ(w->ucsCliFor->Docto(), "111.444.777-35");
  EXPECT_EQ(w->cmbVendedor->currentData().toInt(), 7);
  // Parts: XX skipped, p2 numbered 2; the tax base is the stored subtotal.
  ASSERT_EQ(w->xaVendaItens.UpperBound(1), 2);
  auto* g = w->grdItens;
  EXPECT_EQ(cel(g, 1, 0), "1");
  EXPECT_EQ(cel(g, 1, 3), "2,50");
  EXPECT_EQ(cel(g, 1, 6), "5,00");
  EXPECT_EQ(cel(g, 1, 9), "180,00");
  EXPECT_EQ(cel(g, 1, 11), "32,40");
  EXPECT_EQ(cel(g, 1, 15), "10,00");
  EXPECT_EQ(cel(g, 1, 19), "10,00");
  EXPECT_EQ(cel(g, 1, 22), "F1");
  EXPECT_EQ(cel(g, 1, 23), "");
  EXPECT_EQ(cel(g, 2, 0), "2");
  EXPECT_EQ(cel(g, 2, 1), "P2");
  EXPECT_EQ(cel(g, 2, 3), "0,00");  // no price in the table
  EXPECT_EQ(cel(g, 2, 5), "0,000");
  // Services by code, description and equipment: the table price, else the labour.
  ASSERT_EQ(w->xaVendaServicos.UpperBound(1), 4);
  QStringList valores;
  for (int l = 1; l <= 4; ++l) valores << cel(w->grdServicos, l, 1) + "/" + cel(w->grdServicos, l, 7);
  EXPECT_EQ(valores, QStringList({"S1/35,00", "S2/70,00", "S2/0,00", "S3/0,00"}));
  EXPECT_EQ(cel(w->grdServicos, 1, 4), "1,000");
  EXPECT_EQ(cel(w->grdServicos, 1, 12), "");
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("110"));
  // The anonymous customer: no document, no tax rule.
  carrega(w, "10");
  EXPECT_EQ(w->ucsCliFor->Docto(), "");
  EXPECT_EQ(w->ucsCliFor->Nome(), "CLIENTE OS");
  ASSERT_EQ(w->xaVendaItens.UpperBound(1), 1);
  EXPECT_EQ(cel(w->grdItens, 1, 9), "0,00");
  EXPECT_EQ(cel(w->grdItens, 1, 21), "");
}

TEST_P(VendaCargaOS, AMaoDeObraDeUmaTaxaInteiraNaoETruncada) {
  // 50 minutes at 25,00 an hour (a whole rate, an integer to SQLite) are 20,83, not 20.
  exec("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado, col_valor_hora) "
       "values (1, 10, 'DINO', 'V', 'N', 25)");
  os(11, "", "A", "111.444.777-35");
  apontamento(11, "S2", 1, 10, 50);
  auto* w = abreVenda();
  w->tdbNumOS->setTexto("11");
  w->tdbComplOS->setText("");
  EXPECT_EQ(w->FRetornaPrecoServico("S2", 1, 1).round(2, vb::Rounding::HalfAwayFromZero), C("20,83"));
  carrega(w, "11");
  ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  ASSERT_EQ(w->xaVendaServicos.UpperBound(1), 1);
  EXPECT_EQ(cel(w->grdServicos, 1, 7), "20,83");
}

TEST_P(VendaCargaOS, NoModoOrdemDeServicoSoOPrecoOAjusteEOIssSeEditam) {
  // Opened in the mode, as its opener does: the load shows the service-order frame and locks.
  auto* w = new frmvenVendas(nullptr, true);
  abertas << w;
  w->Cupom_NF = "C";
  w->Form_Activate();
  EXPECT_EQ(w->strTituloJanela, "Venda - Cupom Fiscal - O.S.");
  EXPECT_TRUE(w->fraOs->isVisibleTo(w));
  EXPECT_FALSE(w->fracomanda->isVisibleTo(w));
  for (const char* nome :
       {"tdbCodigo", "tdbDescricao", "cmdBuscaProd", "tdbVlUnit", "tdbQtde", "tdbPeso", "tdbBruto", "tdbSubProd",
        "tdbPercetual", "tdbAjusteProd", "tdbTotalProd", "tdbRedIcms", "tdbPBICMS", "tdbPAICMS", "tdbPVICMS",
        "tdbPAIPI", "tdbPVIPI", "tdbClasFisc", "tdbSitTrib", "tdbECF", "tdbComissao", "tdbColab", "cmbColab",
        "tdbDescontogeral", "cmdCalcula", "tdbSCodigo", "tdbSDescricao", "cmdBuscaServ", "tdbSVlUnit", "tdbSQtde",
        "tdbSSubProd", "tdbSPercentual", "tdbSAjusteProd", "tdbSTotalProd", "tdbSPAISS", "tdbSPVISS", "tdbSComissao",
        "tdbcolabSer", "cmbColabSer"}) {
    auto* c = w->findChild<QWidget*>(QString::fromLatin1(nome));
    ASSERT_NE(c, nullptr) << nome;
    EXPECT_FALSE(c->isEnabled()) << nome;
  }
  EXPECT_TRUE(w->cmdCarrega->isEnabled());
  EXPECT_FALSE(w->tabDados->isTabEnabled(4));
  EXPECT_TRUE(w->tabDados->isTabEnabled(2));
  const auto editaveis = [](widgets::ArrayGrid* g) {
    QList<int> r;
    for (int c = 0; c < g->model()->columnCount(); ++c)
      if (g->model()->flags(g->model()->index(0, c)) & Qt::ItemIsEditable) r << c;
    return r;
  };
  // The loaded order's lines, and again after the screen is cleared and loaded anew.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    carrega(w, "7");
    ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    EXPECT_EQ(editaveis(w->grdItens), QList<int>({3, 7}));
    EXPECT_EQ(editaveis(w->grdServicos), QList<int>({3, 6, 8}));
    w->Limpar();
  }
}

TEST_P(VendaCargaOS, PrecosDeProdutoEServico) {
  auto* w = abreVenda();
  EXPECT_EQ(w->fRetornaPreco("p1", 1), C("2,5"));
  EXPECT_EQ(w->fRetornaPreco("P1", 2), C("0"));
  EXPECT_EQ(w->fRetornaPreco("NADA", 1), C("0"));
  w->tdbNumOS->setTexto("7");
  w->tdbComplOS->setText("");
  EXPECT_EQ(w->FRetornaPrecoServico("s1", 1, 1), C("35"));
  EXPECT_EQ(w->FRetornaPrecoServico("s2", 1, 1), C("70"));
  EXPECT_EQ(w->FRetornaPrecoServico("S2", 1, 2), C("0"));
  EXPECT_EQ(w->FRetornaPrecoServico("S3", 1, 1), C("0"));
  w->tdbComplOS->setText("Z");
  EXPECT_EQ(w->FRetornaPrecoServico("S2", 1, 1), C("0"));
  EXPECT_TRUE(msgs().shown.isEmpty());
}

// A service order loaded takes as many round trips to PostgreSQL whatever its parts and
// services: each line's product, detail, tax rule, price, commission and labour read ahead
// together; counted with 20 and 200 of each.
TEST_P(VendaCargaOS, AnOrderLoadedTakesTheSameRoundTripsWhateverItsLines) {
  auto* w = abreVenda();
  int numero = 100;
  testkit::ConfereEscalaNosMotores(
      "ordem de serviço carregada", cnnBanco,
      [&](int n) {
        ++numero;
        cnnBanco.BeginTrans();
        os(numero, "", "A", "111.444.777-35");
        for (int i = 1; i <= n; ++i) {
          parte(numero, i, i % 2 ? "P1" : "p2", 1, 100);
          apontamento(numero, i % 3 ? "S2" : "S1", i, 8, 60);  // 40,00 of labour, or the table's 35,00
        }
        cnnBanco.CommitTrans();
      },
      [&](int n) {
        carrega(w, QString::number(numero));
        ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
        ASSERT_EQ(w->xaVendaItens.UpperBound(1), n);
        ASSERT_EQ(w->xaVendaServicos.UpperBound(1), n);
        EXPECT_EQ(cel(w->grdItens, 1, 3), "2,50");
        EXPECT_EQ(cel(w->grdItens, 1, 9), "90,00");
        EXPECT_EQ(cel(w->grdItens, 2, 1), "P2");
        int tabela = 0, horas = 0;
        for (int l = 1; l <= n; ++l) {
          const QString v = cel(w->grdServicos, l, 1) + "/" + cel(w->grdServicos, l, 7);
          tabela += v == "S1/35,00";
          horas += v == "S2/40,00";
        }
        EXPECT_EQ(tabela, n / 3);
        EXPECT_EQ(horas, n - n / 3);
      });
}

// ---- Consigned goods

class VendaCargaConsig : public VendaCarga {
 protected:
  void SetUp() override {
    VendaCarga::SetUp();
    if (IsSkipped() || HasFailure()) return;
    exec("update precos set pre_valor = 10 where prod_codigo = 'P1'");
    exec("insert into consignacao (emp_codigo, est_codigo, con_numero, con_compl, con_status, col_codigo, cf_docto) "
         "values (1, 1, 1, 'A', 'A', 7, '111.444.777-35')");
    item(1, "P1", 3, 8, -1);       // sold: table 10,00 against consigned 8,00
    item(2, "p2", 2, 4, -1);       // sold, no price in the table
    item(3, "P1", 1, 8, 0);        // left unmarked
    // The consignment window's stand-in: lists the customer's open lines, then marks as told.
    frmvenVendas::janelasCarga().consignacao = [this](frmvenVendas&, const QString& docto) {
      ++aberturas;
      doctoDado = docto;
      strCliConsignado = cliente;
      const QString sql =
          "select i.*, p.prod_descr, c.con_data, c.col_codigo, c.cf_docto from consig_item i "
          "inner join consignacao c on c.emp_codigo = i.emp_codigo and c.est_codigo = i.est_codigo and "
          "c.con_numero = i.con_numero and c.con_compl = i.con_compl left join produtos p on p.prod_codigo = i.prod_codigo "
          "where c.cf_docto = ? and c.con_status = 'A' order by i.con_numero, i.prod_codigo, i.con_item";
      adoRSAux8.Open(sql, cnnBanco, db::Mode::Static, {cliente});
    };
  }
  void TearDown() override {
    frmvenVendas::janelasCarga().consignacao = {};
    VendaCarga::TearDown();
  }
  void item(int n, const char* prod, const QVariant& qtde, double unit, int vendido) {
    cnnBanco.Execute("insert into consig_item (emp_codigo, est_codigo, con_numero, con_compl, con_item, prod_codigo, "
                     "con_qtde, con_vlunit, con_vendido, con_vend) values (1, 1, 1, 'A', ?, ?, ?, ?, ?, ?)",
                     {n, prod, qtde, unit, vendido, qtde});
  }
  int aberturas = 0;
  QString doctoDado;
  QString cliente = "111.444.777-35";
};

// The consigned goods sold take as many round trips whatever their lines: each line's price,
// product, detail, tax rule and commission read ahead together; counted with 20 and 200 lines.
TEST_P(VendaCargaConsig, TheGoodsSoldTakeTheSameRoundTripsWhateverTheirLines) {
  auto* w = abreVenda();
  testkit::ConfereEscalaNosMotores(
      "consignados carregados no balcão", cnnBanco,
      [&](int n) {
        cnnBanco.BeginTrans();
        exec("delete from consig_item");
        for (int i = 1; i <= n; ++i) item(i, i % 2 ? "P1" : "p2", 1, 8, -1);
        cnnBanco.CommitTrans();
      },
      [&](int n) {
        w->Consignados->click();
        ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
        ASSERT_EQ(w->xaVendaItens.UpperBound(1), n);
        // Listed by product: the P1 lines at the table's price (the consigned 8,00 as an
        // adjustment), then the p2 lines at the consigned price (none in the table).
        EXPECT_EQ(cel(w->grdItens, n / 2, 3), "10,00");
        EXPECT_EQ(cel(w->grdItens, n / 2, 7), "-2,00");
        EXPECT_EQ(cel(w->grdItens, n / 2 + 1, 3), "8,00");
      });
}

TEST_P(VendaCargaConsig, VendidosViramItensPeloPrecoDaTabela) {
  auto* w = abreVenda();
  w->Consignados->click();
  ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  EXPECT_EQ(aberturas, 1);
  EXPECT_EQ(doctoDado, "");
  EXPECT_EQ(w->ucsCliFor->Docto(), "111.444.777-35");  // the consignment's customer
  ASSERT_EQ(w->xaVendaItens.UpperBound(1), 2);
  auto* g = w->grdItens;
  EXPECT_EQ(cel(g, 1, 0), " 1");
  EXPECT_EQ(cel(g, 1, 3), "10,00");
  EXPECT_EQ(cel(g, 1, 6), "30,00");
  EXPECT_EQ(cel(g, 1, 7), "-6,00");
  EXPECT_EQ(cel(g, 1, 8), "24,00");
  EXPECT_EQ(cel(g, 1, 9), "21,60");   // 24 less 10%
  EXPECT_EQ(cel(g, 1, 11), "3,89");   // 21,60 at 18%
  EXPECT_EQ(cel(g, 1, 15), "1,20");   // 5% of 24
  EXPECT_EQ(cel(g, 1, 5), "0,600");
  EXPECT_EQ(cel(g, 1, 23), "7");
  EXPECT_EQ(cel(g, 2, 1), "P2");
  EXPECT_EQ(cel(g, 2, 3), "4,00");
  EXPECT_EQ(cel(g, 2, 7), "0,00");
  EXPECT_EQ(cel(g, 2, 8), "8,00");
  EXPECT_EQ(cel(g, 2, 17), "");
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("32"));
}

TEST_P(VendaCargaConsig, SemClienteNaJanelaNadaMudaELinhaSemValorEDescartada) {
  auto* w = abreVenda();
  w->ucsCliFor->setNome("MANTIDO");
  cliente.clear();
  w->Consignados->click();
  EXPECT_EQ(w->xaVendaItens.UpperBound(1), 0);
  EXPECT_EQ(w->ucsCliFor->Nome(), "MANTIDO");
  EXPECT_TRUE(msgs().shown.isEmpty());
  // A line sold without a quantity cannot be valued: told, the lines before it stay.
  cliente = "111.444.777-35";
  exec("update consig_item set con_vend = null where con_item = 2");
  msgs().answer(1);
  w->Consignados->click();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("Não foi possível carregar os consignados!"));
  ASSERT_EQ(w->xaVendaItens.UpperBound(1), 1);
  EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("24"));
}

// ---- A loaded slip recorded

class VendaCargaGravada : public VendaGravacao {};

TEST_P(VendaCargaGravada, ComandaCarregadaEGravadaFechaSoAsLinhasDaSequencia) {
  parametro(3, "12", "5");
  exec("update clifor set cf_codigo = '00012' where cf_docto = '111.444.777-35'");
  for (const auto& [seq, qtde] : {std::pair{2, 4}, std::pair{2, 0}, std::pair{5, 1}})
    cnnBanco.Execute("insert into comanda (emp_codigo, est_codigo, com_numero, com_seq, com_status, vend_codigo, tab_codigo, "
                     "prod_codigo, com_unit, com_qtde, com_total) values (1, 1, 12, ?, 'A', 7, 1, 'P1', 2.5, ?, ?)",
                     {seq, qtde, 2.5 * qtde});
  auto* w = abre();
  w->Cupom_NF = "C";
  w->tdbComanda->setTexto("12");
  msgs().answerAll();
  w->cmdCarComanda->click();
  msgs().reset();
  ASSERT_EQ(w->xaVendaItens.UpperBound(1), 2);
  ASSERT_EQ(lngComandaCarregada, 2);
  w->cmbNatOper->setCurrentIndex(0);
  ASSERT_TRUE(pagaEMostra(w, 6));
  w->Incluir();
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  EXPECT_EQ(conta("pedidos"), 1);
  EXPECT_EQ(valor("select count(*) from comanda where com_seq = 2 and com_status = 'F' and ped_numero = 1").toInt(), 2);
  EXPECT_EQ(valor("select com_status from comanda where com_seq = 5").toString(), "A");
}

// Another station, a process of its own: records cash sales of its own product through the
// frame one after another, each told in VESK_CARGA_RELATO once stored, until VESK_CARGA_SINAL
// exists.
TEST(VendaCargaEstacao, DISABLED_GravaVendas) {
  const QString conexao = qEnvironmentVariable("VESK_CARGA_CONEXAO");
  if (conexao.isEmpty()) GTEST_SKIP() << "run by VendaCargaGravada";
  const auto raiz = postingtest::AbreEstacao(conexao, QStringLiteral("CAIXA2"), QStringLiteral("bia"));
  postingtest::RelatoEstacao relato(qEnvironmentVariable("VESK_CARGA_RELATO"));
  ASSERT_TRUE(relato.aberto());
  postingtest::VendaDeLinhas vendas{QDate(2026, 3, 10)};
  const QString sinal = qEnvironmentVariable("VESK_CARGA_SINAL");
  for (qint64 numero = 1001; !QFile::exists(sinal); ++numero) {
    ASSERT_EQ(postingtest::VendaDeLinhas::grava(vendas.venda(1, numero)), "");
    relato(QStringLiteral("GRAVADA %1").arg(numero));
  }
  cnnBanco.Close();
  Sessao::Reinicia();
}

// A slip or service order typed into its box and left, never loaded, while another station
// records its own sales: the sale is refused with the reason before anything is asked or
// written, the slip's goods and the order stay open for their own sale, and the other
// station's sales are all stored.
TEST_P(VendaCargaGravada, UmaComandaOuOSDigitadaENaoCarregadaRecusaAVendaEFicaAberta) {
  for (int qtde : {2, 1})
    cnnBanco.Execute("insert into comanda (emp_codigo, est_codigo, com_numero, com_seq, com_status, vend_codigo, tab_codigo, "
                     "prod_codigo, com_unit, com_qtde, com_total) values (1, 1, 12, ?, 'A', 7, 1, 'P1', 2.5, ?, ?)",
                     {lngComandaCarregada, qtde, 2.5 * qtde});
  exec("insert into ordservico (emp_codigo, est_codigo, os_numero, os_compl, os_status) values (1, 1, 55, 'x', 'A')");
  struct Caso {
    const char* nome;
    std::function<void(frmvenVendas*)> digita;
    QString motivo;
  };
  const Caso casos[] = {
      {"comanda", [](frmvenVendas* w) { w->tdbComanda->setTexto("12"); }, vendas::kComandaNaoCarregada},
      {"ordem de serviço",
       [](frmvenVendas* w) {
         w->tdbNumOS->setTexto("55");
         w->tdbComplOS->setText("x");
       },
       vendas::kOSNaoCarregada},
  };
  QProcessEnvironment env = postingtest::AmbienteEstacao();
  const QString relato = root->file(QStringLiteral("estacao2.txt")), sinal = root->file(QStringLiteral("sinal"));
  env.insert("VESK_CARGA_CONEXAO", fresh->connectionText());
  env.insert("VESK_CARGA_RELATO", relato);
  env.insert("VESK_CARGA_SINAL", sinal);
  std::vector<std::unique_ptr<QProcess>> estacao;
  estacao.push_back(postingtest::NovaEstacao(env, relato + ".log"));
  postingtest::IniciaEstacao(*estacao[0], QStringLiteral("VendaCargaEstacao.DISABLED_GravaVendas"));
  const auto termina = [&] {
    postingtest::DaSinal(sinal);
    return postingtest::TerminaEstacao(*estacao[0], 120000);
  };
  // The refusals come once the other station is recording.
  postingtest::EsperaRelatos(estacao, {relato}, QStringLiteral("GRAVADA"), 120000);
  if (!postingtest::LeRelato(relato).contains(QStringLiteral("GRAVADA"))) {
    termina();
    FAIL() << postingtest::LeRelato(relato + ".log").toStdString();
  }
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    frmvenVendas* w = pronta();
    c.digita(w);
    msgs().reset();
    msgs().answerAll();
    w->Incluir();
    ASSERT_EQ(msgs().shown.size(), 1) << msgs().shown.value(1).text.toStdString();
    EXPECT_EQ(msgs().shown[0].text, "Não foi possível incluir o pedido." + QString(QChar(10)) + QChar(13) + c.motivo);
    EXPECT_EQ(msgs().shown[0].style, 16);
    EXPECT_EQ(valor("select count(*) from pedidos where ped_numero < 1001").toInt(), 0);
    EXPECT_EQ(valor("select count(*) from comanda where com_status = 'A' and ped_numero is null").toInt(), 2);
    EXPECT_EQ(valor("select os_status from ordservico where os_numero = 55").toString(), "A");
    msgs().answerAll();
    w->close();
  }
  ASSERT_TRUE(termina()) << postingtest::LeRelato(relato + ".log").toStdString();
  const qsizetype gravadas = postingtest::LeRelato(relato).count(QStringLiteral("GRAVADA"));
  EXPECT_EQ(conta("pedidos"), gravadas);
  EXPECT_EQ(valor("select count(*) from comanda where com_status = 'A' and ped_numero is null").toInt(), 2);
  EXPECT_EQ(valor("select os_status from ordservico where os_numero = 55").toString(), "A");
}

VESK_DB_SUITE(VendaCarga);
VESK_DB_SUITE(VendaCargaGravada);
VESK_DB_SUITE(VendaCargaOS);
VESK_DB_SUITE(VendaCargaConsig);

}  // namespace vendastelatest
