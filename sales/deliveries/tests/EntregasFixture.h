#pragma once
// Fixture of the delivery tests: the money fixture's company, customers and readers, with
// deliveries of sales recorded through the posting module (orders 1/"A" onwards, each with its
// delivery made by the slip's hook), a courier, and the session's company and establishment.

#include <functional>
#include <utility>

#include "common/Sessao.h"
#include "sales/deliveries/CriacaoEntrega.h"
#include "sales/deliveries/EstadoEntrega.h"
#include "sales/posting/tests/FinanceiroFixture.h"

namespace entteste {

inline entregas::ChaveEntrega chave(qint64 numero, const QString& compl_ = QStringLiteral("A")) {
  return {1, 1, numero, compl_};
}

// An instalment of a sale's plan: value and condition.
struct ParcelaPlano {
  const char* valor;
  QString condicao;
};

// How the sale is recorded: by the order-slip sale (settlements numbered within their title,
// the delivery made after the order row) or by the counter's profile.
enum class Origem { Comanda, Balcao };

class EntregasTest : public finteste::FinanceiroTest {
 protected:
  void SetUp() override {
    finteste::FinanceiroTest::SetUp();
    intEmpresa = 1;
    intEstab = 1;
    sql("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) "
        "values (1, 5, 'PEDRO MOTOBOY', 'T', 'N')");
    sql("insert into colaboradores (emp_codigo, col_codigo, col_nome, col_status, col_desabilitado) "
        "values (1, 9, 'ANA VENDEDORA', 'V', 'N')");
    sql("insert into produtos (prod_codigo, prod_descr, prod_tipo, prod_unidade) "
        "values ('P1', 'DIPIRONA 500MG', 'P', 'CX')");
    for (int est : {1, 2})
      sql("insert into produtos_detalhe (emp_codigo, est_codigo, prod_codigo, prod_situacao, prod_estatual, "
          "prod_cusme, pc_codigo) values (1, ?, 'P1', 'A', 1000, 4, 10)",
          {est});
  }

 public:
  // The sale of order `numero` to the registered customer (two boxes of P1, 50,00 or the plan's
  // sum, seller 9, payment condition 3; an instalment received at the desk paid in cash into
  // the clerk's open drawer) recorded through the posting module with `plano`, its delivery made
  // by the slip's hook, then moved to `status` (run columns filled when in transit or finished)
  // as the delivery desk would have moved it.
  void entrega(qint64 numero, int status, const QString& compl_ = QStringLiteral("A"), short est = 1,
               const QDate& data = finteste::kDia, const QVector<ParcelaPlano>& plano = {},
               Origem origem = Origem::Comanda, const std::function<void(vendas::VendaDocumento&)>& ajusta = {}) {
    vb::Currency total(50);
    if (!plano.isEmpty()) {
      total = {};
      for (const ParcelaPlano& pl : plano) total += vb::Currency::parse(QString::fromLatin1(pl.valor));
    }
    vendas::VendaDocumento d;
    d.chave = {1, est, numero, compl_.toUpper()};
    d.dataVenda = data;
    d.login = QStringLiteral("caixa");
    d.cf_docto = finteste::kCliente;
    d.total = total;
    d.pagamento.cpr_num = 3;
    d.pagamento.col_codigo = 9;
    d.pagamento.odc_num = 4;
    d.cabecalho = {{"col_codigo", 9}, {"cpr_num", 3}, {"ped_emissao", data}, {"ped_data", data},
                   {"ped_natoper", "5102"}, {"ped_nocomp", ""}, {"login_id", "caixa"}};
    vendas::LinhaProduto p;
    p.prod_codigo = QStringLiteral("P1");
    p.item_descr = QStringLiteral("DIPIRONA 500MG");
    p.item_unidade = QStringLiteral("CX");
    p.item_vlunit = total / 2;
    p.item_qtde = vb::Currency(2);
    p.item_subtotal = p.item_total = total;
    d.produtos << p;
    int n = 0;
    for (const ParcelaPlano& pl : plano) {
      const vb::Currency v = vb::Currency::parse(QString::fromLatin1(pl.valor));
      d.pagamento.parcelas << vendas::Parcela{++n, data.addDays(30 * (n - 1)), v, pl.condicao};
      if (pl.condicao == vendas::kParcelaCaixa) {
        d.pagamento.valorRecebido += v;
        d.pagamento.especies << vendas::Especie{1, QStringLiteral("DINHEIRO"), v};
      }
    }
    if (!d.pagamento.valorRecebido.isZero() && !gavetas.contains(data)) {
      sql("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status) values (1, 'caixa', ?, 'A')", {data});
      gavetas.push_back(data);
    }
    if (ajusta) ajusta(d);
    entregas::EnderecoEntrega e;
    e.ender = QStringLiteral("RUA A, 1");
    e.bairro = QStringLiteral("CENTRO");
    e.cidade = QStringLiteral("SAO PAULO");
    e.uf = QStringLiteral("SP");
    e.fone = QStringLiteral("3333");
    e.observacao = QStringLiteral("PORTAO AZUL");
    e.cep = 1310100;
    vendas::GanchosVenda g;
    g.depoisDoPedido = entregas::GanchoEntrega(e, vb::Currency(), vb::Currency());
    const vendas::PerfilVenda perfil =
        origem == Origem::Comanda ? vendas::PerfilVenda::Comanda() : vendas::PerfilVenda::Balcao();
    cnnBanco.BeginTrans();
    const vendas::ResultadoGravacao r = vendas::GravaVenda(cnnBanco, d, perfil, g);
    if (r.desfecho != vendas::Desfecho::Gravada) {
      cnnBanco.RollbackTrans();
      ADD_FAILURE() << "the sale of order " << numero << " was not recorded: " << r.mensagem.toStdString();
      return;
    }
    cnnBanco.CommitTrans();
    const bool transito = status == entregas::EmTransito || status == entregas::Finalizada;
    sql("update entregas set ent_status = ?, col_codigo = ?, ent_romaneio = ?, ent_num_ent = ? "
        "where est_codigo = ? and ped_numero = ? and ped_compl = ?",
        {status, transito ? QVariant(5) : QVariant(), transito ? QVariant(7) : QVariant(),
         transito ? QVariant("C1") : QVariant(), int(est), numero, compl_.toUpper()});
  }
  // Every row a recorded sale and its delivery left, so the next case records its sale afresh.
  void apagaVendas() {
    for (const char* t : {"entregas", "entregas_status", "pedidos", "pedidos_itens", "pedidos_parcelas", "receber",
                          "receber_detalhe", "receber_movto", "receber_ccusto", "mov_estoque", "mov_finan", "mov_caixa",
                          "mov_caixa_cc", "mov_caixa_esp"})
      sql(QStringLiteral("delete from ") + QString::fromLatin1(t));
  }
  QStringList estado(qint64 numero, const QString& compl_ = QStringLiteral("A")) {
    return linhas("select ent_status, col_codigo, ent_romaneio, ent_num_ent from entregas where ped_numero = ? and "
                  "ped_compl = ?",
                  {numero, compl_});
  }
  // History rows after the creation row: sequence, status, user, remark (the time not shown).
  QStringList historico(qint64 numero, const QString& compl_ = QStringLiteral("A")) {
    return linhas("select ent_st_sequencia, ent_st_status, ent_st_usuario, ent_st_observacao from entregas_status "
                  "where ped_numero = ? and ped_compl = ? and ent_st_sequencia > 1 order by ent_st_sequencia",
                  {numero, compl_});
  }

 private:
  QVector<QDate> gavetas;
};

}  // namespace entteste
