#pragma once
// Confirmed counter sales recorded through the posting frame for the cancellation tests:
// `VendaComTroca` under numbers of their own, each by its seller on its day, with that
// seller's open drawer.

#include "sales/posting/TransacaoVenda.h"
#include "sales/posting/tests/VendaComTroca.h"

#include "common/Sessao.h"
#include "platform/db/Connection.h"
#include "platform/ui/Clock.h"

namespace cancelamentotest {

class CancelamentoFixture : public postingtest::TrocaTest {
 protected:
  void SetUp() override {
    TrocaTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    strUsuario = QStringLiteral("gerente");
    parametro(0, "11", "S");
  }
  void parametro(int tabela, const char* posicao, const char* valor) {
    cnnBanco.Execute("delete from parametros where par_tabela = ? and par_posicao = ?",
                     {tabela, QString::fromLatin1(posicao)});
    cnnBanco.Execute("insert into parametros (par_tabela, par_posicao, par_estacao, par_descricao) values (?, ?, 'GERAL', ?)",
                     {tabela, QString::fromLatin1(posicao), QString::fromLatin1(valor)});
  }
  void gaveta(const QString& login, const QDate& dia, const char* status = "A") {
    cnnBanco.Execute("insert into caixas_status (emp_codigo, login_id, cx_data, cx_status, cx_saldo) values (1, ?, ?, ?, 0)",
                     {login, dia, QString::fromLatin1(status)});
  }
  // A confirmed sale `numero`/"A" of `login` on `dia`, invoiced as `numero` + 1000.
  void venda(qint64 numero, const QString& login = QStringLiteral("supervisor"), QDate dia = {}) {
    if (!dia.isValid()) dia = ui::clock().today();
    vendas::VendaDocumento d = postingtest::VendaComTroca(dia);
    d.chave.ped_numero = numero;
    d.login = login;
    d.cabecalho.append(vendas::ColunaCabecalho{"ped_emissao", dia});
    d.cabecalho.append(vendas::ColunaCabecalho{"login_id", login});
    d.cabecalho.append(vendas::ColunaCabecalho{"ped_nf", numero + 1000});
    d.cabecalho.append(vendas::ColunaCabecalho{"ped_serienf", "U"});
    vendas::TransacaoVenda t(cnnBanco, vendas::PerfilVenda::Balcao());
    const vendas::ResultadoGravacao r = t.executa(d);
    ASSERT_EQ(r.desfecho, vendas::Desfecho::Gravada) << r.mensagem.toStdString();
  }
  int status(qint64 numero) {
    QSqlQuery q = cnnBanco.Run("select ped_status from pedidos where ped_numero = ?", {numero});
    return q.next() ? q.value(0).toInt() : -1;
  }
  int linhas(const char* tabela, const char* onde, const QVariantList& p = {}) {
    QSqlQuery q = cnnBanco.Run(QString("select count(*) from %1 where %2").arg(tabela, onde), p);
    return q.next() ? q.value(0).toInt() : -1;
  }
  // Makes the deletion of the stock movement of order `numero`'s first line fail.
  void falhaEstoque(qint64 numero) {
    QSqlQuery q = cnnBanco.Run("select est_indice from pedidos_itens where ped_numero = ? and item_numero = 1", {numero});
    ASSERT_TRUE(q.next());
    const QString indice = QString::number(q.value(0).toInt());
    q.finish();
    if (cnnBanco.engine() == db::Engine::SQLite) {
      cnnBanco.Execute("create trigger teste_falha before delete on mov_estoque when old.est_indice = " + indice +
                       " begin select raise(abort, 'falha de teste'); end");
    } else {
      cnnBanco.Execute("create or replace function teste_falha() returns trigger as $$ begin if old.est_indice = " +
                       indice + " then raise exception 'falha de teste'; end if; return old; end $$ language plpgsql");
      cnnBanco.Execute("create trigger teste_falha before delete on mov_estoque for each row execute function teste_falha()");
    }
  }
};

}  // namespace cancelamentotest
