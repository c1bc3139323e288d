// The order-slip sale's recording: one table of sales, each checked against the rows it must
// leave; the refusals; a failure injected at each written table leaves every table as it was;
// the agreement-card authorisation through the scripted authoriser, kind by kind.

#include "authorisers/farmaciapopular/frmSngpcVendas.h"
#include "sales/slip/GravacaoComanda.h"
#include "sales/posting/Encerramento.h"

#include "common/shell/Formularios.h"
#include "common/shell/Layout.h"
#include "common/shell/frmMenu.h"
#include "tests/support/kit/FalhaTabela.h"
#include "tests/support/main/ScriptedModals.h"

#include <QDialog>
#include <QLineEdit>

#include "common/Sessao.h"
#include "platform/crypto/Cifra.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Format.h"
#include "sales/posting/tests/PostingFixture.h"
#include "tests/support/kit/AutorizadorRoteirizado.h"
#include "tests/support/kit/Reservas.h"
#include "tests/support/kit/RetratoTabelas.h"

#include <functional>

namespace {

using vb::Currency;
using Comanda::EstadoComanda;
using Comanda::TelaComanda;

const QDate kDiaComanda(2026, 3, 10);
const QString kClienteComanda = QStringLiteral("529.982.247-25");

// The tables a slip sale writes, and the stock.
const QStringList& tabelasComanda() {
  static const QStringList t = {"pedidos",       "pedidos_itens",   "mov_estoque",      "pedidos_parcelas",
                                "receber",       "receber_detalhe", "receber_movto",    "receber_ccusto",
                                "mov_finan",     "mov_caixa",       "mov_caixa_esp",    "mov_caixa_cc",
                                "cheques",       "pedidos_manut",   "pedidos_manut_itens", "entregas",
                                "entregas_status", "clientes_continuo", "comanda",       "estoque_detalhe",
                                "produtos_detalhe", "caixas_status"};
  return t;
}

class ComandaGravacaoTest : public postingtest::PostingFixture {
 public:
  using PostingFixture::produto;
  void SetUp() override {
    PostingFixture::SetUp();
    if (IsSkipped() || HasFailure()) return;
    strUsuario = "ANA";
    intConvenioComunix = 0;
    static_cast<ui::FakeClock&>(ui::clock()).set(QDateTime(kDiaComanda, QTime(14, 5, 9)));
    produto("P1", 10, 2);
    produto("P2", 10, 1);
    produto("K1", 5, 4, "2");
    componente("K1", "P2", 2);
    produto("U1", 10, 3);
    produto("0123456789012345", 10, 2);
    cnnBanco.Execute("update produtos set prod_uso_continuo = 'S', prod_qtde_emb = 30 where prod_codigo = 'U1'");
    cnnBanco.Execute("update produtos_detalhe set prod_ultcusme = 1.75 where prod_codigo = 'P1'");
    preco("P1", 1, 5);
    for (auto [p, v] : {std::pair{"82", "S"}, {"83", "S"}, {"88", "N"}, {"127", "N"}, {"21", "1"}, {"22", "5"}})
      parametro(6, QString::fromLatin1(p), QString::fromLatin1(v));
    cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values (?, 'JOSE')", {kClienteComanda});
    cnnBanco.Execute("insert into clifor (cf_docto, cf_nome) values ('11.111.111/0001-11', 'REDE')");
    cnnBanco.Execute("insert into pos (emp_codigo, est_codigo, pos_numero, cf_docto) values (1, 1, 3, '11.111.111/0001-11')");
    cnnBanco.Execute("insert into pos (emp_codigo, est_codigo, pos_numero, cf_docto, pos_conexao, pos_cod_acesso, "
                     "pos_senha_acesso) values (1, 1, 8, null, 'http://convenio/ws?wsdl', '77', ?)",
                     {crypto::Cifra("segredo", crypto::ChaveDeTexto(strChaveCripto))});
    cnnBanco.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values "
                     "(1, 'ANA', ?, 'A', 0)",
                     {kDiaComanda});
    for (int seq : {2, 3})
      cnnBanco.Execute("insert into comanda (emp_codigo, est_codigo, com_numero, com_seq, com_status) "
                       "values (1, 1, 15, ?, 'A')",
                       {seq});
    estadoBase();
  }
  // A new sale of the slip: order 500/"cx" of the registered customer, coupon mode.
  void estadoBase() {
    v = EstadoComanda();
    t = TelaComanda();
    v.Cupom_NF = "C";
    v.wPedido = 500;
    v.wPedCompl = "cx";
    v.wNatOperPDV = "5102";
    v.wComplNatOperPDV = "1";
    v.wOperCaixaPDV = 1;
    v.wTipoDevolucaoPDV = 4;
    v.blnGravacaoPendente = true;
    t.tdbDoctoClien = kClienteComanda;
    t.tdbDescClient = "JOSE";
    t.tdbDataPed = kDiaComanda;
    t.cmbVendedor = 2;
    t.cmbCP = 1;
    t.cmbTabela = 1;
  }
  void TearDown() override {
    lngComandaCarregada = 0;
    intConvenioComunix = 0;
    PostingFixture::TearDown();
  }

