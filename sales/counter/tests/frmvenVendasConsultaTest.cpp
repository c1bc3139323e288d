// The counter sale as the browser of stored sales: Display over a table of stored sales
// (customer, freight, driver, vehicle, status), a sale with every kind of line, instalment,
// cheque, species, return and fee shown cell by cell with the tables unchanged, the search by
// criteria, the moves and the query window, the plan simulation and the print operations.

#include "sales/counter/frmvenVendas.h"
#include "sales/counter/tests/VendaTelaFixture.h"

#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/janelas/frmConsulta.h"
#include "common/shell/Janelas.h"
#include "common/relatorio/tests/Janelas.h"
#include "customers/ZeltoBrumo.h"
#include "platform/db/Recordset.h"
#include "platform/print/RawPrinter.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "printing/ImpPedOrc.h"
#include "tests/support/main/ScriptedModals.h"
#include "tests/support/rede/IdasEscala.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTemporaryDir>

namespace vendastelatest {

constexpr auto kConsultaCliente = "111.444.777-35";

class VendaConsulta : public VendaTela {
 protected:
  void SetUp() override {
    VendaTela::SetUp();
    if (IsSkipped() || HasFailure()) return;
    parametro(6, "12", "5102; ");
    parametro(0, "14", "N");
    exec("insert into clifor (cf_docto, cf_nome, cf_uf, cf_ufent, cf_codigo) values ('111.444.777-35', 'JOAO', 'PE', 'PE', '00012')");
    exec("insert into clifor (cf_docto, cf_nome) values ('999.999.999-99', 'CONSUMIDOR')");
    exec("insert into motoristas (emp_codigo, mot_codigo, mot_nome, mot_desabilitado) values (1, 3, 'PEDRO', 'N')");
    exec("insert into veiculos (emp_codigo, veic_codigo, veic_placa, veic_marca, veic_modelo, veic_desabilitado) "
         "values (1, 4, 'ABC1234', 'FIAT', 'UNO', 'N')");
    exec("insert into pos (emp_codigo, est_codigo, pos_numero, pos_descricao, pos_ultdocto, pos_desabilitado, cf_docto) "
         "values (1, 1, 12, 'CIELO', 45, 'N', '12.345.678/0001-95')");
    exec("insert into especies (esp_codigo, esp_descricao, esp_desabilitado) values (1, 'DINHEIRO', 'N')");
    exec("insert into operacoes_dc (odc_num, odc_descricao, odc_tipo, odc_classe, odc_desabilitado) values (5, 'VENDA', 'C', 1, 'N')");
    exec("insert into tipo_manutencao (man_codigo, man_descricao, man_desabilitado) values (2, 'TROCA', 'N')");
  }
  // A stored order: the defaults below, overridden and completed by `campos`.
  void pedido(int numero, QVariantMap campos = {}) {
    QVariantMap c{{"emp_codigo", 1},          {"est_codigo", 1},        {"ped_numero", numero},
                  {"ped_compl", "A"},         {"cf_docto", kConsultaCliente}, {"col_codigo", 7},
                  {"ped_status", 1},          {"ped_emissao", QDate(2026, 3, 1)}, {"ped_data", QDate(2026, 3, 1)},
                  {"cpr_num", 1},             {"tab_codigo", 1},        {"ped_formapagto", 0},
                  {"ped_cliente", "JOAO"},    {"ped_subtotal", 100.0},  {"ped_difer", -5.0},
                  {"ped_total", 95.0},        {"login_id", "ana"}};
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) c[it.key()] = it.value();
    QStringList marcas(c.size(), "?");
    cnnBanco.Execute("insert into pedidos (" + c.keys().join(", ") + ") values (" + marcas.join(", ") + ")", c.values());
  }
  void linha(const char* tabela, QVariantMap c) {
    QStringList marcas(c.size(), "?");
    cnnBanco.Execute(QString("insert into %1 (").arg(tabela) + c.keys().join(", ") + ") values (" + marcas.join(", ") + ")",
                     c.values());
  }
  // Every row of the tables Display reads, to compare before and after.
  QStringList fotografia() {
    QStringList r;
    for (const char* t : {"pedidos", "pedidos_itens", "pedidos_parcelas", "receber", "cheques", "mov_caixa",
                          "mov_caixa_esp", "pedidos_manut", "pedidos_manut_itens", "pedidos_imp", "ordservico", "pos",
                          "parametros"}) {
      QSqlQuery q = cnnBanco.Run(QString("select * from %1").arg(t));
      while (q.next()) {
        QStringList cols;
        for (int i = 0; i < q.record().count(); ++i) cols << q.value(i).toString();
        r << QString(t) + ":" + cols.join("|");
      }
    }
    r.sort();
    return r;
  }
  frmvenVendas* abreVenda() {
    auto* w = abre();
    w->Cupom_NF = "C";
    w->Form_Activate();
    return w;
  }
  // Searches the order number (and complement) typed in the window.
  void procura(frmvenVendas* w, int numero, const QString& compl_ = "A") {
    w->Limpar();
    w->tdbNumPed->setTexto(QString::number(numero));
    w->tdbComplemto->setText(compl_);
    w->Procurar();
  }
  static QString celula(widgets::ArrayGrid* g, int linha, int coluna) {
    return g->model()->index(linha - 1, coluna).data().toString();
  }
  static int marcada(QRadioButton* const* grupo, int n) {
    for (int i = 0; i < n; ++i)
      if (grupo[i]->isChecked()) return i;
    return -1;
  }
};

