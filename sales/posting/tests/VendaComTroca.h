#pragma once
// The full counter sale the posting frame and reversal tests record: three boxes of P1 (one
// returned) with a fee, received in cash with change and a cheque, on `dia`; and the rows it
// needs.

#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "sales/posting/GravaVenda.h"
#include "sales/posting/TransacaoVenda.h"
#include "tests/support/kit/Session.h"

#include <tuple>

#include <QList>
#include <functional>
namespace postingtest {

inline vb::Currency Dinheiro(const char* t) { return vb::Currency::parse(QString::fromLatin1(t)); }

inline const QDate kDiaTroca(2026, 3, 10);

// Product P1 (50 boxes at cost 1), the final consumer, and the parameters: negative stock and
// exchange allowed, the sale's chart account and cost centre.
inline void CadastrosTroca() {
  auto ex = [](const char* sql, const QVariantList& p = {}) { cnnBanco.Execute(QString::fromUtf8(sql), p); };
  ex("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade) values ('P1', 'DIPIRONA', 'P', 'cx')");
  ex("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo, prod_estatual, "
     "prod_cusme, pc_codigo) values (1, 1, 'P1', 'A', 2, 50, 1, 10)");
  ex("insert into clifor (cf_docto, cf_nome) values (?, 'CONSUMIDOR FINAL')", {vendas::kConsumidor});
  for (auto [t, v] : {std::pair{"82", "S"}, {"83", "S"}, {"21", "1"}, {"22", "5"}})
    ex("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (6, ?, 'GERAL', ?)",
       {QString::fromLatin1(t), QString::fromLatin1(v)});
}

// A session on company 1, establishment 1 with CadastrosTroca; derived SetUps return at once
// when IsSkipped() or HasFailure().
class TrocaTest : public testkit::SessionTest {
 protected:
  void SetUp() override {
    testkit::SessionTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    intEmpresa = 1;
    intEstab = 1;
    CadastrosTroca();
  }
  int conta(const QString& t) {
    db::Recordset rs;
    rs.Open("select count(*) from " + t, cnnBanco, db::Mode::Static);
    return rs.value(0).toInt();
  }
};

inline vendas::VendaDocumento VendaComTroca(const QDate& dia = kDiaTroca) {
  using namespace vendas;
  const auto v = Dinheiro;
  VendaDocumento d;
  d.chave = {1, 1, 501, QStringLiteral("A")};
  d.dataVenda = dia;
  d.login = QStringLiteral("supervisor");
  d.cf_docto = kConsumidor;
  d.total = v("20");
  d.cabecalho = {{"ped_natoper", "5102"}, {"ped_nocomp", ""}, {"ped_data", dia, Escrita::SoSeNulo}};
  LinhaProduto p;
  p.prod_codigo = "P1";
  p.item_descr = "DIPIRONA";
  p.item_unidade = "cx";
  p.item_vlunit = v("10");
  p.item_qtde = v("3");
  p.item_subtotal = p.item_total = v("30");
  d.produtos << p;
  Taxa t;
  t.tax_codigo = 3;
  t.ped_descricao = "INSS";
  t.ped_aliquota = 5;
  t.ped_valor = v("1");
  t.ped_tipo = "N";
  d.taxas << t;
  d.pagamento.valorRecebido = v("20");
  d.pagamento.odc_num = 1;
  d.pagamento.parcelas << Parcela{1, dia, v("20"), kParcelaCaixa};
  d.pagamento.especies << Especie{1, "DINHEIRO", v("15")} << Especie{2, "CHEQUE", v("10")};
  Cheque c;
  c.chq_ban = 1;
  c.chq_num = 777;
  c.chq_agencia = "1";
  c.chq_cc = "2";
  c.chq_para = dia;
  c.chq_valor = v("10");
  d.pagamento.cheques << c;
  d.devolucao.total = v("10");
  d.devolucao.historico = "TROCA";
  d.devolucao.man_codigo = 1;
  d.devolucao.linhas << LinhaDevolvida{"P1", v("10"), v("10"), v("1"), {}, {}};
  return d;
}

// The sales recorded through the frame and then taken back (reversed, cancelled, reopened):
// besides TrocaTest's rows, the kit K1 of two C1 (40 at cost 2).
class DesfazTrocaTest : public TrocaTest {
 protected:
  void SetUp() override {
    TrocaTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    ex("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade, prod_tp_comp) values "
       "('K1', 'KIT', 'P', 'un', '2')");
    ex("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade) values ('C1', 'GAZE', 'P', 'un')");
    for (auto [p, e, c] : {std::tuple{"K1", 0, 0}, {"C1", 40, 2}}) detalhe(p, e, c);
    ex("insert into produtos_compostos (prod_codigo, pc_codigo, pc_qtde) values ('K1', 'C1', 2)");
  }

