#include "common/regras/Regras_Estoque.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/regras/MovEstoque.h"

#include "platform/db/BatchUpdate.h"
#include "platform/db/Connection.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QVector>

namespace Regras_Estoque {

namespace {

using namespace FuncoesDiv;

// A quantity as the engine returns it: a number, or a plain decimal text; Null is 0.
vb::Currency quantidade(const QVariant& v) {
  if (!v.isValid() || vb::IsNull(v)) return {};
  if (v.typeId() == QMetaType::QString) return vb::Currency::parse(v.toString());
  if (v.typeId() == QMetaType::fromType<vb::Currency>().id()) return v.value<vb::Currency>();
  return vb::Currency(v.toDouble());
}

}  // namespace

bool rgr_excl_est(const QString& emp_codigo, const QString& est_codigo, int est_docto) {
  ui::Screen& tela = ui::screen();
  tela.setMousePointer(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Excluindo Lançamento..."));
  bool aberta = false;

  auto falha = [&] {
    const QString descricao = vb::Err().Description;
    if (aberta) {
      aberta = false;
      try {
        cnnBanco.RollbackTrans();
      } catch (const std::exception&) {
        // The connection is gone; the engine has dropped the transaction with it.
      }
    }
    GravaLogErro(QStringLiteral("Ajustes_Produto.rgr_excl_est"));
    tela.setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    strMensagem = QStringLiteral("Não foi possível excluir o Lançamento,\n\rverifique tabela de Estoque.\n\r") + descricao;
    strBotoes = QStringLiteral("16");
    strTitulo = QStringLiteral("Exclusão Tabela Estoque");
    Mensagem();
    return false;
  };

  try {
    vb::Err().Clear();
    const short emp = vb::CInt(emp_codigo);
    const short est = vb::CInt(est_codigo);
    cnnBanco.BeginTrans();
    aberta = true;

    // The lines are opened through the opening routine first, which reports an unreadable table.
    strSql = "select * from " + NomeTabela("estoque_detalhe") +
             " where emp_codigo = ? and est_codigo = ? and est_docto = ?";
    if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {int(emp), int(est), est_docto})) return falha();
    adoRSAux2.Close();
    ExcluiDocumentoEstoque(cnnBanco, emp, est, est_docto, intEmpresa, intEstab);
    cnnBanco.CommitTrans();
    aberta = false;
    tela.setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    return true;
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    return falha();
  }
}

void ExcluiDocumentoEstoque(db::Connection& cn, short emp_codigo, short est_codigo, int est_docto, short empProduto,
                            short estProduto) {
  const QVariantList chave{int(emp_codigo), int(est_codigo), est_docto};
  const QString condicao = QStringLiteral(" where emp_codigo = ? and est_codigo = ? and est_docto = ?");
  struct Linha {
    QString prod_codigo;
    vb::Currency quantidade;
    bool entrou;
    int est_indice;
  };
  QVector<Linha> linhas;
  {
    QSqlQuery q = cn.RunKeptLookup("select prod_codigo, est_quantidade, est_operacao, est_indice from" +
                             NomeTabela("estoque_detalhe") + condicao.mid(1) + " order by est_itens",
                         chave);
    while (q.next())
      linhas.push_back({q.value(0).toString(), quantidade(cn.fromDb(q.value(1), q.isNull(1))),
                        q.value(2).toString().trimmed() == "+", q.isNull(3) ? 0 : q.value(3).toInt()});
  }
  // Each line's stock and movement undone, all together.
  const QDate hoje = ui::clock().today();
  db::BatchUpdate estoque(cn, NomeTabela("produtos_detalhe"), "prod_estatual = prod_estatual + :delta, dat_alteracao = :hoje",
                          {{"emp_codigo", "integer"}, {"est_codigo", "integer"}, {"prod_codigo", "varchar"}},
                          {{"delta", "numeric"}, {"hoje", "timestamp"}});
  db::BatchUpdate movimentos = ApagaMovimentos(cn);
  for (const Linha& l : linhas) {
    estoque.add({int(empProduto), int(estProduto), l.prod_codigo,
                 QVariant::fromValue(l.entrou ? -l.quantidade : l.quantidade), hoje});
    movimentos.add({int(emp_codigo), int(est_codigo), l.est_indice});
  }
  estoque.run();
  movimentos.run();
  cn.Execute("delete from" + NomeTabela("estoque_detalhe") + condicao.mid(1), chave);
  cn.Execute("delete from" + NomeTabela("estoque") + condicao.mid(1), chave);
}

}  // namespace Regras_Estoque