// ---- Display over a table of stored sales

struct CasoExibe {
  const char* nome;
  QVariantMap campos;
  QString docto;          // the selector's document
  int frete;              // optFrete
  QString motorista;      // combo text
  QString motNome;        // Mot_Nome
  int status;             // optStatus
};

TEST_P(VendaConsulta, DisplayMostraCadaCabecalhoDaTabela) {
  const QList<CasoExibe> casos = {
      {"registrado, frete nulo, motorista e veículo do cadastro",
       {{"ped_tipofrete", QVariant()}, {"mot_codigo", 3}, {"veic_codigo", 4}, {"ped_mot_nome", "IGNORADO"}},
       kConsultaCliente, 0, "PEDRO", "", 1},
      {"anônimo, frete 2 (destinatário), motorista digitado",
       {{"cf_docto", "999.999.999-99"}, {"ped_cliente", "MARIA AVULSA"}, {"ped_tipofrete", 2},
        {"ped_mot_nome", "ZECA"}, {"ped_mot_docto", "123"}, {"ped_vei_placa", "XYZ9876"}, {"ped_vei_estado", "PE"}},
       "", 1, "ZECA", "ZECA", 1},
      {"frete 1 (emitente), cancelado", {{"ped_tipofrete", 1}, {"ped_status", 3}}, kConsultaCliente, 0, "", "", 3},
      {"orçamento", {{"ped_status", 0}, {"ped_entrega", QDate(2026, 3, 5)}}, kConsultaCliente, 0, "", "", 0},
  };
  int numero = 100;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    QVariantMap campos = c.campos;
    campos["ped_frete"] = 7.5;
    campos["ped_auxiliar"] = 44;
    campos["ped_nf"] = 321;
    campos["ped_obs"] = "ENTREGAR CEDO";
    campos["ped_endereco"] = "RUA A";
    pedido(++numero, campos);
    auto* w = abreVenda();
    const QStringList antes = fotografia();
    procura(w, numero);
    EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    EXPECT_EQ(w->tdbNumPed->valor(), QString::number(numero));
    EXPECT_EQ(w->tdbComplemto->text(), "A");
    EXPECT_EQ(w->ucsCliFor->Docto(), c.docto);
    EXPECT_EQ(w->ucsCliFor->Nome(), c.campos.value("ped_cliente", "JOAO").toString());
    EXPECT_EQ(marcada(w->optFrete, 2), c.frete);
    EXPECT_EQ(w->tdbFrete->valorOuZero(), C("7,5"));
    EXPECT_EQ(w->cmbVendedor->currentData().toInt(), 7);
    EXPECT_EQ(w->tdbVend->text(), "7");
    EXPECT_EQ(w->cmbMotorista->currentText(), c.motorista);
    EXPECT_EQ(w->Mot_Nome, c.motNome);
    EXPECT_EQ(marcada(w->optStatus, 4), c.status);
    EXPECT_EQ(w->tdbSubtotal->valorOuZero(), C("100"));
    EXPECT_EQ(w->tdbAjuste->valorOuZero(), C("-5"));
    EXPECT_EQ(w->tdbTotal->valorOuZero(), C("95"));
    EXPECT_EQ(w->tdbDataPed->data(), QDate(2026, 3, 1));
    EXPECT_EQ(w->tdbDataEntr->data().has_value(), c.campos.contains("ped_entrega"));
    EXPECT_EQ(w->tdbAuxiliar->valor(), "44");
    EXPECT_EQ(w->tdbNF->valor(), "321");
    EXPECT_EQ(w->tdbObs->text(), "ENTREGAR CEDO");
    EXPECT_EQ(w->lblUsuario->text(), "Usuário: ana");
    EXPECT_EQ(w->lblPago->text(), "Pago: R$ 0,00");
    EXPECT_EQ(w->tabDados->currentIndex(), 0);
    EXPECT_TRUE(w->windowTitle().endsWith(" - [Registros Atuais: 1]")) << w->windowTitle().toStdString();
    EXPECT_FALSE(w->blnExibindoPedido);
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(fotografia(), antes);
    msgs().reset();
  }
}

