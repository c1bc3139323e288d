// The finish's payment postings: each case states every table as the finish leaves it.

#include <functional>

#include "platform/db/Connection.h"
#include "platform/vb/Error.h"
#include "sales/deliveries/PagamentoEntrega.h"
#include "sales/deliveries/tests/EntregasFixture.h"

namespace {

using namespace entteste;
using vendas::kParcelaCaixa;
using vendas::kParcelaCredito;
using vendas::kParcelaEntrega;

vb::Currency pgtDinheiro(const char* s) { return vb::Currency::parse(QString::fromLatin1(s)); }

class PagamentoEntregaTest : public EntregasTest {
 protected:
  void SetUp() override {
    EntregasTest::SetUp();
    sql("update clifor set cf_apelido = 'JOAO' where cf_docto = ?", {finteste::kCliente});
    entrega(42, entregas::EmTransito, "A", 1, finteste::kDia, {{"20", kParcelaEntrega}, {"30", kParcelaEntrega}});
    parametro(6, "76", "4 - recebimentos");
    parametro(4, "410", "baixa entrega");
  }

 public:
  // The user's drawer of the day, open: the finish checks it before it records.
  void gaveta() {
    sql("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status) values (1, ?, ?, 'A')",
        {strUsuario, finteste::kDia});
  }
  entregas::BaixaEntrega baixa(const QString& c1, const QString& c2) {
    entregas::BaixaEntrega b;
    b.chave = chave(42);
    b.login = strUsuario;
    b.parcelas = {{1, finteste::kDia, pgtDinheiro("20"), c1, kParcelaEntrega},
                  {2, finteste::kDia, pgtDinheiro("30"), c2, kParcelaEntrega}};
    for (const auto& p : b.parcelas)
      if (p.condicao == kParcelaCaixa) b.valorReceber += p.valor;
    return b;
  }
  static vendas::Especie especie(int codigo, const char* valor) { return {codigo, QString(), pgtDinheiro(valor)}; }
};

const QString kMomento = QStringLiteral("2026-01-15 10:00:00");

struct CasoPagamento {
  const char* nome;
  std::function<void(PagamentoEntregaTest&, entregas::BaixaEntrega&)> monta;
  QStringList parcelas, saldos, baixas, pedido, finan, caixa, divisao, especies;
};

TEST_P(PagamentoEntregaTest, EachFinishLeavesItsInstalmentsReceivablesAndCashRows) {
  const QStringList todasRecebidas{"1|000000002", "2|000000002"};
  const QStringList saldosZero{"1|0", "2|0"};
  const QStringList duasBaixas{"1|-|2026-01-15|20|BAIXA ENTREGA|2|supervisor|1|-|-",
                               "2|-|2026-01-15|30|BAIXA ENTREGA|2|supervisor|1|-|-"};
  const QStringList finan1{"1|2026-01-15|supervisor|1|3|2026-01-15"};
  const QStringList caixa50{kMomento + "|supervisor|4|+|50|-|-|1|2026-01-15"};
  const QStringList divisao50{kMomento + "|1|1|5|50|BAIXA - 000042/A - JOAO"};
  const CasoPagamento casos[] = {
      {"cash 60 against 20 and 30",
       [](PagamentoEntregaTest& t, entregas::BaixaEntrega& b) {
         b = t.baixa(kParcelaCaixa, kParcelaCaixa);
         b.especies = {especie(1, "60")};
       },
       todasRecebidas, saldosZero, duasBaixas, {"1"}, finan1, caixa50, divisao50, {kMomento + "|1|50"}},
      {"a card of 60 and no cash: the change in cash",
       [](PagamentoEntregaTest& t, entregas::BaixaEntrega& b) {
         b = t.baixa(kParcelaCaixa, kParcelaCaixa);
         b.especies = {especie(3, "60")};
       },
       todasRecebidas, saldosZero, duasBaixas, {"1"}, finan1, caixa50, divisao50,
       {kMomento + "|3|60", kMomento + "|1|-10"}},
      {"cash 10 and card 50: the cash row nets to 0 and is left out",
       [](PagamentoEntregaTest& t, entregas::BaixaEntrega& b) {
         b = t.baixa(kParcelaCaixa, kParcelaCaixa);
         b.especies = {especie(1, "10"), especie(3, "50")};
       },
       todasRecebidas, saldosZero, duasBaixas, {"1"}, finan1, caixa50, divisao50, {kMomento + "|3|50"}},
      {"species amounts round half to even",
       [](PagamentoEntregaTest& t, entregas::BaixaEntrega& b) {
         b = t.baixa(kParcelaCaixa, kParcelaCaixa);
         b.especies = {especie(3, "60.125")};
       },
       todasRecebidas, saldosZero, duasBaixas, {"1"}, finan1, caixa50, divisao50,
       {kMomento + "|3|60.12", kMomento + "|1|-10.12"}},
      {"one instalment left on credit, the other received",
       [](PagamentoEntregaTest& t, entregas::BaixaEntrega& b) {
         b = t.baixa(kParcelaCredito, kParcelaCaixa);
         b.especies = {especie(1, "30")};
       },
       {"1|000000001", "2|000000002"}, {"1|20", "2|0"}, {duasBaixas[1]}, {"1"}, finan1,
       {kMomento + "|supervisor|4|+|30|-|-|1|2026-01-15"}, {kMomento + "|1|1|5|30|BAIXA - 000042/A - JOAO"},
       {kMomento + "|1|30"}},
      {"both left on credit: nothing to collect, no cash row",
       [](PagamentoEntregaTest& t, entregas::BaixaEntrega& b) {
         b = t.baixa(kParcelaCredito, kParcelaCredito);
         b.especies = {especie(1, "10")};
       },
       {"1|000000001", "2|000000001"}, {"1|20", "2|30"}, {}, {"-"}, {}, {}, {}, {}},
      {"nothing changed: nothing written",
       [](PagamentoEntregaTest& t, entregas::BaixaEntrega& b) { b = t.baixa(kParcelaEntrega, kParcelaEntrega); },
       {"1|000000004", "2|000000004"}, {"1|20", "2|30"}, {}, {"-"}, {}, {}, {}, {}},
      {"the sequence follows the user's sale of the day, the history cut at 50",
       [](PagamentoEntregaTest& t, entregas::BaixaEntrega& b) {
         t.sql("insert into mov_finan (emp_codigo, movto_data, login_id, movto_seq, movto_tipo) "
               "values (1, ?, 'supervisor', 1, 3)",
               {finteste::kDia});
         t.sql("update clifor set cf_apelido = null, cf_nome = 'MARIA DAS GRACAS FERREIRA DE ALBUQUERQUE' "
               "where cf_docto = ?",
               {finteste::kCliente});
         t.parametro(4, "412", " baixa ");
         b = t.baixa(kParcelaCaixa, kParcelaCaixa);
         b.especies = {especie(1, "50")};
       },
       todasRecebidas, saldosZero,
       {"1|-|2026-01-15|20|BAIXA ENTREGA|2|supervisor|2|-|-", "2|-|2026-01-15|30|BAIXA ENTREGA|2|supervisor|2|-|-"},
       {"2"}, {"1|2026-01-15|supervisor|1|3|-", "1|2026-01-15|supervisor|2|3|2026-01-15"},
       {kMomento + "|supervisor|4|+|50|-|-|2|2026-01-15"},
       {kMomento + "|1|1|5|50|BAIXA - 000042/A - MARIA DAS GRACAS FERREIRA DE AL"}, {kMomento + "|1|50"}},
  };
  for (const CasoPagamento& c : casos) {
    SCOPED_TRACE(c.nome);
    cnnBanco.BeginTrans();
    gaveta();
    entregas::BaixaEntrega b;
    c.monta(*this, b);
    EXPECT_TRUE(entregas::GravaPagamentoEntrega(cnnBanco, b));
    EXPECT_EQ(linhas("select parc_numero, parc_condicao from pedidos_parcelas order by parc_numero"), c.parcelas);
    EXPECT_EQ(linhas("select rd_parcela, rd_saldo from receber_detalhe order by rd_parcela"), c.saldos);
    EXPECT_EQ(linhas("select rd_parcela, rm_operacao, rm_data, rm_valor, rm_historico, rm_tipo_pagto, login_id, "
                     "movto_seq, ban_cc, odc_num from receber_movto order by rd_parcela"),
              c.baixas);
    EXPECT_EQ(linhas("select movto_seq from pedidos where ped_numero = 42"), c.pedido);
    EXPECT_EQ(linhas("select emp_codigo, movto_data, login_id, movto_seq, movto_tipo, dat_alteracao from mov_finan "
                     "order by movto_seq"),
              c.finan);
    EXPECT_EQ(linhas("select cx_data, login_id, odc_num, odc_classe, cx_valor, ban_cc, ban_seq, movto_seq, "
                     "dat_alteracao from mov_caixa"),
              c.caixa);
    EXPECT_EQ(linhas("select cx_data, cx_seq, pc_codigo, cc_num, cxcc_valor, historico from mov_caixa_cc"), c.divisao);
    EXPECT_EQ(linhas("select cx_data, esp_codigo, esp_valor from mov_caixa_esp order by id"), c.especies);
    cnnBanco.RollbackTrans();
  }
}

// An instalment the office settled while the delivery was out is not received again at the
// finish: no second receipt of the title, the drawer takes only what was still open, and the
// finish names each such instalment.
TEST_P(PagamentoEntregaTest, AnInstalmentSettledAtTheOfficeIsNotReceivedAgain) {
  const struct {
    const char* nome;
    QVariantList quitadas;
    QStringList baixas, caixa, especies, avisos;
  } casos[] = {
      {"the first of two",
       {1},
       {"2|30"},
       {"30"},
       {"1|30"},
       {"A parcela 1 (20,00) do pedido Nº. 42 já estava quitada no Contas a Receber e não foi recebida de novo na "
        "entrega."}},
      {"both: nothing in the drawer", {1, 2}, {}, {}, {}, {"A parcela 1 (20,00)", "A parcela 2 (30,00)"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    cnnBanco.BeginTrans();
    gaveta();
    for (const QVariant& p : c.quitadas) sql("update receber_detalhe set rd_saldo = 0 where rd_parcela = ?", {p});
    entregas::BaixaEntrega b = baixa(kParcelaCaixa, kParcelaCaixa);
    b.especies = {especie(1, "50")};
    QStringList avisos;
    EXPECT_TRUE(entregas::GravaPagamentoEntrega(cnnBanco, b, &avisos));
    EXPECT_EQ(linhas("select rd_parcela, rm_valor from receber_movto order by rd_parcela"), c.baixas);
    EXPECT_EQ(linhas("select rd_parcela, rd_saldo from receber_detalhe order by rd_parcela"),
              QStringList({"1|0", "2|0"}));
    EXPECT_EQ(linhas("select cx_valor from mov_caixa"), c.caixa);
    EXPECT_EQ(linhas("select esp_codigo, esp_valor from mov_caixa_esp order by id"), c.especies);
    ASSERT_EQ(avisos.size(), c.avisos.size());
    for (int i = 0; i < avisos.size(); ++i) EXPECT_TRUE(avisos[i].startsWith(c.avisos[i])) << avisos[i].toStdString();
    cnnBanco.RollbackTrans();
  }
}

// Sales recorded by the slip and by the counter, finished with instalments received at the
// door: each settles the instalment of the customer title the sale made, found by the order's
// key, under the number the title gave it (the card instalments of a terminal's title apart).
TEST_P(PagamentoEntregaTest, ASaleTheProgramRecordedIsFinishedPaidAtTheDoor) {
  struct Caso {
    const char* nome;
    Origem origem;
    QVector<ParcelaPlano> plano;
    bool cartao;
    QStringList detalhes, baixas;
    QString caixa;
  };
  const Caso casos[] = {
      {"slip: two on delivery, both paid", Origem::Comanda, {{"20", kParcelaEntrega}, {"30", kParcelaEntrega}}, false,
       {"000043/B|1|0", "000043/B|2|0"}, {"000043/B|1|20", "000043/B|2|30"}, "50"},
      {"counter: two on delivery, both paid", Origem::Balcao, {{"20", kParcelaEntrega}, {"30", kParcelaEntrega}},
       false, {"000043/B|1|0", "000043/B|2|0"}, {"000043/B|1|20", "000043/B|2|30"}, "50"},
      {"slip: paid at the desk, the rest at the door", Origem::Comanda,
       {{"10", kParcelaCaixa}, {"40", kParcelaEntrega}}, false, {"000043/B|1|0", "000043/B|2|0"},
       {"000043/B|2|40"}, "40"},
      {"slip: a card title of its own beside the door's instalment", Origem::Comanda,
       {{"15", vendas::kParcelaCartao}, {"35", kParcelaEntrega}}, true,
       {"00000007/000123|1|15", "000043/B|1|0"}, {"000043/B|1|35"}, "35"},
      {"counter: a card title of its own beside the door's instalment", Origem::Balcao,
       {{"15", vendas::kParcelaCartao}, {"35", kParcelaEntrega}}, true,
       {"00000007/000123|1|15", "000043/B|1|0"}, {"000043/B|1|35"}, "35"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    apagaVendas();
    const auto cartao = [&c](vendas::VendaDocumento& d) {
      if (!c.cartao) return;
      d.pagamento.pagtoCartao = true;
      d.pagamento.pos_numero = 7;
      d.pagamento.doctoCartao = QStringLiteral("00000007/000123");
    };
    entrega(43, entregas::EmTransito, "b", 1, finteste::kDia, c.plano, c.origem, cartao);
    ASSERT_EQ(linhas("select count(*) from entregas where ped_numero = 43"), QStringList{"1"});
    EXPECT_EQ(linhas("select rec_docto from pedidos where ped_numero = 43"), QStringList{"-"});
    entregas::BaixaEntrega b;
    b.chave = chave(43, "B");
    b.login = strUsuario;
    int n = 0;
    for (const ParcelaPlano& p : c.plano) {
      const vb::Currency v = pgtDinheiro(p.valor);
      const bool naPorta = p.condicao == kParcelaEntrega;
      b.parcelas.push_back({++n, finteste::kDia, v, naPorta ? kParcelaCaixa : p.condicao, p.condicao});
      if (naPorta) b.valorReceber += v;
    }
    b.especies = {especie(1, "50")};
    cnnBanco.BeginTrans();
    gaveta();
    EXPECT_TRUE(entregas::GravaPagamentoEntrega(cnnBanco, b));
    cnnBanco.CommitTrans();
    EXPECT_EQ(linhas("select rec_docto, rd_parcela, rd_saldo from receber_detalhe order by rec_docto, rd_parcela"),
              c.detalhes);
    EXPECT_EQ(linhas("select rec_docto, rd_parcela, rm_valor from receber_movto where login_id = ? "
                     "order by rec_docto, rd_parcela",
                     {strUsuario}),
              c.baixas);
    EXPECT_EQ(linhas("select cx_valor from mov_caixa where login_id = ?", {strUsuario}), QStringList{c.caixa});
    sql("delete from caixas_status where login_id = ?", {strUsuario});
  }
}

// A sale whose customer title is gone cannot be finished as received: said in words, nothing written.
TEST_P(PagamentoEntregaTest, AnOrderWithoutATitleIsRefusedBeforeAnythingIsWritten) {
  sql("delete from receber");
  cnnBanco.BeginTrans();
  gaveta();
  entregas::BaixaEntrega b = baixa(kParcelaCaixa, kParcelaCaixa);
  b.especies = {especie(1, "50")};
  try {
    entregas::GravaPagamentoEntrega(cnnBanco, b);
    ADD_FAILURE() << "finished without a title";
  } catch (const vb::Error& e) {
    EXPECT_TRUE(e.description().contains("não tem título no Contas a Receber")) << e.description().toStdString();
  }
  cnnBanco.RollbackTrans();
  EXPECT_EQ(linhas("select rd_parcela, rd_saldo from receber_detalhe order by rd_parcela"),
            (QStringList{"1|20", "2|30"}));
}

TEST_P(PagamentoEntregaTest, AnAccountOrCostCentreThatIsNoNumberFailsTheFinish) {
  for (const auto& [posicao, valor] : {std::pair{"21", ""}, std::pair{"22", "1; drop table pedidos"}}) {
    SCOPED_TRACE(valor);
    parametro(6, "21", "1");
    parametro(6, "22", "5");
    parametro(6, posicao, valor);
    entregas::BaixaEntrega b = baixa(kParcelaCaixa, kParcelaCaixa);
    b.especies = {especie(1, "50")};
    cnnBanco.BeginTrans();
    gaveta();
    EXPECT_THROW(entregas::GravaPagamentoEntrega(cnnBanco, b), vb::Error);
    cnnBanco.RollbackTrans();
    EXPECT_TRUE(linhas("select * from mov_caixa_cc").isEmpty());
    EXPECT_EQ(linhas("select count(*) from pedidos"), QStringList{"1"});
  }
}

TEST_P(PagamentoEntregaTest, TheDrawerMustBeOpenAndOfToday) {
  const QString fechado = "Atenção!! O caixa ainda não foi aberto! Não é possível continuar.";
  const QString outroDia = "Atenção!! Data de movimento atual diferente da data de movimento do caixa!";
  EXPECT_EQ(entregas::ConfereCaixa(cnnBanco, 1, strUsuario, finteste::kDia), fechado);
  sql("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status) values (1, ?, ?, 'F')",
      {strUsuario, finteste::kDia});
  EXPECT_EQ(entregas::ConfereCaixa(cnnBanco, 1, strUsuario, finteste::kDia), fechado);
  sql("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status) values (1, ?, ?, 'A')",
      {strUsuario, finteste::kDia.addDays(-1)});
  EXPECT_EQ(entregas::ConfereCaixa(cnnBanco, 1, strUsuario, finteste::kDia),
            outroDia + "\n\nO caixa de 14/01/2026 do usuário " + strUsuario.trimmed() +
                " continua aberto. A entrega é de 15/01/2026 e o caixa desse dia não está aberto: feche o caixa de "
                "14/01/2026, abra o caixa de 15/01/2026 e confirme a entrega de novo.");
  // Today's opened beside the older one: today's is the drawer, whichever row comes first.
  sql("update caixas_status set cx_status = 'A'");
  EXPECT_EQ(entregas::ConfereCaixa(cnnBanco, 1, strUsuario, finteste::kDia), QString());
  sql("delete from caixas_status");
  sql("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status) values (1, ?, ?, 'A')",
      {strUsuario, finteste::kDia});
  EXPECT_EQ(entregas::ConfereCaixa(cnnBanco, 1, strUsuario, finteste::kDia), QString());
  EXPECT_EQ(entregas::ConfereCaixa(cnnBanco, 2, strUsuario, finteste::kDia), fechado);
}

VESK_DB_SUITE(PagamentoEntregaTest);

}  // namespace