  // A line: code, quantity, unit price; the total is their product less `ajuste`.
  void item(const QString& codigo, const char* qtde, const char* unit, bool devolvida = false, const char* ajuste = "0") {
    const int l = v.XAItens.AppendRow();
    const Currency q = Currency::parse(qtde), u = Currency::parse(unit), a = Currency::parse(ajuste);
    auto txt = [](Currency c) { return vb::Format(c.toDouble(), "###,###,##0.00##"); };
    v.XAItens(l, Comanda::ItItem) = l;
    v.XAItens(l, Comanda::ItCodigo) = codigo;
    v.XAItens(l, Comanda::ItDescricao) = "Produto " + codigo;
    v.XAItens(l, Comanda::ItUnitario) = txt(u);
    v.XAItens(l, Comanda::ItQtde) = txt(q);
    v.XAItens(l, Comanda::ItSubtotal) = txt(u * q);
    v.XAItens(l, Comanda::ItAjusteValor) = txt(a);
    v.XAItens(l, Comanda::ItTotal) = txt(u * q + a);
    v.XAItens(l, Comanda::ItUnidade) = "CX";
    v.XAItens(l, Comanda::ItVendedor) = "2";
    v.XAItens(l, Comanda::ItDevolvido) = devolvida ? 1 : 0;
    if (!devolvida) t.tdbSubtotal += u * q;
  }
  void parcela(int n, const char* valor, const QString& condicao, QDate vence = kDiaComanda) {
    const int l = v.xaParcelasVenda.AppendRow();
    v.xaParcelasVenda(l, 0) = n;
    v.xaParcelasVenda(l, 1) = vence.toString("dd/MM/yyyy");
    v.xaParcelasVenda(l, 2) = vb::Format(Currency::parse(valor).toDouble(), "###,###,##0.00");
    v.xaParcelasVenda(l, 3) = condicao;
    if (condicao == vendas::kParcelaCaixa) v.dblValorRecebido += Currency::parse(valor);
    if (condicao == vendas::kParcelaEntrega) v.dblValorContraEntrega += Currency::parse(valor);
  }
  void especie(int codigo, const char* valor) {
    const int l = v.xaEspeciesVenda.AppendRow();
    v.xaEspeciesVenda(l, 0) = codigo;
    v.xaEspeciesVenda(l, 1) = "DINHEIRO";
    v.xaEspeciesVenda(l, 2) = vb::Format(Currency::parse(valor).toDouble(), "###,###,##0.00");
  }

  void continuoGuardado(const QString& prod, const QVariant& porDia) {
    cnnBanco.Execute("insert into clientes_continuo (cf_docto, prod_codigo, cont_qtde_dia, cont_qtde_compra, "
                     "cont_dt_compra, cont_dt_proxima) values (?, ?, ?, 1, ?, ?)",
                     {kClienteComanda, prod, porDia, kDiaComanda.addDays(-20), kDiaComanda.addDays(5)});
  }
  void falhaInsercao(const QString& tabela) {
    testkit::FalhaInsercao(cnnBanco, tabela);
  }
  void tiraFalha(const QString& tabela) {
    testkit::TiraFalha(cnnBanco, tabela);
  }
  Comanda::ResultadoComanda grava(bool geraReceber = true, bool cartao = false, bool alterar = false) {
    // As the include does: the controlled-medicine forms first, then the transaction.
    Comanda::TelasControlados(cnnBanco, v, t);
    cnnBanco.BeginTrans();
    const auto r = Comanda::GravaComanda(cnnBanco, v, t, geraReceber, cartao, alterar);
    if (r.desfecho == vendas::Desfecho::Gravada) cnnBanco.CommitTrans();
    else if (cnnBanco.transactionLevel() > 0) cnnBanco.RollbackTrans();
    return r;
  }
  QStringList retrato() { return testkit::RetratoTabelas(cnnBanco, tabelasComanda(), {"id", "dat_alteracao"}); }
  QString pedido(const char* colunas) {
    return um(QString("select %1 from pedidos where ped_numero = 500").arg(colunas));
  }
  QStringList itens(const char* colunas = "item_numero, prod_codigo, prod_tipo, item_qtde, est_docto, pre_valor") {
    return tabela(QString("select %1 from pedidos_itens order by item_numero").arg(colunas));
  }

  EstadoComanda v;
  TelaComanda t;
};

// ---- One table of sales