TEST_P(VendaConsulta, DisplayMostraLinhasParcelasChequesEspeciesDevolucaoETaxas) {
  pedido(20, {{"movto_seq", 9}, {"cf_docto_pos", "12.345.678/0001-95"}, {"ped_data", QDate(2026, 3, 1)}});
  auto item = [&](int n, const char* cod, const char* descr, double unit, double qtde, const QVariant& vend) {
    linha("pedidos_itens", {{"emp_codigo", 1}, {"est_codigo", 1}, {"ped_numero", 20}, {"ped_compl", "A"},
                            {"item_numero", n}, {"prod_codigo", cod}, {"item_descr", descr}, {"item_vlunit", unit},
                            {"item_qtde", qtde}, {"item_peso", 0.4}, {"item_subtotal", unit * qtde}, {"item_difer", -1.0},
                            {"item_total", unit * qtde - 1}, {"item_aicms", 18.0}, {"item_unidade", "CX"},
                            {"item_bruto", 0.5}, {"item_comissao", 2.0}, {"col_codigo", vend}});
  };
  item(1, "P1", "dipirona", 2.5, 2, 7);
  item(2, "S1", "aplicacao", 100, 1, QVariant());
  item(3, "ZZ", "sem cadastro", 1, 1, 7);
  item(4, "P1", "dipirona 2", 2.5, 1, QVariant());
  auto parcela = [&](int n, const QVariant& cond, double valor) {
    linha("pedidos_parcelas", {{"emp_codigo", 1}, {"est_codigo", 1}, {"ped_numero", 20}, {"ped_compl", "A"},
                               {"parc_numero", n}, {"parc_vencto", QDate(2026, 3, n)}, {"parc_valor", valor},
                               {"parc_condicao", cond}});
  };
  parcela(1, "000000002", 30);
  parcela(2, QVariant(), 20);
  parcela(3, "000000003", 25);
  parcela(4, "000000003", 25);
  linha("receber", {{"emp_codigo", 1}, {"est_codigo", 1}, {"ped_numero", 20}, {"ped_compl", "A"},
                    {"rec_docto", "00000012/000046"}, {"cf_docto", "12.345.678/0001-95"}});
  linha("cheques", {{"emp_codigo", 1}, {"movto_seq", 9}, {"chq_data", QDate(2026, 3, 1)}, {"login_id", "ana"},
                    {"chq_ban", 1}, {"chq_agencia", "12"}, {"chq_cc", "3"}, {"chq_num", "77"},
                    {"chq_para", QDate(2026, 4, 1)}, {"chq_valor", 10.0}, {"chq_titular", " JOAO "}});
  linha("cheques", {{"emp_codigo", 1}, {"movto_seq", 9}, {"chq_data", QDate(2026, 3, 1)}, {"login_id", "ana"},
                    {"chq_ban", 237}, {"chq_agencia", "40"}, {"chq_cc", "8"}, {"chq_num", "78"},
                    {"chq_para", QDate(2026, 5, 1)}, {"chq_valor", 15.0}, {"chq_titular", "MARIA"}});
  // The first cheque rewritten afterwards (PostgreSQL then holds it after the second).
  cnnBanco.Execute("update cheques set chq_titular = ' JOAO ' where chq_num = '77'");
  linha("mov_caixa", {{"emp_codigo", 1}, {"login_id", "ana"}, {"cx_data", QDateTime(QDate(2026, 3, 1), QTime(9, 30))},
                      {"odc_num", 5}, {"movto_seq", 9}});
  auto especie = [&](double v) {
    linha("mov_caixa_esp", {{"emp_codigo", 1}, {"login_id", "ana"}, {"cx_data", QDateTime(QDate(2026, 3, 1), QTime(9, 30))},
                            {"esp_codigo", 1}, {"esp_valor", v}});
  };
  especie(40);
  especie(0);
  especie(-10);
  linha("pedidos_manut", {{"emp_codigo", 1}, {"est_codigo", 1}, {"ped_numero", 20}, {"ped_compl", "A"},
                          {"man_historico", "AVARIA"}, {"man_codigo", 2}, {"man_valor", 5.0}});
  linha("pedidos_manut_itens", {{"emp_codigo", 1}, {"est_codigo", 1}, {"ped_numero", 20}, {"ped_compl", "A"},
                                {"item_numero", 1}, {"prod_codigo", "P1"}, {"man_valunit", 2.5}, {"man_qtde", 2.0},
                                {"man_peso", 0.4}, {"man_total", 5.0}, {"col_codigo", 7}});
  linha("pedidos_imp", {{"emp_codigo", 1}, {"est_codigo", 1}, {"ped_numero", 20}, {"ped_compl", "A"}, {"tax_codigo", 3},
                        {"ped_descricao", " INSS "}, {"ped_aliquota", 5.0}, {"ped_valor", 5.0}, {"ped_valor_desc", 0.0},
                        {"ped_tipo", "S"}});
  linha("ordservico", {{"emp_codigo", 1}, {"est_codigo", 1}, {"os_numero", 31}, {"os_compl", "X"}, {"ped_numero", 20},
                       {"ped_compl", "A"}, {"os_status", "E"}});
  auto* w = abreVenda();
  const QStringList antes = fotografia();
  procura(w, 20);
  ASSERT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();

  // Product lines and service lines, each numbered from 1; the unregistered product left out.
  ASSERT_EQ(w->xaVendaItens.UpperBound(1), 2);
  ASSERT_EQ(w->xaVendaServicos.UpperBound(1), 1);
  EXPECT_EQ(celula(w->grdItens, 1, 0), "1");
  EXPECT_EQ(celula(w->grdItens, 1, 2), "DIPIRONA");
  EXPECT_EQ(celula(w->grdItens, 1, 3), "2,50");
  EXPECT_EQ(celula(w->grdItens, 1, 4), "2,000");
  EXPECT_EQ(celula(w->grdItens, 1, 8), "4,00");
  EXPECT_EQ(celula(w->grdItens, 1, 17), "cx");
  EXPECT_EQ(celula(w->grdItens, 1, 23), "7");
  EXPECT_EQ(celula(w->grdItens, 2, 0), "2");
  EXPECT_EQ(celula(w->grdItens, 2, 23), "");
  EXPECT_EQ(celula(w->grdServicos, 1, 0), "1");
  EXPECT_EQ(celula(w->grdServicos, 1, 1), "S1");
  EXPECT_EQ(celula(w->grdServicos, 1, 7), "99,00");
  EXPECT_FALSE(w->grdItens->rodape(1).isEmpty());

  // Instalments, the amount paid, the card document and its terminal.
  ASSERT_EQ(w->xaVendaParcelas.UpperBound(1), 4);
  EXPECT_EQ(w->xaVendaParcelas(2, 3).toString(), "000000001");
  EXPECT_EQ(w->xaVendaParcelas(1, 1).toString(), "01/03/2026");
  EXPECT_EQ(w->lblPago->text(), "Pago: R$ 30,00");
  EXPECT_EQ(w->tdbDoctoCt->text(), "00000012/000046");
  EXPECT_EQ(w->cmbPOS->currentData().toInt(), 12);

  // Cheques in the order they were recorded; species of 0 and more listed, the negative one is
  // the change.
  ASSERT_EQ(w->xaVendaCheques.UpperBound(1), 2);
  EXPECT_EQ(w->xaVendaCheques(1, 0).toString(), "1");
  EXPECT_EQ(w->xaVendaCheques(1, 4).toString(), "01/04/2026");
  EXPECT_EQ(w->xaVendaCheques(1, 6).toString(), "JOAO");
  EXPECT_EQ(w->xaVendaCheques(2, 0).toString(), "237");
  ASSERT_EQ(w->xaVendaEspecies.UpperBound(1), 2);
  EXPECT_EQ(w->xaVendaEspecies(1, 1).toString(), "DINHEIRO");
  EXPECT_EQ(w->lblTotEsp->text(), "Total: R$ 40,00");
  EXPECT_EQ(w->lblTroco->text(), "Troco: R$ 10,00");
  EXPECT_EQ(w->cmbOperDC->currentData().toInt(), 5);

  // Returned goods: the product's current description, the net weight twice.
  EXPECT_EQ(w->tdbHist->text(), "AVARIA");
  EXPECT_EQ(w->cmbCodigo->currentData().toInt(), 2);
  EXPECT_EQ(w->tdbTotDev->valorOuZero(), C("5"));
  ASSERT_EQ(w->xaVendaDevolvidos.UpperBound(1), 1);
  EXPECT_EQ(celula(w->grdItensDev, 1, 2), "DIPIRONA 500MG");
  EXPECT_EQ(celula(w->grdItensDev, 1, 7), "0,400");
  EXPECT_EQ(celula(w->grdItensDev, 1, 8), "cx");

  // Fees and the service order the sale closed.
  ASSERT_EQ(w->xaVendaTaxas.UpperBound(1), 1);
  EXPECT_EQ(w->xaVendaTaxas(1, 1).toString(), "INSS");
  EXPECT_EQ(w->xaVendaTaxas(1, 2).toString(), "5,00");
  EXPECT_EQ(w->xaVendaTaxas(1, 5).toString(), "S");
  EXPECT_EQ(w->tdbNumOS->valor(), "31");
  EXPECT_EQ(w->tdbComplOS->text(), "X");

  EXPECT_EQ(fotografia(), antes);
}

