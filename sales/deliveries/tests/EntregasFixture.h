#pragma once
// Fixture of the delivery tests: the money fixture's company, customers and readers, with
// deliveries of orders 1/"A" onwards, a courier, and the session's company and establishment.

#include "common/Sessao.h"
#include "sales/deliveries/EstadoEntrega.h"
#include "sales/posting/tests/FinanceiroFixture.h"

namespace entteste {

inline entregas::ChaveEntrega chave(qint64 numero, const QString& compl_ = QStringLiteral("A")) {
  return {1, 1, numero, compl_};
}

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
  }

 public:
  // An order of the customer with its delivery in `status` (run columns filled when in transit),
  // and its creation history row.
  void entrega(qint64 numero, int status, const QString& compl_ = QStringLiteral("A"), short est = 1,
               const QDate& data = finteste::kDia) {
    sql("insert into pedidos (emp_codigo, est_codigo, ped_numero, ped_compl, cf_docto, col_codigo, ped_total, "
        "ped_emissao, rec_docto, cpr_num) values (1, ?, ?, ?, ?, 9, 50, ?, ?, 3)",
        {int(est), numero, compl_, finteste::kCliente, data, QStringLiteral("%1/%2").arg(numero, 6, 10, QChar('0')).arg(compl_)});
    const bool transito = status == entregas::EmTransito || status == entregas::Finalizada;
    sql("insert into entregas (emp_codigo, est_codigo, ped_numero, ped_compl, col_codigo, ent_romaneio, ent_status, "
        "ent_data, ent_ender, ent_bairro, ent_cep, ent_cidade, ent_uf, ent_fone, ent_vr_troco, ent_num_ent, "
        "ent_observacao) values (1, ?, ?, ?, ?, ?, ?, ?, 'RUA A, 1', 'CENTRO', '1310100', 'SAO PAULO', 'SP', "
        "'3333', 0, ?, 'PORTAO AZUL')",
        {int(est), numero, compl_, transito ? QVariant(5) : QVariant(), transito ? QVariant(7) : QVariant(), status,
         data, transito ? QVariant("C1") : QVariant()});
    sql("insert into entregas_status (emp_codigo, est_codigo, ped_numero, ped_compl, ent_st_sequencia, "
        "ent_st_status, ent_st_datahora, ent_st_usuario) values (1, ?, ?, ?, 1, 0, ?, 'caixa')",
        {int(est), numero, compl_, QDateTime(data, QTime(9, 0))});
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
};

}  // namespace entteste