 public:
  void ex(const char* sql, const QVariantList& p = {}) { cnnBanco.Execute(QString::fromUtf8(sql), p); }
  // The product's row of company and establishment 1 with its stock and cost.
  void detalhe(const char* produto, int estoque, int custo) {
    ex("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo, prod_estatual, "
       "prod_cusme, pc_codigo) values (1, 1, ?, 'A', 2, ?, ?, 10)",
       {QString::fromLatin1(produto), estoque, custo});
  }
  // The supervisor's drawer on the day, with the status and the balance of it and of species 1 and 2.
  void gaveta(const QDate& dia, const char* status, const char* saldo) {
    ex("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values (1, 'supervisor', ?, ?, ?)",
       {dia, QString::fromLatin1(status), Dinheiro(saldo)});
    for (int esp : {1, 2})
      ex("insert into caixas_status_esp (emp_codigo, login_id, cx_data, esp_codigo, cxesp_saldo) values "
         "(1, 'supervisor', ?, ?, ?)",
         {dia, esp, Dinheiro(saldo)});
  }
  // The shared sale, its header also carrying the emission date and the login.
  static vendas::VendaDocumento vendaDoDia() {
    vendas::VendaDocumento d = VendaComTroca();
    d.cabecalho.append(vendas::ColunaCabecalho{"ped_emissao", kDiaTroca});
    d.cabecalho.append(vendas::ColunaCabecalho{"login_id", "supervisor"});
    return d;
  }
  vendas::ResultadoGravacao grava(vendas::VendaDocumento d) {
    vendas::TransacaoVenda t(cnnBanco, vendas::PerfilVenda::Balcao());
    return t.executa(d);
  }
};

// A sale shape that a taking back must undo: what the day's drawers hold before it, and how
// the shared sale differs from vendaDoDia.
struct CasoDesfaz {
  const char* nome;
  std::function<void(DesfazTrocaTest&)> prepara;
  std::function<void(vendas::VendaDocumento&)> monta;
};
// The shapes both the reversal and the cancellation take back: cash on an open day (with the
// sale's change, cheque, fee and returned goods), cash on a closed day with a later day's
// balances, and credit alone.
inline QList<CasoDesfaz> CasosDesfaz() {
  return {
      {"cash on an open day, with change, cheque, fee and returned goods",
       [](DesfazTrocaTest& t) { t.gaveta(kDiaTroca, "A", "0"); }, [](vendas::VendaDocumento&) {}},
      {"cash on a closed day, a later day's balances too",
       [](DesfazTrocaTest& t) {
         t.gaveta(kDiaTroca, "F", "100");
         t.gaveta(kDiaTroca.addDays(1), "F", "130");
       },
       [](vendas::VendaDocumento&) {}},
      {"credit only: no cash, no cheque",
       [](DesfazTrocaTest&) {},
       [](vendas::VendaDocumento& d) {
         d.pagamento.valorRecebido = {};
         d.pagamento.parcelas = {vendas::Parcela{1, kDiaTroca.addDays(30), Dinheiro("20"), vendas::kParcelaCredito}};
         d.pagamento.especies.clear();
         d.pagamento.cheques.clear();
       }},
  };
}

}  // namespace postingtest