// ---- Search, moves and the query window

TEST_P(VendaConsulta, ProcurarPorCriterios) {
  pedido(15, {{"ped_auxiliar", 8}, {"ped_nf", 900}});
  pedido(15, {{"ped_compl", "B"}, {"ped_data", QDate(2026, 3, 2)}, {"ped_emissao", QDate(2026, 3, 2)}});
  pedido(16, {{"cf_docto", "999.999.999-99"}, {"ped_cliente", "AVULSO"}, {"ped_data", QDate(2026, 3, 2)}});
  pedido(17, {{"est_codigo", 2}});
  struct Caso {
    const char* nome;
    std::function<void(frmvenVendas*)> preenche;
    int linhas;
  };
  const QList<Caso> casos = {
      {"nada digitado: todas do estabelecimento", [](frmvenVendas*) {}, 3},
      {"só complemento não é critério", [](frmvenVendas* w) { w->tdbComplemto->setText("B"); }, 3},
      {"número", [](frmvenVendas* w) { w->tdbNumPed->setTexto("15"); }, 2},
      {"número e complemento", [](frmvenVendas* w) { w->tdbNumPed->setTexto("15"); w->tdbComplemto->setText("B"); }, 1},
      {"data", [](frmvenVendas* w) { w->tdbDataPed->setData(QDate(2026, 3, 2)); }, 2},
      {"auxiliar", [](frmvenVendas* w) { w->tdbAuxiliar->setTexto("8"); }, 1},
      {"nota fiscal", [](frmvenVendas* w) { w->tdbNF->setTexto("900"); }, 1},
      {"cliente", [](frmvenVendas* w) { w->ucsCliFor->setDocto(kConsultaCliente); }, 2},
  };
  auto* w = abreVenda();
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    w->Limpar();
    w->tdbComplemto->clear();
    w->tdbDataPed->setData(QVariant());
    c.preenche(w);
    w->Procurar();
    EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    EXPECT_EQ(w->adoRSVenda.RecordCount(), c.linhas);
    msgs().reset();
  }
  // The anonymous customer's name is the one typed with the order.
  w->Limpar();
  w->tdbNumPed->setTexto("16");
  w->tdbComplemto->setText("A");
  w->Procurar();
  EXPECT_EQ(w->adoRSVenda.value("cf_nome").toString(), "AVULSO");
  EXPECT_EQ(w->ucsCliFor->Docto(), "");
  EXPECT_EQ(w->ucsCliFor->Nome(), "AVULSO");
}

