#pragma once
// A cash sale of as many lines as asked, one of each product Q001, Q002..., on the shop of
// CadastrosTroca, with the products it names written the first time: the sale whose round
// trips the network tests and benchmark count as its lines grow. Made `deKits`, its products are
// kits K001, K002... of two components each, one their own and one that every kit shares.

#include "sales/posting/EstornoVenda.h"
#include "sales/posting/TransacaoVenda.h"

#include "common/Sessao.h"
#include "platform/db/Connection.h"

namespace postingtest {

class VendaDeLinhas {
 public:
  explicit VendaDeLinhas(const QDate& dia, bool deKits = false) : dia_(dia), kits_(deKits) {}

  // The sale of n lines under order `numero`.
  vendas::VendaDocumento venda(int n, qint64 numero) {
    using namespace vendas;
    const vb::Currency preco = vb::Currency::parse(QStringLiteral("2,5"));
    produtos(n);
    VendaDocumento d;
    d.chave = {1, 1, numero, QStringLiteral("A")};
    d.dataVenda = dia_;
    d.login = QStringLiteral("supervisor");
    d.cf_docto = kConsumidor;
    d.tab_codigo = 1;
    d.cabecalho = {{"ped_natoper", "5102"}, {"ped_nocomp", ""}, {"ped_data", dia_, Escrita::SoSeNulo}, {"login_id", "supervisor"}};
    for (int i = 1; i <= n; ++i) {
      LinhaProduto p;
      p.prod_codigo = codigo(i);
      p.item_descr = QStringLiteral("PRODUTO Nº %1").arg(i);
      p.item_unidade = QStringLiteral("un");
      p.item_vlunit = p.item_subtotal = p.item_total = preco;
      p.item_qtde = vb::Currency(1);
      d.produtos << p;
    }
    d.total = preco * vb::Currency(n);
    d.pagamento.valorRecebido = d.total;
    d.pagamento.odc_num = 1;
    d.pagamento.parcelas << Parcela{1, dia_, d.total, kParcelaCaixa};
    d.pagamento.especies << Especie{1, QStringLiteral("DINHEIRO"), d.total};
    return d;
  }

  // Records it through the counter's frame; the failure's text, empty when recorded.
  static QString grava(vendas::VendaDocumento d, const vendas::GanchosVenda& ganchos = {}) {
    using namespace vendas;
    TransacaoVenda t(cnnBanco, PerfilVenda::Balcao(), ganchos);
    t.mostraMensagem(false);
    const ResultadoGravacao r = t.executa(d);
    return r.desfecho == Desfecho::Gravada ? QString() : r.mensagem + QStringLiteral(" ");
  }

  // The hooks that record it again over the stored sale, as the counter's F3 does.
  static vendas::GanchosVenda alteracao() {
    using namespace vendas;
    GanchosVenda g;
    g.numeroPedido = [](db::Connection& cn, VendaDocumento& d, QString& texto) {
      const RecusaAlteracao recusa = ReabreVenda(cn, d).recusa;
      texto = QStringLiteral("alteração recusada (%1)").arg(int(recusa));
      return recusa == RecusaAlteracao::Nenhuma;
    };
    return g;
  }

  // Cancels the stored sale `numero` in a transaction of its own; false when it was not done.
  bool cancela(qint64 numero) {
    using namespace vendas;
    CancelamentoVenda c;
    c.pedido = {1, 1, numero, QStringLiteral("A")};
    c.motivo = QStringLiteral("DESISTÊNCIA");
    c.login = QStringLiteral("supervisor");
    c.dataAlteracao = dia_;
    cnnBanco.BeginTrans();
    try {
      const bool feito = CancelaVenda(cnnBanco, c) == DesfechoCancelamento::Feito;
      cnnBanco.CommitTrans();
      return feito;
    } catch (...) {
      cnnBanco.RollbackTrans();
      throw;
    }
  }

  QString codigo(int i) const { return (kits_ ? QStringLiteral("K%1") : QStringLiteral("Q%1")).arg(i, 3, 10, QLatin1Char('0')); }

 private:
  void produtos(int n) {
    auto produto = [](const QString& codigo, const QString& descricao, const QVariant& composicao) {
      cnnBanco.Execute("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade, prod_tp_comp)"
                       " values (?, ?, 'P', 'un', ?)",
                       {codigo, descricao, composicao});
      cnnBanco.Execute("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, dep_codigo,"
                       " prod_estatual, prod_cusme) values (1, 1, ?, 'A', 2, 100000, 1)",
                       {codigo});
    };
    const QString comum = QStringLiteral("C000");
    if (kits_ && feitos_ == 0) produto(comum, QStringLiteral("ESCOVA DENTAL MACIA"), QVariant());
    for (; feitos_ < n; ++feitos_) {
      const QString c = codigo(feitos_ + 1);
      produto(c, QStringLiteral("PRODUTO Nº %1").arg(feitos_ + 1), kits_ ? QVariant(QStringLiteral("2")) : QVariant());
      if (!kits_) continue;
      const QString proprio = QStringLiteral("C%1").arg(feitos_ + 1, 3, 10, QLatin1Char('0'));
      produto(proprio, QStringLiteral("CREME DENTAL Nº %1").arg(feitos_ + 1), QVariant());
      for (const auto& [componente, qtde] : {std::pair{comum, 1}, std::pair{proprio, 2}})
        cnnBanco.Execute("insert into produtos_compostos (prod_codigo, pc_codigo, pc_qtde) values (?, ?, ?)",
                         {c, componente, qtde});
    }
  }

  QDate dia_;
  bool kits_;
  int feitos_ = 0;
};

}  // namespace postingtest