TEST_P(ComandaGravacaoTest, CadaVendaDeixaAsLinhasQueDeve) {
  struct Caso {
    const char* nome;
    std::function<void(ComandaGravacaoTest&)> monta;
    bool geraReceber, cartao;
    std::vector<std::pair<QString, QStringList>> esperado;  // query -> rows
  };
  const QString cab = "select ped_status, cf_docto, ped_emissao, ped_total, ped_natoper, ped_formapagto, ped_tipofrete, "
                      "ped_tipo, ped_auxiliar, cf_docto_pos, movto_seq from pedidos";
  const QString lin = "select item_numero, prod_codigo, prod_tipo, item_qtde, est_docto, pre_valor, prod_codigo_sec "
                      "from pedidos_itens order by item_numero";
  const QString est = "select prod_codigo, prod_estatual from produtos_detalhe where prod_codigo <> '0123456789012345' "
                      "order by prod_codigo";
  const QString rec = "select rec_docto, cf_docto, rec_valprin from receber order by rec_docto";
  const QString baixa = "select rec_docto, rd_parcela, rm_valor, movto_seq from receber_movto";
  const QString caixa = "select esp_codigo, esp_valor from mov_caixa_esp order by esp_valor";
  const QString dev = "select item_numero, prod_codigo, man_qtde, man_total, est_indice from pedidos_manut_itens";
  const QString devCab = "select man_historico, man_codigo, man_valor from pedidos_manut";
  const QString ent = "select ent_status, ent_data, ent_ender, ent_cep, ent_vr_troco, ent_observacao from entregas";
  const QString entSt = "select ent_st_sequencia, ent_st_status, ent_st_datahora, ent_st_usuario from entregas_status";
  const QString cont = "select prod_codigo, cont_qtde_dia, cont_qtde_compra, cont_dt_compra, cont_dt_proxima "
                       "from clientes_continuo";
  const QString com = "select com_seq, com_status, ped_numero, ped_compl from comanda order by com_seq";
  const Caso casos[] = {
      {"dinheiro com troco",
       [](ComandaGravacaoTest& f) {
         f.item("P1", "2", "5");
         f.t.tdbTotal = Currency(10);
         f.parcela(1, "10", vendas::kParcelaCaixa);
         f.especie(1, "20");
         f.v.lngSeqMovFinan = 1;
       },
       true, false,
       {{cab, {"2|" + kClienteComanda + "|2026-03-10|10|5102|0|1|S|-||1"}},
        {lin, {"1|P1|P|2|-|5|-"}},
        {est, {"K1|5", "P1|8", "P2|10", "U1|10"}},
        {rec, {"000500/CX|" + kClienteComanda + "|10"}},
        {baixa, {"000500/CX|1|10|1"}},
        {caixa, {"1|10"}}}},
      {"dois recebimentos no caixa: o rateio do caixa cobre a soma das baixas",
       [](ComandaGravacaoTest& f) {
         f.item("P1", "4", "5");
         f.t.tdbTotal = Currency(20);
         f.parcela(1, "5", vendas::kParcelaCaixa);
         f.parcela(2, "5", vendas::kParcelaCaixa);
         f.parcela(3, "10", vendas::kParcelaCredito, kDiaComanda.addDays(30));
         f.especie(1, "10");
         f.v.lngSeqMovFinan = 1;
       },
       true, false,
       {{baixa, {"000500/CX|1|5|1", "000500/CX|2|5|1"}},
        {"select sum(cxcc_valor) from mov_caixa_cc", {"10"}}}},
      {"crediário",
       [](ComandaGravacaoTest& f) {
         f.item("P1", "1", "5");
         f.t.tdbTotal = Currency(5);
         f.parcela(1, "5", vendas::kParcelaCredito, kDiaComanda.addDays(30));
       },
       true, false,
       {{rec, {"000500/CX|" + kClienteComanda + "|5"}}, {baixa, {}}, {caixa, {}}}},
      {"cartão de terminal: título do dono do terminal",
       [](ComandaGravacaoTest& f) {
         f.item("P1", "1", "5");
         f.t.tdbTotal = Currency(5);
         f.t.cmbPOS = 3;
         f.t.tdbDoctoCt = "778899";
         f.parcela(1, "5", vendas::kParcelaCartao, kDiaComanda.addDays(30));
       },
       true, true,
       {{rec, {"778899|11.111.111/0001-11|5"}}, {"select cf_docto_pos from pedidos", {"11.111.111/0001-11"}}}},
      {"cartão de convênio: título do cliente sob o documento do pedido",
       [](ComandaGravacaoTest& f) {
         f.item("P1", "1", "5");
         f.t.tdbTotal = Currency(5);
         f.v.lngPosConvenio = 8;
         f.v.wCon_Web = "5";
         f.v.wNumCartao = "1234";
         f.v.wNum_Autor = 42;
         f.v.wNumChapa = "0077";
         f.v.wNomeCartao = " MARIA ";
         f.parcela(1, "5", vendas::kParcelaCartao, kDiaComanda.addDays(30));
       },
       true, false,
       {{rec, {"000500/CX|" + kClienteComanda + "|5"}},
        {"select ped_autorizacao, ped_cartao, ped_cartao_nome, pos_numero, ped_chapa from pedidos",
         {"42|1234|MARIA|5|77"}}}},
      {"orçamento: linhas e parcelas apenas, devolvida como D",
       [](ComandaGravacaoTest& f) {
         f.v.blnOrcamento = true;
         f.t.optOrcamento = true;
         f.t.tdbComanda = "15";
         f.t.chkEntrega = true;
         f.item("P1", "2", "5");
         f.item("P2", "1", "3", true);
         f.t.tdbTotal = Currency(7);
         f.t.tdbTotDev = Currency(3);
         f.parcela(1, "7", vendas::kParcelaCaixa);
         f.v.lngSeqMovFinan = 1;
       },
       true, false,
       {{cab, {"0|" + kClienteComanda + "|-|7|5102|0|1|S|15||-"}},
        {lin, {"1|P1|P|2|-|-|-", "2|P2|D|1|-|-|-"}},
        {est, {"K1|5", "P1|10", "P2|10", "U1|10"}},
        {"select parc_numero, parc_valor from pedidos_parcelas", {"1|7"}},
        {rec, {}}, {caixa, {}}, {dev, {}}, {ent, {}}}},
      {"pedido de venda tipo O: auxiliar é o próprio número",
       [](ComandaGravacaoTest& f) {
         f.v.blnOrcamento = true;
         f.v.wTipoVenda = "O";
         f.item("P1", "1", "5");
         f.t.tdbTotal = Currency(5);
       },
       true, false,
       {{"select ped_status, ped_emissao, ped_auxiliar from pedidos", {"1|-|500"}}}},
      {"transferência: natureza 5999, último custo como preço",
       [](ComandaGravacaoTest& f) {
         f.v.Cupom_NF = "T";
         f.t.tdbNF = "321";
         f.t.tdbSerieNF = "U";
         f.item("P1", "1", "5");
         f.t.tdbTotal = Currency(5);
       },
       false, false,
       {{"select ped_natoper, ped_nocomp, ped_nf, ped_serienf from pedidos", {"5999|1|321|U"}},
        {lin, {"1|P1|P|1|-|1.75|-"}}}},
      {"devolvidas: lacunas na numeração, manutenção e estoque de volta",
       [](ComandaGravacaoTest& f) {
         f.item("P1", "1", "5");
         f.item("P2", "1.2346", "3", true);
         f.item("P1", "1", "5");
         f.t.tdbTotDev = Currency::parse("3.70");
         f.t.tdbTotal = Currency::parse("6.30");
       },
       false, false,
       {{lin, {"1|P1|P|1|-|5|-", "3|P1|P|1|-|5|-"}},
        {dev, {"2|P2|1.235|3.7|3"}},
        {devCab, {"Venda - Comanda|4|3.7"}},
        {est, {"K1|5", "P1|8", "P2|11.235", "U1|10"}},
        {"select est_indice, prod_codigo, ent_qtde, sai_qtde, ope_codigo from mov_estoque order by est_indice",
         {"1|P1|0|1|V", "2|P1|0|1|V", "3|P2|1.2346|0|D"}}}},
      {"entrega com troco, apóstrofo, data-hora da venda",
       [](ComandaGravacaoTest& f) {
         f.t.chkEntrega = true;
         f.item("P1", "1", "43.50");
         f.t.tdbTotal = Currency::parse("43.50");
         f.parcela(1, "43.50", vendas::kParcelaEntrega);
         f.v.wEnt_Ender = "RUA D'ÁGUA, 10";
         f.v.wEnt_CEP = 50000000;
         f.v.wEnt_Valor = Currency(50);
         f.v.wEnt_Obs = "portão 'azul'";
         f.t.tdbDataPed = kDiaComanda.addDays(-1);
       },
       true, false,
       {{ent, {"0|2026-03-09|RUA D'ÁGUA, 10|50000000|6.5|portão 'azul'"}},
        {entSt, {"1|0|2026-03-09 14:05:09|ANA"}}}},
      {"uso contínuo: primeira compra e recompra por 30 dias; a comanda fecha só a sua sequência",
       [](ComandaGravacaoTest& f) {
         cnnBanco.Execute("update parametros set par_descricao = 'T' where par_tabela = 6 and par_posicao = '88'");
         f.continuoGuardado("U1", "2");
         f.item("U1", "2", "5");
         f.item("P1", "1", "5");
         f.t.tdbTotal = Currency(15);
         f.v.blnComandaCarregada = true;
         f.t.tdbComanda = "15";
         lngComandaCarregada = 3;
         f.v.versaoComanda = vendas::VersaoComanda(cnnBanco, 1, 1, 15, 3);  // as its load read it
       },
       false, false,
       {{cont, {"U1|2|2|2026-03-10|2026-04-09"}},
        {com, {"2|A|-|-", "3|F|500|CX"}}}},
      {"uso contínuo sem quantidade diária guarda a data seguinte; sem valor conta 1 por dia",
       [](ComandaGravacaoTest& f) {
         cnnBanco.Execute("update parametros set par_descricao = 'T' where par_tabela = 6 and par_posicao = '88'");
         f.produto("U2", 10, 3);
         cnnBanco.Execute("update produtos set prod_uso_continuo = 'S', prod_qtde_emb = 30 where prod_codigo = 'U2'");
         f.continuoGuardado("U1", 0);
         f.continuoGuardado("U2", QVariant());
         f.item("U1", "2", "5");
         f.item("U2", "2", "5");
         f.t.tdbTotal = Currency(20);
       },
       false, false,
       {{cont + " order by prod_codigo", {"U1|0|2|2026-03-10|2026-03-15", "U2|-|2|2026-03-10|2026-05-09"}}}},
      {"uso contínuo em duas linhas do mesmo produto: a segunda conta sobre o que a primeira deixou",
       [](ComandaGravacaoTest& f) {
         cnnBanco.Execute("update parametros set par_descricao = 'T' where par_tabela = 6 and par_posicao = '88'");
         f.produto("U2", 10, 3);
         cnnBanco.Execute("update produtos set prod_uso_continuo = 'S', prod_qtde_emb = 30 where prod_codigo = 'U2'");
         f.continuoGuardado("U2", "2");
         f.item("U1", "2", "5");  // a first purchase: the next line of U1 finds its row
         f.item("U2", "1", "5");
         f.item("U1", "1", "5", true);  // brought back: no purchase
         f.item("P1", "1", "5");
         f.item("U1", "3", "5");
         f.item("U2", "2", "5");
         f.t.tdbTotal = Currency(40);
       },
       false, false,
       {{cont + " order by prod_codigo", {"U1|0|3|2026-03-10|-", "U2|2|2|2026-03-10|2026-04-09"}}}},
      {"uso contínuo só do caixa: vendedor sem caixa aberto não grava",
       [](ComandaGravacaoTest& f) {
         cnnBanco.Execute("update parametros set par_descricao = 'C' where par_tabela = 6 and par_posicao = '88'");
         f.v.wCaixaAberto = false;
         f.item("U1", "2", "5");
         f.t.tdbTotal = Currency(10);
       },
       false, false, {{cont, {}}}},
      {"produto composto: documento de estoque dos componentes",
       [](ComandaGravacaoTest& f) {
         f.item("K1", "1", "8");
         f.t.tdbTotal = Currency(8);
       },
       false, false,
       {{lin, {"1|K1|P|1|1|-|-"}}, {est, {"K1|5", "P1|10", "P2|8", "U1|10"}}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    cnnBanco.BeginTrans();
    testkit::ReiniciaReservas(cnnBanco);  // each case numbers its stock as the first would
    estadoBase();
    c.monta(*this);
    const auto r = grava(c.geraReceber, c.cartao);
    ASSERT_EQ(r.desfecho, vendas::Desfecho::Gravada) << r.mensagem.toStdString();
    EXPECT_FALSE(v.blnGravacaoPendente);
    EXPECT_FALSE(v.blnErroGravacao);
    for (const auto& [sql, linhas] : c.esperado) EXPECT_EQ(tabela(sql), linhas) << sql.toStdString();
    EXPECT_EQ(r.rastro.entrega, conta("entregas") > 0);
    EXPECT_TRUE(msgs().shown.isEmpty());
    msgs().reset();
    cnnBanco.RollbackTrans();
  }
}

// ---- Refusals: rolled back, one message, the number of a new sale cleared

TEST_P(ComandaGravacaoTest, RecusasDesfazemEMostramUmaMensagem) {
  struct Caso {
    const char* nome;
    std::function<void(ComandaGravacaoTest&)> monta;
    bool alterar;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"troca negativa com 6/83 N",
       [](ComandaGravacaoTest& f) {
         cnnBanco.Execute("update parametros set par_descricao = 'N' where par_tabela = 6 and par_posicao = '83'");
         f.t.tdbTotal = Currency(-5);
       },
       false,
       "Não foi possível incluir o pedido.\n\rO valor dos itens devolvidos está maior que o valor dos vendidos!"},
      {"estoque abaixo de zero com 6/82 N",
       [](ComandaGravacaoTest& f) {
         cnnBanco.Execute("update parametros set par_descricao = 'N' where par_tabela = 6 and par_posicao = '82'");
         f.item("P1", "11", "5");
         f.t.tdbTotal = Currency(55);
       },
       false, "Não foi possível incluir o pedido.\n\rProduto P1 abaixo do estoque!\n\rQuantidade de estoque atual é.: 10"},
      {"número de pedido confirmado",
       [](ComandaGravacaoTest& f) {
         cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_status) "
                          "values (1, 1, 500, 'CX', 2)");
         f.item("P1", "1", "5");
         f.t.tdbTotal = Currency(5);
       },
       true, "Não foi possível incluir o pedido.\n\rO número dele se refere a um pedido confirmado."},
      {"orçamento sobre um pedido confirmado",
       [](ComandaGravacaoTest& f) {
         cnnBanco.Execute("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, ped_status) "
                          "values (1, 1, 500, 'CX', 2)");
         f.v.blnOrcamento = true;
         f.item("P1", "1", "5");
         f.t.tdbTotal = Currency(5);
       },
       true, "Não foi possível incluir o orçamento.\n\rO número dele se refere a um pedido confirmado."},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    estadoBase();
    c.monta(*this);
    const QStringList antes = retrato();
    msgs().answer(1);
    const auto r = grava(true, false, c.alterar);
    EXPECT_EQ(r.desfecho, vendas::Desfecho::Recusada);
    EXPECT_TRUE(v.blnErroGravacao);
    EXPECT_TRUE(v.blnGravacaoPendente);
    EXPECT_EQ(cnnBanco.transactionLevel(), 0);
    EXPECT_EQ(retrato(), antes);
    ASSERT_EQ(msgs().shown.size(), 1);
    EXPECT_EQ(msgs().shown[0].text, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(msgs().shown[0].style, 16);
    EXPECT_EQ(msgs().shown[0].title, "Inclusão Tabela pedidos");
    EXPECT_EQ(v.wPedido, c.alterar ? 500 : 0);
    msgs().reset();
    cnnBanco.Execute("delete from pedidos");
    cnnBanco.Execute("update parametros set par_descricao = 'S' where par_tabela = 6 and par_posicao in ('82', '83')");
  }
}