TEST_P(VendaConsulta, ProcurarSemLinhaENotaInvalida) {
  pedido(15);
  auto* w = abreVenda();
  w->Limpar();
  w->tdbNumPed->setTexto("99");
  msgs().answer(1);
  w->Procurar();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "Não existem linhas para esta condição.");
  EXPECT_EQ(msgs().shown[0].style, 64);
  EXPECT_EQ(msgs().shown[0].title, "Procura Tabela pedidos");
  EXPECT_EQ(w->tdbNumPed->valor(), "");
  msgs().reset();

  // A text in the invoice field that is no number: logged, the question-styled message, cleared.
  w->Limpar();
  w->tdbNumPed->setTexto("15");
  w->tdbNF->setInputMask(QString());
  w->tdbNF->setText("12x");
  msgs().answer(1);
  w->Procurar();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_TRUE(msgs().shown[0].text.startsWith("As informações para procura não são válidas.\n\rAcerte e tente novamente!\n\r"))
      << msgs().shown[0].text.toStdString();
  EXPECT_EQ(msgs().shown[0].style, 32);
  EXPECT_EQ(msgs().shown[0].title, "Procura Tabela pedidos");
  EXPECT_EQ(w->tdbNumPed->valor(), "");
}

TEST_P(VendaConsulta, MovimentosEConsultaMostramAVenda) {
  pedido(15, {{"ped_obs", "PRIMEIRA"}});
  pedido(16, {{"ped_obs", "SEGUNDA"}});
  pedido(17, {{"ped_obs", "TERCEIRA"}});
  QTemporaryDir pasta;
  strPastaLayouts = QDir(pasta.path()).absolutePath() + "/";
  ASSERT_TRUE(QFile::copy(":/db/sample/grades/pedidos.lyt", strPastaLayouts + "pedidos.lyt"));
  auto* w = abreVenda();
  w->Limpar();
  w->Procurar();
  ASSERT_EQ(w->adoRSVenda.RecordCount(), 3);
  const QString primeira = w->tdbObs->text();
  w->Ultimo();
  const QString ultima = w->tdbObs->text();
  EXPECT_NE(primeira, ultima);
  w->Anterior();
  EXPECT_EQ(w->tdbObs->text(), "SEGUNDA");
  w->Primeiro();
  EXPECT_EQ(w->tdbObs->text(), primeira);
  w->Proximo();
  EXPECT_EQ(w->tdbObs->text(), "SEGUNDA");

  // The query window lists the window's own rows; a pick shows that sale.
  w->Consultar();
  frmConsulta* c = frmConsulta::Instancia();
  ASSERT_TRUE(c);
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  ASSERT_EQ(c->grdConsulta->model()->rowCount(), 3);
  c->grdConsulta->setCurrentIndex(c->grdConsulta->model()->index(2, 0));
  c->grdConsulta_DblClick();
  EXPECT_EQ(w->tdbObs->text(), ultima);
  EXPECT_EQ(w->adoRSVenda.AbsolutePosition(), 3);
}

// ---- Plans and printing

