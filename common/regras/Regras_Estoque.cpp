#include "common/regras/Regras_Estoque.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/regras/MovEstoque.h"

#include "platform/db/BatchUpdate.h"
#include "platform/db/Connection.h"
#include "platform/db/EmLista.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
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
  ExcluiDocumentosEstoque(cn, emp_codigo, est_codigo, {est_docto}, empProduto, estProduto);
}

namespace {

constexpr qsizetype kPorVez = 400;  // well below every engine's limit of bound values

// Each number once, in the order first given.
QVariantList numerosUnicos(const QVector<int>& doctos) {
  QVariantList r;
  QSet<int> vistos;
  for (const int d : doctos)
    if (!vistos.contains(d)) {
      vistos.insert(d);
      r << d;
    }
  return r;
}

// `faz` for each part of the numbers with the condition on them and its values.
template <typename F>
void porPartes(const db::Connection& cn, short emp_codigo, short est_codigo, const QVariantList& numeros, F faz) {
  for (qsizetype i = 0; i < numeros.size(); i += kPorVez) {
    QVariantList params{int(emp_codigo), int(est_codigo)};
    const QString lista = db::EmLista(cn, QStringLiteral("est_docto"), numeros.mid(i, kPorVez), QStringLiteral("integer"), params);
    faz(QStringLiteral(" where emp_codigo = ? and est_codigo = ? and ") + lista, params);
  }
}

}  // namespace

QVector<LinhaDocumento> LeDocumentosEstoque(db::Connection& cn, short emp_codigo, short est_codigo,
                                            const QVector<int>& doctos) {
  const QVariantList numeros = numerosUnicos(doctos);
  QHash<int, QVector<LinhaDocumento>> porDocumento;
  porPartes(cn, emp_codigo, est_codigo, numeros, [&](const QString& condicao, const QVariantList& params) {
    QSqlQuery q = cn.RunKeptLookup("select est_docto, prod_codigo, est_quantidade, est_operacao, est_indice from" +
                                       NomeTabela("estoque_detalhe") + condicao.mid(1) + " order by est_docto, est_itens",
                                   params);
    while (q.next()) {
      const vb::Currency qtde = quantidade(cn.fromDb(q.value(2), q.isNull(2)));
      const int docto = q.value(0).toInt();
      porDocumento[docto].push_back({docto, q.value(1).toString(), q.value(3).toString().trimmed() == "+" ? -qtde : qtde,
                                     q.isNull(4) ? 0 : q.value(4).toInt()});
    }
  });
  QVector<LinhaDocumento> r;
  for (const QVariant& n : numeros) r += porDocumento.value(n.toInt());
  return r;
}

void ApagaDocumentosEstoque(db::Connection& cn, short emp_codigo, short est_codigo, const QVector<int>& doctos,
                            const QVector<LinhaDocumento>& linhas) {
  db::BatchUpdate movimentos = ApagaMovimentos(cn);
  QSet<int> indices;
  for (const LinhaDocumento& l : linhas)
    if (!indices.contains(l.est_indice)) {
      indices.insert(l.est_indice);
      movimentos.add({int(emp_codigo), int(est_codigo), l.est_indice});
    }
  movimentos.run();
  const QVariantList numeros = numerosUnicos(doctos);
  for (const char* tabela : {"estoque_detalhe", "estoque"})
    porPartes(cn, emp_codigo, est_codigo, numeros, [&](const QString& condicao, const QVariantList& params) {
      cn.Execute("delete from" + NomeTabela(QString::fromLatin1(tabela)) + condicao.mid(1), params);
    });
}

void ExcluiDocumentosEstoque(db::Connection& cn, short emp_codigo, short est_codigo, const QVector<int>& doctos,
                             short empProduto, short estProduto) {
  const QVector<LinhaDocumento> linhas = LeDocumentosEstoque(cn, emp_codigo, est_codigo, doctos);
  QStringList produtos;
  QHash<QString, vb::Currency> delta;
  for (const LinhaDocumento& l : linhas) {
    if (!delta.contains(l.prod_codigo)) produtos << l.prod_codigo;
    delta[l.prod_codigo] += l.delta;
  }
  const QDate hoje = ui::clock().today();
  db::BatchUpdate estoque(cn, NomeTabela("produtos_detalhe"), "prod_estatual = prod_estatual + :delta, dat_alteracao = :hoje",
                          {{"emp_codigo", "integer"}, {"est_codigo", "integer"}, {"prod_codigo", "varchar"}},
                          {{"delta", "numeric"}, {"hoje", "timestamp"}});
  for (const QString& p : produtos)
    estoque.add({int(empProduto), int(estProduto), p, QVariant::fromValue(delta.value(p)), hoje});
  estoque.run();
  ApagaDocumentosEstoque(cn, emp_codigo, est_codigo, doctos, linhas);
}

}  // namespace Regras_Estoque