// ---- A failure at any written table: the caller's rollback leaves everything as it was

TEST_P(ComandaGravacaoTest, FalhaEmQualquerTabelaDeixaTudoComoEstava) {
  const QStringList escritas = {"pedidos", "pedidos_itens", "mov_estoque", "pedidos_parcelas", "receber",
                                "receber_detalhe", "receber_movto", "mov_finan", "mov_caixa", "mov_caixa_esp",
                                "pedidos_manut", "pedidos_manut_itens", "entregas", "entregas_status",
                                "clientes_continuo"};
  cnnBanco.Execute("update parametros set par_descricao = 'T' where par_tabela = 6 and par_posicao = '88'");
  // A delivered cash sale with a returned item, which writes to every one of them.
  const auto monta = [this] {
    estadoBase();
    t.chkEntrega = true;
    item("U1", "1", "5");
    item("P2", "1", "3", true);
    t.tdbTotDev = Currency(3);
    t.tdbTotal = Currency(2);
    parcela(1, "2", vendas::kParcelaCaixa);
    especie(1, "2");
    v.lngSeqMovFinan = 1;
  };
  const QStringList antes = retrato();
  for (const QString& tabela : escritas) {
    SCOPED_TRACE(tabela.toStdString());
    monta();
    v.dblValorRecebido = Currency(2);
    falhaInsercao(tabela);
    const auto r = grava();
    EXPECT_EQ(r.desfecho, vendas::Desfecho::Falhou) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.contains("falha de teste")) << r.mensagem.toStdString();
    EXPECT_TRUE(v.blnGravacaoPendente);
    EXPECT_FALSE(v.blnErroGravacao);
    EXPECT_TRUE(msgs().shown.isEmpty());
    tiraFalha(tabela);
    EXPECT_EQ(retrato(), antes);
  }
  // With nothing failing the same sale writes every one of them.
  monta();
  ASSERT_EQ(grava().desfecho, vendas::Desfecho::Gravada);
  for (const QString& tabela : escritas) EXPECT_GT(conta(tabela), 0) << tabela.toStdString();
}