TEST_P(VendaConsulta, SimulaPlanosDivideArredondaEVence30Dias) {
  exec("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_desabilitado) "
       "values (1, 5, 'tres vezes', '+', 10, 'N')");
  exec("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_desabilitado) "
       "values (1, 6, 'quatro', '-', 5, 'N')");
  exec("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_desabilitado) "
       "values (1, 8, 'fora de uso', '+', 0, 'S')");
  for (int k = 1; k <= 3; ++k) cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela) values (1, 5, ?)", {k});
  for (int k = 1; k <= 4; ++k) cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela) values (1, 6, ?)", {k});
  const QString sql = "select * from cond_pagto where emp_codigo = 1 and cpr_desabilitado = 'N'";
  ASSERT_TRUE(ImpPedOrc::SimulaPlanos(C("100"), QDate(2025, 1, 31), sql));
  const auto& a = xaImpressaoPedido;
  // A VISTA (no terms), TRES VEZES (3 rows), QUATRO (4 rows), each plan followed by an empty row.
  ASSERT_EQ(a.UpperBound(1), 2 + 4 + 5);
  EXPECT_EQ(a(1, 0).toString(), "A VISTA");
  EXPECT_EQ(a(1, 1).toString(), "1");
  EXPECT_EQ(a(1, 3).toString(), "100,00");
  EXPECT_EQ(a(1, 5).toString(), "100,00");
  EXPECT_EQ(a(2, 0).toString(), "");
  const QStringList valores{a(3, 3).toString(), a(4, 3).toString(), a(5, 3).toString()};
  EXPECT_EQ(valores, QStringList({"36,67", "36,67", "36,66"}));
  EXPECT_EQ(a(3, 0).toString(), "TRES VEZES");
  EXPECT_EQ(a(3, 4).toString(), "");
  EXPECT_EQ(a(5, 4).toString(), "10,00");
  EXPECT_EQ(a(5, 5).toString(), "110,00");
  const QStringList vencimentos{a(7, 2).toString(), a(8, 2).toString(), a(9, 2).toString(), a(10, 2).toString()};
  EXPECT_EQ(vencimentos, QStringList({"31/01/2025", "02/03/2025", "01/04/2025", "01/05/2025"}));
  EXPECT_EQ(a(10, 4).toString(), "-5,00");
  EXPECT_EQ(a(10, 5).toString(), "95,00");
}

TEST_P(VendaConsulta, ImprimirUmOrcamentoPassaPeloSeletorDePlanos) {
  pedido(30, {{"ped_status", 0}});
  linha("pedidos_itens", {{"emp_codigo", 1}, {"est_codigo", 1}, {"ped_numero", 30}, {"ped_compl", "A"},
                          {"item_numero", 1}, {"prod_codigo", "P1"}, {"item_qtde", 1.0}, {"item_vlunit", 100.0},
                          {"item_total", 100.0}});
  pedido(31, {{"ped_status", 2}});
  linha("pedidos_itens", {{"emp_codigo", 1}, {"est_codigo", 1}, {"ped_numero", 31}, {"ped_compl", "A"},
                          {"item_numero", 1}, {"prod_codigo", "P1"}, {"item_qtde", 1.0}, {"item_vlunit", 100.0},
                          {"item_total", 100.0}});
  auto* w = abreVenda();
  relatoriotest::Janelas janelas;
  // A quote: the picker first (everything kept), then the quote's preview.
  procura(w, 30);
  w->tdbComplemto->setText("a");  // the complement is searched in capitals
  testkit::modals().script("frmvenPlanos", [](QWidget& d) { d.findChild<QPushButton*>("cmdContinua")->click(); });
  w->Imprimir();
  EXPECT_EQ(testkit::modals().pending(), 0);
  EXPECT_EQ(janelas.mostradas, 1);
  EXPECT_EQ(xaImpressaoPedido.UpperBound(1), 2);  // A VISTA and its empty row
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  // A confirmed sale previews the order without the picker.
  procura(w, 31);
  w->Imprimir();
  EXPECT_EQ(janelas.mostradas, 2);
  // A number that was never recorded.
  w->tdbNumPed->setTexto("77");
  msgs().answer(1);
  w->Imprimir();
  ASSERT_EQ(msgs().shown.size(), 1);
  EXPECT_EQ(msgs().shown[0].text, "O pedido ainda não foi incluído, portanto não pode ser impresso!");
  EXPECT_EQ(msgs().shown[0].style, 64);
  EXPECT_EQ(msgs().shown[0].title, "Pedidos");
  EXPECT_EQ(janelas.mostradas, 2);
}

TEST_P(VendaConsulta, ComprovanteEPromissoriasNaTelaVaziaAvisam) {
  auto* w = abreVenda();
  w->Limpar();
  msgs().answer(1);
  msgs().answer(1);
  w->ImpMat();
  w->ImpProm();
  ASSERT_EQ(msgs().shown.size(), 2);
  EXPECT_EQ(msgs().shown[0].text, "Você de ve selecionar um registro Antes de Imprimir");
  EXPECT_EQ(msgs().shown[0].style, 48);
  EXPECT_EQ(msgs().shown[0].title, "imprimi comprovante ");
  EXPECT_EQ(msgs().shown[1].title, "imprimi Duplicatas ");
}

// The promissory notes of a stored sale from the window's current row, for a registered
// customer and for a consumer who gave no CPF, to the station's note printer.
TEST_P(VendaConsulta, PromissoriasDaVendaAtualVaoParaAImpressoraDeNotas) {
  const QString saida = root->file("notas.prn");
  print::addFilePrinter("Notas", saida);
  struct Restaura {
    ~Restaura() { print::removeFilePrinter("Notas"); }
  } restaura;
  Param::GravaParametro(Param::ImpressoraDocumento(9), "Notas", QString(), strEstacao, 9, "IMPRESSORA", QString());
  QDir().mkpath(root->file("dados"));
  const QString layout = root->file("dados/promissoria.sc$");
  {
    QStringList a;
    for (int i = 1; i <= 60; ++i) a << QString("a%1").arg(i);
    QFile f(layout);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(("Sub ImpPOMat(" + a.join(", ") +
             ")\n  a1 = a8 & \" \" & a34 & \" \" & FormatDateTime(a17, vbShortDate) & \" \" & a18 & \" [\" & a9 & "
             "\"] \" & a12 & vbLf\nEnd Sub\n")
                .toUtf8());
  }
  parametro(0, "41", layout);
  parametro(3, "13", "Real");
  parametro(3, "14", "Reais");
  exec("update empresa set emp_cgc = '12.345.678/0001-90' where emp_codigo = 1");
  const struct {
    const char* nome;
    int numero;
    const char* docto;
    QVariant cliente;  // the name typed for a consumer
    QStringList notas;
  } casos[] = {
      {"registered", 40, kConsultaCliente, QVariant(),
       {"000040 1/2 10/04/2026 47,5 [111.444.777-35] JOAO", "000040 2/2 10/05/2026 47,5 [111.444.777-35] JOAO"}},
      {"consumer without CPF", 41, "999.999.999-99", QStringLiteral("MARIA"),
       {"000041 1/2 10/04/2026 47,5 [] MARIA", "000041 2/2 10/05/2026 47,5 [] MARIA"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    pedido(c.numero, {{"ped_status", 2}, {"cf_docto", c.docto}, {"ped_cliente", c.cliente}, {"ped_natoper", "5102"},
                      {"ped_nocomp", "1"}});
    for (int n : {2, 1})  // stored out of order: the notes come by due date
      linha("pedidos_parcelas", {{"emp_codigo", 1}, {"est_codigo", 1}, {"ped_numero", c.numero}, {"ped_compl", "A"},
                                 {"parc_numero", n}, {"parc_vencto", QDate(2026, 3 + n, 10)}, {"parc_valor", 47.5},
                                 {"parc_condicao", "000000001"}});
    auto* w = abreVenda();
    procura(w, c.numero);
    QFile::remove(saida);
    w->ImpProm();
    EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(f.readAll()).split('\n', Qt::SkipEmptyParts), c.notas);
  }
}

// A row of the search stored otherwise since (another customer, condition and lines): the sale
// shows as it is stored now, not as the search's row foresaw it.
TEST_P(VendaConsulta, ARowOfTheSearchStoredOtherwiseSinceShowsAsStoredNow) {
  exec("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_desabilitado) "
       "values (1, 6, 'QUATRO', '-', 5, 'N')");
  pedido(70, {{"ped_obs", "PRIMEIRA"}});
  pedido(71, {{"ped_obs", "SEGUNDA"}});
  auto* w = abreVenda();
  w->Limpar();
  w->Procurar();
  ASSERT_EQ(w->adoRSVenda.RecordCount(), 2);
  exec("update pedidos set cf_docto = '999.999.999-99', ped_cliente = 'MARIA', cpr_num = 6, ped_obs = 'NOVA' "
       "where ped_numero = 71");
  linha("pedidos_itens", {{"emp_codigo", 1}, {"est_codigo", 1}, {"ped_numero", 71}, {"ped_compl", "A"}, {"item_numero", 1},
                          {"prod_codigo", "P1"}, {"item_descr", "DIPIRONA 500MG"}, {"item_vlunit", 2.5}, {"item_qtde", 1},
                          {"item_subtotal", 2.5}, {"item_total", 2.5}});
  w->Ultimo();
  EXPECT_EQ(w->tdbObs->text(), "NOVA");
  EXPECT_EQ(w->ucsCliFor->Docto(), "");
  EXPECT_EQ(w->ucsCliFor->Nome(), "MARIA");
  EXPECT_EQ(w->tdbCP->text(), "6");
  EXPECT_EQ(w->xaVendaItens.UpperBound(1), 1);
  EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
}

// The condition a stored sale shows: its own when the list holds it; else the one the customer's
// billing details chose, else the clearing's first one (what the window showed before it).
TEST_P(VendaConsulta, AStoredSaleShowsItsConditionOrTheOneBeforeItWhenTheListHasNotIt) {
  exec("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_desabilitado) "
       "values (1, 5, 'TRES VEZES', '+', 10, 'N')");
  exec("insert into cond_pagto (emp_codigo, cpr_num, cpr_descricao, cpr_operacao, cpr_valor, cpr_desabilitado) "
       "values (1, 6, 'QUATRO', '-', 5, 'N')");
  for (int k = 1; k <= 3; ++k) cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela) values (1, 5, ?)", {k});
  for (int k = 1; k <= 4; ++k) cnnBanco.Execute("insert into cond_pagto_prazos (emp_codigo, cpr_num, cpr_parcela) values (1, 6, ?)", {k});
  auto* w = abreVenda();
  // What the window shows with a condition of the list chosen by hand (the first one: row 0).
  auto mostrada = [&] {
    return QStringList{w->tdbCP->text(), w->lblAlteracao->text(), w->lblParcelas->text(),
                       w->tdbAjuste->property("Tag").toString()};
  };
  auto escolhida = [&](int cpr) {
    w->Limpar();
    const int linha = cpr == 0 ? 0 : Janelas::BuscaItemDataLista(w->lstCondicoes, cpr);
    EXPECT_GE(linha, 0);
    w->lstCondicoes->setCurrentRow(linha);
    w->lstCondicoes_Click();
    return mostrada();
  };
  const QStringList primeira = escolhida(0), cinco = escolhida(5), seis = escolhida(6);
  ASSERT_NE(cinco, seis);
  ASSERT_NE(primeira, seis);
  const struct {
    const char* nome;
    int guardada;
    QVariant faturamento;  // the billing details' condition; none: no billing row
    QStringList esperada;
  } casos[] = {
      {"its own", 6, QVariant(), seis},
      {"its own, over the billing details'", 6, 5, seis},
      {"not in the list: the first one", 99, QVariant(), primeira},
      {"not in the list: the billing details'", 99, 5, cinco},
  };
  int numero = 60;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    exec("delete from clifor_fat");
    if (c.faturamento.isValid())
      cnnBanco.Execute("insert into clifor_fat (cf_docto, emp_codigo, est_codigo, cpr_num) values (?, 1, 1, ?)",
                       {kConsultaCliente, c.faturamento});
    pedido(++numero, {{"cpr_num", c.guardada}});
    procura(w, numero);
    EXPECT_EQ(mostrada(), c.esperada);
    EXPECT_TRUE(msgs().shown.isEmpty()) << msgs().shown.value(0).text.toStdString();
  }
}