// ---- The authorisation, kind by kind, through the scripted authoriser

TEST_P(ComandaGravacaoTest, AutorizacaoPorTipo) {
  struct Caso {
    const char* nome;
    const char* tipo;
    std::vector<std::pair<QString, std::optional<QString>>> respostas;
    vendas::Desfecho desfecho;
    bool gerouAut;
    const char* colunas;  // ped_autorizacao|ped_cartao|ped_cartao_nome|pos_numero|ped_chapa, "" when not stored
    std::vector<std::pair<const char*, const char*>> mensagens;  // text, title
  };
  const Caso casos[] = {
      {"1 concedida", "1", {{"GeraAutorizacao", "Autoriza: 0000000815 ok"}, {"InformarProdutos", ""}},
       vendas::Desfecho::Gravada, true, "815|234567|MARIA|8|0077", {}},
      {"1 mensagem=", "1", {{"GeraAutorizacao", "falhou mensagem=Cartão bloqueado"}}, vendas::Desfecho::Recusada, false,
       "", {{"Cartão bloqueado", "Gera Autorização"}}},
      {"1 sem serviço", "1", {{"GeraAutorizacao", std::nullopt}}, vendas::Desfecho::Recusada, false, "", {}},
      {"1 relato de produtos falho segue", "1",
       {{"GeraAutorizacao", "Autoriza: 0000000815 ok"}, {"InformarProdutos", "fora do ar"}}, vendas::Desfecho::Gravada,
       true, "815|234567|MARIA|8|0077",
       {{"Problemas na hora de informar os produtos vendidos ao convênio.\rFavor realizar a operação posteriormente.\r"
         "fora do ar",
         "Gera Autorização"}}},
      {"2 autorizada", "2", {{"EfetuaVenda", "Autorizacao = 0000000072\nsaldo"}}, vendas::Desfecho::Gravada, false,
       "72|234567|MARIA|8|-", {}},
      {"2 Erro:", "2", {{"EfetuaVenda", "Erro: saldo insuficiente"}}, vendas::Desfecho::Recusada, false, "",
       {{"Erro: saldo insuficiente", "Consulta Web"}}},
      {"2 outra resposta", "2", {{"EfetuaVenda", "processando"}}, vendas::Desfecho::Gravada, false, "-|-|-|-|-", {}},
      {"2 autorização não numérica", "2", {{"EfetuaVenda", "Autorizacao = ABC"}}, vendas::Desfecho::Recusada, false, "",
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    testkit::AutorizadorRoteirizado aut;
    for (const auto& [m, r] : c.respostas) aut.responde(m, r);
    estadoBase();
    v.lngPosConvenio = 8;
    v.wCon_Web = c.tipo;
    v.wNumCartao = "1234567";
    v.wNomeCartao = "MARIA";
    v.wNumChapa = "0077";
    v.wChaveWeb = "CHAVE";
    item("0123456789012345", "2", "5.00");
    t.tdbTotal = Currency::parse("10.005");
    parcela(1, "10", vendas::kParcelaCredito);
    const QStringList antes = retrato();
    for (size_t i = 0; i < c.mensagens.size(); ++i) msgs().answer(1);
    const auto r = grava();
    EXPECT_EQ(r.desfecho, c.desfecho) << r.mensagem.toStdString();
    EXPECT_EQ(v.wGerouAut, c.gerouAut);
    if (c.desfecho == vendas::Desfecho::Gravada) {
      EXPECT_EQ(pedido("ped_autorizacao, ped_cartao, ped_cartao_nome, pos_numero, ped_chapa"), c.colunas);
    } else {
      EXPECT_TRUE(v.blnGravacaoPendente);
      EXPECT_FALSE(v.blnErroGravacao);
      EXPECT_EQ(retrato(), antes);
    }
    ASSERT_EQ(msgs().shown.size(), int(c.mensagens.size()));
    for (size_t i = 0; i < c.mensagens.size(); ++i) {
      EXPECT_EQ(msgs().shown[int(i)].text, QString::fromUtf8(c.mensagens[i].first));
      EXPECT_EQ(msgs().shown[int(i)].title, QString::fromUtf8(c.mensagens[i].second));
    }
    msgs().reset();
    if (QString(c.tipo) == "1") {
      // Card without its first character, the character, cents half to even, access code, plain password, condition.
      const auto g = aut.metodo("GeraAutorizacao");
      ASSERT_EQ(g.size(), 1);
      EXPECT_EQ(g[0].argumentos, (QStringList{"http://convenio/ws?wsdl", "234567", "1", "1000", "77", "segredo", "1"}));
      const auto p = aut.metodo("InformarProdutos");
      if (c.gerouAut) {
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(p[0].argumentos[1], "8");
        EXPECT_EQ(p[0].argumentos[2], "0123456789012" "002" "00000500" "00000500" "N" "       " +
                                          QString("Produto 0123456789012345").leftJustified(50, ' '));
      }
    } else {
      const auto e = aut.metodo("EfetuaVenda");
      ASSERT_EQ(e.size(), 1);
      EXPECT_EQ(e[0].argumentos, (QStringList{"http://convenio/ws?wsdl", "77", "segredo", "1234567", "1000,5", "1", "CHAVE"}));
    }
    cnnBanco.Execute("delete from pedidos");
    cnnBanco.Execute("delete from pedidos_itens");
    cnnBanco.Execute("delete from pedidos_parcelas");
    cnnBanco.Execute("delete from receber");
    cnnBanco.Execute("delete from receber_detalhe");
    cnnBanco.Execute("delete from receber_ccusto");
    cnnBanco.Execute("delete from mov_estoque");
    cnnBanco.Execute("update produtos_detalhe set prod_estatual = 10 where prod_codigo = '0123456789012345'");
  }
}

TEST_P(ComandaGravacaoTest, ComunixAprovadaRecusadaSemResposta) {
  struct Caso {
    const char* nome;
    std::optional<comunix::ResultadoVenda> resposta;
    vendas::Desfecho desfecho;
    bool gerouAut;
  };
  const Caso casos[] = {
      {"aprovada", comunix::ResultadoVenda{true, true, "0000004711", "6035740000001234", "ANA PORTADORA"},
       vendas::Desfecho::Gravada, true},
      {"recusada", comunix::ResultadoVenda{true, false, "", "", ""}, vendas::Desfecho::Recusada, true},
      {"sem resposta", std::nullopt, vendas::Desfecho::Recusada, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    testkit::AutorizadorRoteirizado aut;
    if (c.resposta) aut.respondeVenda(*c.resposta);
    estadoBase();
    v.lngPosConvenio = 8;
    v.wCon_Web = "99";
    t.tdbComanda = "57";
    intConvenioComunix = 390;
    item("P1", "2", "5", false, "-1");
    v.XAItens(1, Comanda::ItReceita) = "N";
    item("P2", "1", "3", true);
    t.tdbTotal = Currency(9);
    t.tdbTotDev = Currency(3);
    parcela(1, "9", vendas::kParcelaCredito);
    parcela(2, "0", vendas::kParcelaCredito);
    const QStringList antes = retrato();
    const auto r = grava();
    EXPECT_EQ(r.desfecho, c.desfecho);
    EXPECT_EQ(v.wGerouAut, c.gerouAut);
    ASSERT_EQ(aut.vendasPedidas.size(), 1);
    const comunix::Venda& pedida = aut.vendasPedidas[0];
    EXPECT_EQ(pedida.total, Currency(9));
    EXPECT_EQ(pedida.parcelas, 2);
    EXPECT_EQ(pedida.comanda, 57);
    ASSERT_EQ(pedida.itens.size(), 2);  // returned rows too
    EXPECT_EQ(pedida.itens[0].subtotal, Currency(10));
    EXPECT_EQ(pedida.itens[0].acrescimo, Currency(-1));
    EXPECT_TRUE(pedida.itens[0].semReceita);
    if (c.desfecho == vendas::Desfecho::Gravada) {
      EXPECT_EQ(pedido("ped_autorizacao, ped_cartao, ped_cartao_nome, pos_numero, ped_chapa"),
                "4711|6035740000001234|ANA PORTADORA|99|-");
      // Agreements 390 and 408: the prescription mark as the line's stock document.
      EXPECT_EQ(tabela("select item_numero, est_docto from pedidos_itens"), QStringList{"1|1"});
      EXPECT_EQ(v.lngPosConvenio, 99);
    } else {
      EXPECT_TRUE(v.blnGravacaoPendente);
      EXPECT_EQ(retrato(), antes);
    }
    cnnBanco.Execute("delete from pedidos");
    cnnBanco.Execute("delete from pedidos_itens");
    cnnBanco.Execute("delete from pedidos_parcelas");
    cnnBanco.Execute("delete from pedidos_manut");
    cnnBanco.Execute("delete from pedidos_manut_itens");
    cnnBanco.Execute("delete from receber");
    cnnBanco.Execute("delete from receber_detalhe");
    cnnBanco.Execute("delete from receber_ccusto");
    cnnBanco.Execute("delete from mov_estoque");
    cnnBanco.Execute("update produtos_detalhe set prod_estatual = 10 where prod_codigo in ('P1', 'P2')");
  }
}

// ---- Controlled medicines: the record's window per controlled line, in row order

TEST_P(ComandaGravacaoTest, ControladoAbreATelaPorLinha) {
  cnnBanco.Execute("update parametros set par_descricao = 'S' where par_tabela = 6 and par_posicao = '127'");
  cnnBanco.Execute("update produtos set prod_controlado = 'S' where prod_codigo in ('P1', 'P2')");
  // The real window: the sale fills its boxes by their own names and widths.
  if (!Menu::Barra().band("bndJanelas")) {
    Layout::FerramentasComuns(Menu::Barra());
    Layout::BandasJanelasEmpresasAjuda(Menu::Barra());
  }
  Formularios::Registra("frmSngpcVendas", []() -> QWidget* { return new frmSngpcVendas; });
  auto estoques = [] {
    QSqlQuery q = cnnBanco.Run("select prod_estatual from produtos_detalhe where prod_codigo in ('P1', 'P2', 'U1') "
                               "order by prod_codigo");
    QStringList e;
    while (q.next()) e << q.value(0).toString();
    return e.join('|');
  };
  const QString estoqueAntes = estoques();
  QStringList vistos;
  for (int i = 0; i < 2; ++i)
    testkit::modals().script("frmSngpcVendas", [&](QWidget& w) {
      // The forms come before the sale writes (and locks) any stock of its lines.
      EXPECT_EQ(estoques(), estoqueAntes);
      QStringList campos;
      for (const char* n : {"tdbNome", "tdbCodigo", "tdbQtde", "tdbLote", "tdbCRM"})
        campos << w.findChild<QLineEdit*>(n)->text();
      vistos << campos.join('|');
      // the quantity reads as the item's, not as a blank
      EXPECT_EQ(w.findChild<QLineEdit*>("tdbQtde")->text().toInt(), vistos.size() == 1 ? 1 : 2);
    });
  t.wCRM_receita = "CRM55";
  item("P2", "1", "3");
  v.XAItens(1, Comanda::ItLote) = "L9";
  item("U1", "1", "5");
  item("P1", "2", "5");
  t.tdbTotal = Currency(18);
  const auto gravada = grava(false);
  ASSERT_EQ(gravada.desfecho, vendas::Desfecho::Gravada) << gravada.mensagem.toStdString();
  EXPECT_EQ(vistos, (QStringList{"JOSE|P2|1|L9|CRM55", "JOSE|P1|2||CRM55"}));
  EXPECT_EQ(v.QtdeControlado, 2);
  Formularios::LimpaRegistro();
  // Without the window registered the sale is recorded all the same.
  cnnBanco.Execute("delete from pedidos");
  cnnBanco.Execute("delete from pedidos_itens");
  estadoBase();
  item("P1", "1", "5");
  t.tdbTotal = Currency(5);
  EXPECT_EQ(grava(false).desfecho, vendas::Desfecho::Gravada);
  EXPECT_EQ(v.QtdeControlado, 1);
}

// ---- Pure pieces

TEST(ComandaAutorizacaoTexto, ArgumentosELeituras) {
  EXPECT_EQ(Comanda::CentavosPar(Currency::parse("10.005")), "1000");
  EXPECT_EQ(Comanda::CentavosPar(Currency::parse("10.015")), "1002");
  EXPECT_EQ(Comanda::NumeroInicial("0000000815"), 815);
  EXPECT_EQ(Comanda::NumeroInicial("12ab"), 12);
  EXPECT_EQ(Comanda::NumeroInicial("ab12"), 0);
  EXPECT_EQ(Comanda::AutorizacaoEfetuada("Autorizacao = 0000000072\nx"), 72);
  EXPECT_FALSE(Comanda::AutorizacaoEfetuada("Autorizacao = 00A0000072"));
  EXPECT_EQ(Comanda::TrocoEntrega(Currency(50), Currency::parse("43.50")), Currency::parse("6.50"));
  EXPECT_EQ(Comanda::TrocoEntrega(Currency::parse("43.50"), Currency::parse("43.50")), Currency());
  EXPECT_EQ(Comanda::TrocoEntrega(Currency(20), Currency()), Currency(20));
  // Two rows: one "|" between, none around; the prescriber with the pharmacy switch.
  xarray::XArray a(1, 2, 0, Comanda::kUltimaColunaItens);
  for (int l : {1, 2}) {
    a(l, Comanda::ItCodigo) = l == 1 ? "123456789012345" : "77";
    a(l, Comanda::ItDescricao) = "dez chars!";
    a(l, Comanda::ItQtde) = "3,000";
    a(l, Comanda::ItUnitario) = "2,50";
    a(l, Comanda::ItTotal) = "7,00";
  }
  const QString lista = Comanda::ListaProdutosConvenio(a, true, "CRM12345");
  const QStringList r = lista.split('|');
  ASSERT_EQ(r.size(), 2);
  EXPECT_EQ(r[0], "1234567890123" "003" "00000233" "00000250" "S" "CRM1234" "dez chars!" + QString(40, ' '));
  EXPECT_TRUE(r[1].startsWith("77           003"));
  EXPECT_EQ(Comanda::ListaProdutosConvenio(a, true, "").split('|')[0].mid(32, 8), "N       ");
}

VESK_DB_SUITE(ComandaGravacaoTest);

}  // namespace