// A stored sale shown takes as many round trips to PostgreSQL whatever its lines, and no more than
// the clearing, the search and the header's snapshot (with everything the showing reads) need,
// one each: counted by the delaying proxy with 20 and with 200 lines (tests/support/rede/IdasEscala.h).
TEST_P(VendaConsulta, AStoredSaleShownTakesTheSameRoundTripsWhateverItsLines) {
  if (cnnBanco.engine() != db::Engine::PostgreSQL) GTEST_SKIP() << "as idas contam-se no PostgreSQL";
  frmvenVendas* w = nullptr;
  int numero = 10;
  testkit::ConfereEscala(
      "venda guardada mostrada", cnnBanco,
      [&](int n) {
        if (!w) w = abreVenda();
        pedido(++numero, {{"ped_status", 2}});
        // Settled at the counter: its cheques and species are shown too.
        linha("pedidos_parcelas", {{"emp_codigo", 1}, {"est_codigo", 1}, {"ped_numero", numero}, {"ped_compl", "A"},
                                   {"parc_numero", 1}, {"parc_vencto", QDate(2026, 3, 1)}, {"parc_valor", 2.5 * n},
                                   {"parc_condicao", "000000002"}});
        for (int i = 1; i <= n; ++i)
          linha("pedidos_itens", {{"emp_codigo", 1}, {"est_codigo", 1}, {"ped_numero", numero}, {"ped_compl", "A"},
                                  {"item_numero", i}, {"prod_codigo", "P1"}, {"item_descr", "DIPIRONA 500MG"},
                                  {"item_vlunit", 2.5}, {"item_qtde", 1}, {"item_subtotal", 2.5}, {"item_total", 2.5}});
      },
      [&](int n) {
        procura(w, numero);
        EXPECT_EQ(w->xaVendaItens.UpperBound(1), n);
        EXPECT_EQ(w->dblValorRecebido, vb::Currency(2.5 * n));
      },
      3);
  // The search and the showing alone, the clearing and the number typed before them.
  testkit::ConfereEscala(
      "venda guardada procurada", cnnBanco,
      [&](int n) {
        pedido(++numero, {{"ped_status", 2}});
        // Settled at the counter: its cheques and species are shown too.
        linha("pedidos_parcelas", {{"emp_codigo", 1}, {"est_codigo", 1}, {"ped_numero", numero}, {"ped_compl", "A"},
                                   {"parc_numero", 1}, {"parc_vencto", QDate(2026, 3, 1)}, {"parc_valor", 2.5 * n},
                                   {"parc_condicao", "000000002"}});
        for (int i = 1; i <= n; ++i)
          linha("pedidos_itens", {{"emp_codigo", 1}, {"est_codigo", 1}, {"ped_numero", numero}, {"ped_compl", "A"},
                                  {"item_numero", i}, {"prod_codigo", "P1"}, {"item_descr", "DIPIRONA 500MG"},
                                  {"item_vlunit", 2.5}, {"item_qtde", 1}, {"item_subtotal", 2.5}, {"item_total", 2.5}});
        w->Limpar();
        w->tdbNumPed->setTexto(QString::number(numero));
        w->tdbComplemto->setText("A");
      },
      [&](int n) {
        w->Procurar();
        EXPECT_EQ(w->xaVendaItens.UpperBound(1), n);
      },
      2);
}

VESK_DB_SUITE(VendaConsulta);

}  // namespace vendastelatest
